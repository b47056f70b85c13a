#pragma once

#include "ConnectionSettings.h"

// Settings to and from an ODBC keyword list, for the installed driver families: psqlODBC for
// PostgreSQL, MariaDB Connector/ODBC for MariaDB and MySQL, FreeTDS for SQL Server, the SQLite3
// driver for SQLite.
namespace datalinks {

struct OdbcMapping
{
    // DRIVER first, then the family's own keywords.
    PropertyList properties;
    // Settings that have no place in the driver's string, by name.
    QList<Omission> leftOut;
    // Secrets left out because the options did not ask for the password, by name.
    QStringList secretsLeftOut;
};

// The driver's name in unixODBC's configuration that Debian's package registers for the family.
QString defaultDriverName(DriverFamily family);

// The properties for the driver (empty driverName: defaultDriverName). The password and the
// other secrets only when options ask for them; an empty password is written as such.
OdbcMapping odbcPropertiesFor(const ConnectionSettings &settings, const QString &driverName,
                              const WriteOptions &options);

// The settings the properties give for the family. DRIVER is taken as said; DSN, FILEDSN and
// SAVEFILE cannot be said in other forms and are named in unmapped; the driver's other keywords
// become parameters of the ODBC vocabulary.
ConnectionSettings settingsFromOdbc(const PropertyList &properties, DriverFamily family);

} // namespace datalinks
