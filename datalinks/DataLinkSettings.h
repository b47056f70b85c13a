#pragma once

#include "ConnectionString.h"

// The data source that the data-link service hands around between reading a string, the
// property sheet and writing the string back: the properties in ODBC terms, the driver family
// that writes them, and whether the user lets the password be saved.
namespace datalinks {

struct DataLinkSettings
{
    // In the order they are written; DSN or DRIVER first.
    PropertyList properties;
    DriverFamily family = DriverFamily::Generic;
    // Unchecked, the initialization string carries no password (nor the data-link file).
    bool allowSavingPassword = false;
    friend bool operator==(const DataLinkSettings &, const DataLinkSettings &) = default;
};

} // namespace datalinks
