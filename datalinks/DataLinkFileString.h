#pragma once

#include "DataLinkSettings.h"

#include <QString>

namespace datalinks {

// The OLE DB string a data-link file holds for the settings: the ODBC provider with the ODBC
// string in Extended Properties, so that reading the file gives the same settings back. Another
// provider's properties are written as they are.
QString dataLinkFileString(const DataLinkSettings &settings);

} // namespace datalinks
