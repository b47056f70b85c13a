#pragma once

#include "ConnectionSettings.h"

// The key=value strings of the common .NET providers: Npgsql (PostgreSQL), MySqlConnector
// (MariaDB/MySQL), Microsoft.Data.SqlClient (SQL Server) and Microsoft.Data.Sqlite. Quoting as
// DbConnectionStringBuilder documents it: a value in double quotes (doubled inside), or in single
// quotes when it holds double quotes only; '==' in a key stands for '='.
namespace datalinks {

// The pairs as DbConnectionStringBuilder reads them, which every provider parses with: blanks
// around keys and unquoted values dropped, ';' inside a key its own, a control character only
// inside quotes, no unquoted value ending in a quote. A repeated key (in any case) counts with its
// last value, at the place of the first; an unquoted empty value takes the key away.
ParseResult readDotNetPairs(QStringView text);

// A string of whichever provider its keys name beyond doubt (see dotNetProviderOf); refused
// when they name none.
FormResult readDotNet(QStringView text);
// The family's provider.
FormText writeDotNet(const ConnectionSettings &settings, const WriteOptions &options);

// A string of the named provider: its own keys and their aliases fill the settings, a key that
// only another provider takes is refused, and one that no provider here knows is kept as it
// stands, for this provider's own string.
FormResult readNpgsql(QStringView text);
FormResult readMySqlConnector(QStringView text);
FormResult readSqlClient(QStringView text);
FormResult readMicrosoftDataSqlite(QStringView text);
// The provider's string, for settings of its family only.
FormText writeNpgsql(const ConnectionSettings &settings, const WriteOptions &options);
FormText writeMySqlConnector(const ConnectionSettings &settings, const WriteOptions &options);
FormText writeSqlClient(const ConnectionSettings &settings, const WriteOptions &options);
FormText writeMicrosoftDataSqlite(const ConnectionSettings &settings, const WriteOptions &options);

// The family whose provider the keys name beyond doubt: every key is one of the provider's
// (aliases included) and, of the providers that take them all, it is the one whose own
// spellings they are. Nothing when no provider, or more than one, fits.
std::optional<DriverFamily> dotNetProviderOf(const PropertyList &properties);

} // namespace datalinks
