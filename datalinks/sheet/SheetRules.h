#pragma once

#include "DataLinkSource.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The rules of the data-link property sheet that need no window: how a string presets the
// sheet, which keyword holds the user name and the password, and what the sheet gives back.
namespace datalinks {

struct SheetPreset
{
    // False when the text could not be read; settings are then empty.
    bool ok = true;
    DataLinkSettings settings;
    // Why the text could not be read, or what of it was kept as it stood; empty when all is well.
    QString note;
};

// Whether an OLE DB Provider value names the ODBC provider (MSDASQL, any version, any case).
bool isOdbcProvider(QStringView provider);

// An OLE DB property list for the ODBC provider in ODBC terms: Data Source -> DSN, User ID -> UID,
// Password -> PWD, Initial Catalog -> DATABASE, and the ODBC string of Extended Properties
// spread into its keywords (the explicit properties win). Provider and Persist Security Info
// are dropped; every other property is kept as it is. *persistSecurityInfo receives the
// latter's value when it was given. *note explains an Extended Properties value that is not an
// ODBC string (it is then kept whole under its own keyword), and names the DRIVER or FILEDSN
// that a Data Source (written as DSN, ahead of them) makes the driver manager ignore: those are
// left out.
PropertyList mapOdbcProviderProperties(const PropertyList &oleDb, std::optional<bool> *persistSecurityInfo,
                                       QString *note);

// Reads the text the sheet is preset from: ODBC or OLE DB syntax, or a File Name reference to a
// data-link file. familyOf maps the properties to their driver family (the catalogue, in the
// program). Saving the password is allowed when the text carries one, or says so through
// Persist Security Info.
SheetPreset presetFromString(QStringView text,
                             const std::function<DriverFamily(const PropertyList &)> &familyOf);

// The keyword that holds the user name (or the password) in these properties: the one already
// present that the family's table gives that role, else the family's own keyword (UID or PWD
// when the family has none).
QString userKeyword(const PropertyList &properties, DriverFamily family);
QString passwordKeyword(const PropertyList &properties, DriverFamily family);
// Whether the keyword holds a secret (SecretKeys.h's one list, for every family alike), and the
// properties without their secrets, those inside pqopt included (see withoutSecrets).
bool isPasswordKeyword(QStringView keyword, DriverFamily family);
PropertyList withoutPasswords(const PropertyList &properties, DriverFamily family);

// DSN, DRIVER and FILEDSN moved to the front, everything else in its order.
PropertyList connectionKeywordsFirst(const PropertyList &properties);
// The list with the property inserted at index (appended when index is past the end); a
// keyword already present only takes the value.
PropertyList withPropertyAt(const PropertyList &properties, qsizetype index, const QString &keyword,
                            const QString &value);
// The list with the property at index renamed, in its place.
PropertyList renamedProperty(const PropertyList &properties, qsizetype index, const QString &keyword);

// Whether the properties are those of an OLE DB provider other than the ODBC one: they keep
// their Provider keyword, and are written in OLE DB syntax, as they came.
bool isOleDbProviderString(const PropertyList &properties);
// The string the properties give: OLE DB syntax for another provider's properties, else the
// ODBC string for the family with DSN or DRIVER first, and what the driver could not receive.
DriverWriteResult connectionString(const PropertyList &properties, DriverFamily family);

// The string the settings give (see connectionString), and what could not be written.
// The password is written only when asked for and allowed.
DriverWriteResult initializationString(const DataLinkSettings &settings, bool includePassword);

// The OLE DB string a data-link file holds for the settings: the ODBC provider with the ODBC
// string in Extended Properties, so that reading the file gives the same settings back.
QString dataLinkFileString(const DataLinkSettings &settings);

// What a failed Test Connection means, in words, from the driver's SQLSTATE and message: an
// untrusted or misnamed server certificate, TLS required but not offered, a refused password,
// nothing listening, no answer in time. Empty when the message is none of these; the driver's
// own text is shown in any case.
QString explainConnectionFailure(const QString &sqlState, const QString &message);

// Where data-link files live: the common-files directory + "/System/OLE DB/Data Links", or the
// empty text when the common-files directory cannot be read.
QString dataLinkDirectory();

} // namespace datalinks
