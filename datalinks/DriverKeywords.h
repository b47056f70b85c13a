#pragma once

#include "ConnectionString.h"

#include <QList>
#include <QString>
#include <QStringList>

// The keywords each driver family understands, as data: the property sheet builds its fields
// from this table, and the connection test finds the secret values through it.
namespace datalinks {

struct DriverInfo;

enum class KeywordKind { Text, Number, Password, File, Choice };
enum class KeywordPage { Connection, Advanced };
// What a keyword means to the sheet's common fields; None for the driver's own settings.
enum class KeywordRole { None, Server, Port, Database, User, Password };

struct KeywordInfo
{
    QString keyword;
    QString label;
    KeywordKind kind = KeywordKind::Text;
    KeywordPage page = KeywordPage::Connection;
    // The driver's own default; empty when it has none (or the keyword is left unset).
    QString defaultValue;
    // The values a Choice keyword takes.
    QStringList choices;
    KeywordRole role = KeywordRole::None;
};

const QList<KeywordInfo> &keywordsFor(DriverFamily family);
// The entry for a keyword (any case, aliases included), or nullptr.
const KeywordInfo *findKeyword(DriverFamily family, QStringView keyword);
// The keyword the family uses for a role, e.g. Password -> "Password" for psqlODBC.
QString keywordForRole(DriverFamily family, KeywordRole role);
// Whether the keyword holds a secret for this family (or for any family, with Generic).
bool isSecretKeyword(DriverFamily family, QStringView keyword);

// The family from the driver's name or its library file name.
DriverFamily familyOf(const QString &driverName, const QString &library);
DriverFamily familyOf(const DriverInfo &driver);

} // namespace datalinks
