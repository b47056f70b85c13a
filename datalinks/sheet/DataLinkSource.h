#pragma once

#include "ConnectionString.h"
#include "DataLinkInterfaces.h"

// The data source that the data-link service hands around between GetDataSource,
// PromptDataSource and GetInitializationString: the properties in ODBC terms, the driver family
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

class DataLinkSource : public IUnknown
{
public:
    explicit DataLinkSource(DataLinkSettings settings) : m_settings(std::move(settings)) {}
    const DataLinkSettings &settings() const { return m_settings; }

private:
    DataLinkSettings m_settings;
};

} // namespace datalinks
