#pragma once

#include "ConnectionString.h"
#include "DataLinkSettings.h"

// The string a data source gives back: what GetInitializationString, the sheet's preview and
// Copy as write.
namespace datalinks {

// The string the properties give: OLE DB syntax for another provider's properties (see
// isOleDbProviderString), else the ODBC string for the family with DSN or DRIVER first, and what
// the driver could not receive.
DriverWriteResult connectionString(const PropertyList &properties, DriverFamily family);

// The string the settings give (see connectionString), and what could not be written.
// The password is written only when asked for and allowed.
DriverWriteResult initializationString(const DataLinkSettings &settings, bool includePassword);

} // namespace datalinks
