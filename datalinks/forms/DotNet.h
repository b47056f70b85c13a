#pragma once

#include "ConnectionSettings.h"

// The key=value strings of the common .NET providers: Npgsql (PostgreSQL), MySqlConnector
// (MariaDB/MySQL), Microsoft.Data.SqlClient (SQL Server) and Microsoft.Data.Sqlite. Quoting as
// DbConnectionStringBuilder documents it: a value in double quotes (doubled inside), or in single
// quotes when it holds double quotes only; '==' in a key stands for '='.
namespace datalinks {

FormResult readDotNet(QStringView text);
FormText writeDotNet(const ConnectionSettings &settings, const WriteOptions &options);

// The family whose provider the keys name beyond doubt: every key is one of the provider's
// (aliases included) and, of the providers that take them all, it is the one whose own
// spellings they are. Nothing when no provider, or more than one, fits.
std::optional<DriverFamily> dotNetProviderOf(const PropertyList &properties);

} // namespace datalinks
