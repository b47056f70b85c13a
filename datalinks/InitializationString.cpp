/*
 * Chooses the writer that suits a property list, and strips the secrets first unless both the
 * caller and the settings let the password through.
 */
#include "InitializationString.h"

#include "OdbcProvider.h"
#include "SecretKeys.h"

namespace datalinks {

DriverWriteResult connectionString(const PropertyList &properties, DriverFamily family)
{
    // The family plays no part here, and nothing is reported as unwritten.
    if (isOleDbProviderString(properties))
        return {writeOleDb(properties), {}};
    return writeForDriver(connectionKeywordsFirst(properties), family);
}

DriverWriteResult initializationString(const DataLinkSettings &settings, bool includePassword)
{
    if (includePassword && settings.allowSavingPassword)
        return connectionString(settings.properties, settings.family);
    return connectionString(withoutSecrets(settings.properties, settings.family), settings.family);
}

} // namespace datalinks
