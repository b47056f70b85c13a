#pragma once

#include "ComObjects.h"
#include "DataLinkSettings.h"

// The data source that the data-link service hands around between GetDataSource,
// PromptDataSource and GetInitializationString: a component that holds the settings.
namespace datalinks {

class DataLinkSource : public IUnknown
{
public:
    explicit DataLinkSource(DataLinkSettings settings) : m_settings(std::move(settings)) {}
    const DataLinkSettings &settings() const { return m_settings; }

private:
    DataLinkSettings m_settings;
};

} // namespace datalinks
