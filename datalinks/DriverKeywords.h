#pragma once

#include "ConnectionString.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The keywords each driver family understands, as data: the property sheet builds its fields
// from this table, and the connection test finds the secret values through it.
namespace datalinks {

struct DriverInfo;

enum class KeywordKind { Text, Number, Password, File, Choice };
enum class KeywordPage { Connection, Advanced };
// What a keyword means to the sheet's common fields; None for the driver's own settings.
enum class KeywordRole { None, Server, Port, Database, User, Password };
// What a File keyword names, for the file chooser.
enum class FileType { Any, Database, Certificate, Key, Folder };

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
    // One line per choice, saying what it does; empty, or as long as choices.
    QStringList choiceNotes;
    FileType fileType = FileType::Any;
    // Non-empty when the driver reads this setting not as a keyword of its own but as a libpq
    // parameter inside the value of another keyword (psqlODBC's pqopt).
    QString container;
};

const QList<KeywordInfo> &keywordsFor(DriverFamily family);
// The entry for a keyword (any case, aliases included), or nullptr. Settings that live inside
// another keyword's value are not keywords of the connection string, so they are not found.
const KeywordInfo *findKeyword(DriverFamily family, QStringView keyword);
// The keyword the family uses for a role, e.g. Password -> "Password" for psqlODBC.
QString keywordForRole(DriverFamily family, KeywordRole role);
// Whether the keyword holds a secret: the one list in SecretKeys.h says, for every family alike.
bool isSecretKeyword(DriverFamily family, QStringView keyword);

// A parameter of a libpq connection-info string ("key=value key='quoted value'"): its value,
// an empty string when absent, or nullopt when the text is not such a string.
std::optional<QString> libpqParameter(const QString &conninfo, const QString &key);
// Every parameter of a libpq connection-info string, key and value, in order and repeats kept;
// nullopt when the text is not such a string.
std::optional<QList<std::pair<QString, QString>>> libpqParameters(const QString &conninfo);
// The string with the parameter set (an empty value removes it); the other parameters keep
// their text. nullopt when the text is not a connection-info string.
std::optional<QString> withLibpqParameter(const QString &conninfo, const QString &key, const QString &value);

// The family from the driver's name or its library file name.
DriverFamily familyOf(const QString &driverName, const QString &library);
DriverFamily familyOf(const DriverInfo &driver);

} // namespace datalinks
