#include "OdbcCatalogue.h"

namespace datalinks {

QList<DriverInfo> installedDrivers() { return {}; }
QList<DataSourceInfo> dataSources() { return {}; }
LibraryLookup findDriverLibrary(const QString &library) { return {library, false, {}}; }
DriverFamily familyForProperties(const PropertyList &) { return DriverFamily::Generic; }

} // namespace datalinks
