#pragma once

#include "ConnectionString.h"
#include "DriverLibraryCheck.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// What unixODBC knows: the installed drivers and the configured data sources. Read afresh on
// every call, so edits of the files take effect at once. unixODBC settles where the files are
// (ODBCSYSINI/ODBCINI) the first time it looks, for the life of the process.
//
// The driver list is read by us, as unixODBC reads it (OdbcIni.h, OdbcConfigFiles.h), not
// through SQLDrivers: that lists only the first kilobyte or so of driver names, silently, and
// rereads the whole file for each driver; and neither it nor anything else of unixODBC's is
// called while one of its files is something (a FIFO, a device) it would wait on for ever.
namespace datalinks {

struct DriverInfo
{
    QString name;
    // Every attribute of the driver's odbcinst.ini section: the first of each key, as unixODBC
    // looks keys up (in any case). The keys this program reads (Driver, Driver64, Setup,
    // Description) are spelt so, whatever the file's case.
    QMap<QString, QString> attributes;
    // The library the driver manager loads: Driver64 when set (this is a 64-bit build of
    // unixODBC's, which prefers it), else Driver. As written until checked; then resolved to a
    // full path when it could be found.
    QString driverLibrary;
    bool libraryMissing = false;
    // The check ran out of time before this library's turn: it was only looked for, not loaded.
    bool libraryUnchecked = false;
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

struct DriverList
{
    QList<DriverInfo> drivers;
    // The driver list unixODBC reads (odbcinst.ini).
    QString file;
    // Why drivers may be missing from the list, each a sentence: a file refused (not a regular
    // file, too large, unreadable) or one unixODBC ignores.
    QStringList problems;
};

// The drivers listed in odbcinst.ini and the user's ~/.odbcinst.ini, merged as unixODBC merges
// them, each with the library it names; no library is checked, so this is quick.
DriverList readDriverList();
// Settles each driver's library and setup library: a path that is missing or not a regular file
// without loading anything, the rest by the loader, all in parallel within one deadline
// (DriverLibraryCheck.h). A checker given in place of checkLibraries() may answer from what it
// learned before (drivers keeps its verdicts between runs).
using LibraryChecker = std::function<QHash<QString, LibraryVerdict>(const QStringList &libraries, int deadlineMilliseconds)>;
void checkDriverLibraries(QList<DriverInfo> *drivers, int deadlineMilliseconds = libraryCheckMilliseconds,
                          const LibraryChecker &checker = {});
// readDriverList() with the libraries checked.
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
// No library is loaded; familyAmongDrivers takes a list already read.
DriverFamily familyForProperties(const PropertyList &properties);
DriverFamily familyAmongDrivers(const PropertyList &properties, const QList<DriverInfo> &drivers);

// Why connecting with these properties would leave the driver manager waiting on a file for ever:
// one of unixODBC's configuration files, or the library of the one driver the properties name,
// is there but not a regular file (a FIFO, a device). Empty when nothing is known to block.
// Looks at that driver alone and opens nothing.
QString blockingDriverFile(const PropertyList &properties, const QList<DriverInfo> &drivers);

} // namespace datalinks
