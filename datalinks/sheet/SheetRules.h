#pragma once

#include "ConnectionString.h"
#include "CredentialKeywords.h"
#include "DataLinkFileString.h"
#include "DataLinkSettingsReader.h"
#include "DataLinkSource.h"
#include "InitializationString.h"
#include "OdbcProvider.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The rules of the data-link property sheet that need no window: how a string presets the
// sheet, how its All grid edits the properties, what its Test Connection's failure means, and
// where it saves data-link files. The rules it shares with the command line and the forms (the
// settings, the ODBC provider's mapping, the strings written) are in datalinks/, included above.
namespace datalinks {

// What the sheet is preset from: a string read into settings (see readDataLinkSettings).
using SheetPreset = SettingsReading;
inline SheetPreset presetFromString(QStringView text,
                                    const std::function<DriverFamily(const PropertyList &)> &familyOf)
{
    return readDataLinkSettings(text, familyOf);
}

// Whether the keyword holds a secret (SecretKeys.h's one list, for every family alike), and the
// properties without their secrets, those inside pqopt included (see withoutSecrets).
bool isPasswordKeyword(QStringView keyword, DriverFamily family);
PropertyList withoutPasswords(const PropertyList &properties, DriverFamily family);

// The list with the property inserted at index (appended when index is past the end); a
// keyword already present only takes the value.
PropertyList withPropertyAt(const PropertyList &properties, qsizetype index, const QString &keyword,
                            const QString &value);
// The list with the property at index renamed, in its place.
PropertyList renamedProperty(const PropertyList &properties, qsizetype index, const QString &keyword);

// What a failed Test Connection means, in words, from the driver's SQLSTATE and message: an
// untrusted or misnamed server certificate, TLS required but not offered, a refused password,
// nothing listening, no answer in time. Empty when the message is none of these; the driver's
// own text is shown in any case.
QString explainConnectionFailure(const QString &sqlState, const QString &message);

// Where data-link files live: the common-files directory + "/System/OLE DB/Data Links", or the
// empty text when the common-files directory cannot be read.
QString dataLinkDirectory();

} // namespace datalinks
