#pragma once

#include "ConnectionString.h"

#include <QList>
#include <QMap>
#include <QString>

// What unixODBC knows: the installed drivers and the configured data sources. Read afresh on
// every call, so edits of the files take effect at once. unixODBC settles where the files are
// (ODBCSYSINI/ODBCINI) the first time it looks, for the life of the process.
namespace datalinks {

struct DriverInfo
{
    QString name;
    // Every attribute of the driver's odbcinst.ini section, as SQLDrivers reports it.
    QMap<QString, QString> attributes;
    // The Driver attribute, resolved to a full path when it could be found; else as written.
    QString driverLibrary;
    bool libraryMissing = false;
    // Why the library counts as missing (no Driver attribute, not found, not loadable).
    QString missingReason;
    // Why the Setup library, when one is named, cannot be loaded. Only configuration tools load
    // it (for the driver's own settings dialog); the driver manager never does to connect, so the
    // driver stays usable. Debian's own entries name setup libraries that Debian does not ship.
    QString setupReason;
    DriverFamily family = DriverFamily::Generic;
};

struct DataSourceInfo
{
    QString name;
    // The driver's name (its odbcinst.ini section), as SQLDataSources reports it.
    QString driver;
    bool system = false;
};

QList<DriverInfo> installedDrivers();
// User data sources first, then system ones.
QList<DataSourceInfo> dataSources();

struct LibraryLookup
{
    // The full path found, or the name as given when not found.
    QString path;
    bool found = false;
    QString reason;
};

// Finds a driver library as the driver manager would load it: an absolute or relative path as
// given; a bare name through the dynamic loader's search (without loading it) and unixODBC's
// driver folder (the multiarch odbc directory).
LibraryLookup findDriverLibrary(const QString &library);

// The family of the driver that the properties name: through DRIVER (an installed driver's
// name, or a library path), or through DSN and the data source's driver. Generic otherwise.
DriverFamily familyForProperties(const PropertyList &properties);

} // namespace datalinks
