#pragma once

#include "ConnectionSettings.h"
#include "FormSupport.h"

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
// The dialect of the family's ODBC driver: its keywords, its TLS settings.
formdetail::Dialect odbcDialect(DriverFamily family);

// The properties for the settings: the data source, file data source and driver they name, as
// named; when they name none, the driver given (empty driverName: defaultDriverName). The
// password and the other secrets only when options ask for them; an empty password is written as
// such. For PostgreSQL, libpq's settings that psqlODBC has no keyword for go into pqopt, as the
// property sheet puts them there.
OdbcMapping odbcPropertiesFor(const ConnectionSettings &settings, const QString &driverName,
                              const WriteOptions &options);

// The settings the properties give for the family. DSN, FILEDSN and DRIVER are kept as named;
// SAVEFILE, an order to save rather than a setting, is named in unmapped; the driver's other
// keywords become parameters of the ODBC vocabulary.
ConnectionSettings settingsFromOdbc(const PropertyList &properties, DriverFamily family);

} // namespace datalinks
