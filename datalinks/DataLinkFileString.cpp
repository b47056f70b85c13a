/*
 * Builds the string with the password requested, then wraps it for the ODBC provider unless the
 * properties already name another OLE DB provider.
 */
#include "DataLinkFileString.h"

#include "InitializationString.h"
#include "OdbcProvider.h"

namespace datalinks {

QString dataLinkFileString(const DataLinkSettings &settings)
{
    const QString text = initializationString(settings, /*includePassword=*/true).text;
    if (isOleDbProviderString(settings.properties))
        return text;
    return odbcProviderString(text, settings.allowSavingPassword);
}

} // namespace datalinks
