/*
 * Turns text into settings in a fixed order: a file reference is resolved first, ODBC provider
 * properties are then mapped to ODBC terms, and the family and password choice are derived from
 * the mapped list.
 */
#include "DataLinkSettingsReader.h"

#include "CredentialKeywords.h"
#include "OdbcProvider.h"
#include "WarningNotes.h"

#include <optional>

namespace datalinks {

SettingsReading readDataLinkSettings(QStringView text,
                                     const std::function<DriverFamily(const PropertyList &)> &familyOf)
{
    SettingsReading reading;
    // Blank text is no error: ok stays true, the settings stay empty and familyOf is not called.
    if (text.trimmed().isEmpty())
        return reading;
    const ParseResult parsed = resolveDataLinkFileReference(text);
    if (!parsed.ok) {
        reading.ok = false;
        reading.note = parsed.error;
        return reading;
    }
    PropertyList properties = parsed.properties;
    appendWarnings(&reading.note, parsed.warnings);
    std::optional<bool> persistSecurityInfo;
    if (parsed.syntax == Syntax::OleDb && isOdbcProvider(parsed.properties.value(u"Provider")))
        properties = mapOdbcProviderProperties(parsed.properties, &persistSecurityInfo, &reading.note);

    DataLinkSettings &settings = reading.settings;
    settings.properties = properties;
    settings.family = familyOf ? familyOf(properties) : DriverFamily::Generic;
    const bool hasPassword = properties.contains(passwordKeyword(properties, settings.family));
    // Only the mapping above can fill persistSecurityInfo; an explicit false wins even when a
    // password is present.
    settings.allowSavingPassword = persistSecurityInfo.value_or(hasPassword);
    return reading;
}

} // namespace datalinks
