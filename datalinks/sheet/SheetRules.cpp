#include "SheetRules.h"

#include "FailureCause.h"

#include "CommonFiles.h"
#include "DriverKeywords.h"
#include "SecretKeys.h"

#include <QCoreApplication>

namespace datalinks {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}

// The OLE DB properties of the ODBC provider and the ODBC keywords they stand for.
struct ProviderMapping
{
    QStringView oleDb;
    QStringView odbc;
};
constexpr ProviderMapping odbcProviderMappings[] = {
    {u"Data Source", u"DSN"},
    {u"User ID", u"UID"},
    {u"Password", u"PWD"},
    {u"Initial Catalog", u"DATABASE"},
};
constexpr QStringView providerKeyword = u"Provider";
constexpr QStringView extendedPropertiesKeyword = u"Extended Properties";
constexpr QStringView persistSecurityInfoKeyword = u"Persist Security Info";
constexpr QStringView connectionKeywords[] = {u"DSN", u"DRIVER", u"FILEDSN"};

bool sameKeyword(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString keywordWithRole(const PropertyList &properties, DriverFamily family, KeywordRole role,
                        QStringView fallback)
{
    for (const Property &p : properties) {
        const KeywordInfo *info = findKeyword(family, p.keyword);
        if (info && info->role == role)
            return p.keyword;
    }
    const QString own = keywordForRole(family, role);
    if (!own.isEmpty())
        return own;
    // The family's table does not know the role: the ODBC standard keyword, or its long form.
    for (const Property &p : properties) {
        if (sameKeyword(p.keyword, fallback))
            return p.keyword;
    }
    return fallback.toString();
}
} // namespace

bool isOdbcProvider(QStringView provider)
{
    const QStringView name = provider.trimmed();
    return sameKeyword(name, u"MSDASQL") || name.startsWith(u"MSDASQL.", Qt::CaseInsensitive);
}

namespace {
void appendNote(QString *note, const QString &line)
{
    if (!note)
        return;
    if (!note->isEmpty())
        *note += u'\n';
    *note += line;
}

void appendWarnings(QString *note, const QList<QuotingWarning> &warnings)
{
    for (const QuotingWarning &warning : warnings)
        appendNote(note, tr("%1: %2").arg(warning.keyword, warning.reason));
}
} // namespace

PropertyList mapOdbcProviderProperties(const PropertyList &oleDb, std::optional<bool> *persistSecurityInfo,
                                       QString *note)
{
    PropertyList odbc;
    if (const std::optional<QString> extended = oleDb.find(extendedPropertiesKeyword)) {
        const ParseResult parsed = parseOdbc(*extended);
        if (parsed.ok) {
            odbc = parsed.properties;
            appendWarnings(note, parsed.warnings);
        } else {
            odbc.set(extendedPropertiesKeyword.toString(), *extended);
            if (note)
                *note = tr("Extended Properties is not an ODBC connection string (%1); it is kept as it is.")
                            .arg(parsed.error);
        }
    }
    for (const Property &p : oleDb) {
        if (sameKeyword(p.keyword, providerKeyword) || sameKeyword(p.keyword, extendedPropertiesKeyword))
            continue;
        if (sameKeyword(p.keyword, persistSecurityInfoKeyword)) {
            if (persistSecurityInfo)
                *persistSecurityInfo = sameKeyword(p.value.trimmed(), u"True");
            continue;
        }
        QString keyword = p.keyword;
        for (const ProviderMapping &mapping : odbcProviderMappings) {
            if (sameKeyword(p.keyword, mapping.oleDb)) {
                keyword = mapping.odbc.toString();
                break;
            }
        }
        odbc.set(keyword, p.value);
    }
    // Data Source is written as DSN, ahead of a DRIVER or FILEDSN from Extended Properties, and
    // the driver manager then ignores those: keep the list to what it will use.
    if (oleDb.contains(u"Data Source")) {
        const ConnectTarget used = usedConnectTarget(connectionKeywordsFirst(odbc));
        if (!used.warnings.isEmpty()) {
            for (const QuotingWarning &warning : used.warnings)
                odbc.remove(warning.keyword);
            appendWarnings(note, used.warnings);
        }
    }
    return odbc;
}

SheetPreset presetFromString(QStringView text, const std::function<DriverFamily(const PropertyList &)> &familyOf)
{
    SheetPreset preset;
    if (text.trimmed().isEmpty())
        return preset;
    const ParseResult parsed = resolveDataLinkFileReference(text);
    if (!parsed.ok) {
        preset.ok = false;
        preset.note = parsed.error;
        return preset;
    }
    PropertyList properties = parsed.properties;
    appendWarnings(&preset.note, parsed.warnings);
    std::optional<bool> persistSecurityInfo;
    if (parsed.syntax == Syntax::OleDb && isOdbcProvider(parsed.properties.value(providerKeyword)))
        properties = mapOdbcProviderProperties(parsed.properties, &persistSecurityInfo, &preset.note);

    DataLinkSettings &settings = preset.settings;
    settings.properties = properties;
    settings.family = familyOf ? familyOf(properties) : DriverFamily::Generic;
    const bool hasPassword = properties.contains(passwordKeyword(properties, settings.family));
    settings.allowSavingPassword = persistSecurityInfo.value_or(hasPassword);
    return preset;
}

QString userKeyword(const PropertyList &properties, DriverFamily family)
{
    return keywordWithRole(properties, family, KeywordRole::User, u"UID");
}

QString passwordKeyword(const PropertyList &properties, DriverFamily family)
{
    return keywordWithRole(properties, family, KeywordRole::Password, u"PWD");
}

bool isPasswordKeyword(QStringView keyword, DriverFamily)
{
    return isSecretProperty(keyword);
}

PropertyList withoutPasswords(const PropertyList &properties, DriverFamily family)
{
    return withoutSecrets(properties, family);
}

PropertyList connectionKeywordsFirst(const PropertyList &properties)
{
    PropertyList result;
    for (QStringView keyword : connectionKeywords) {
        const qsizetype index = properties.indexOf(keyword);
        if (index >= 0)
            result.set(properties.at(index).keyword, properties.at(index).value);
    }
    for (const Property &p : properties)
        result.set(p.keyword, p.value);
    return result;
}

PropertyList withPropertyAt(const PropertyList &properties, qsizetype index, const QString &keyword,
                            const QString &value)
{
    if (properties.contains(keyword) || index >= properties.size()) {
        PropertyList result = properties;
        result.set(keyword, value);
        return result;
    }
    PropertyList result;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        if (i == index)
            result.set(keyword, value);
        result.set(properties.at(i).keyword, properties.at(i).value);
    }
    return result;
}

PropertyList renamedProperty(const PropertyList &properties, qsizetype index, const QString &keyword)
{
    PropertyList result;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const Property &p = properties.at(i);
        result.set(i == index ? keyword : p.keyword, p.value);
    }
    return result;
}

bool isOleDbProviderString(const PropertyList &properties)
{
    // Reading keeps Provider only for providers other than the ODBC one; a string with it is
    // read back in OLE DB syntax, so it must be written in it.
    return properties.contains(providerKeyword);
}

DriverWriteResult connectionString(const PropertyList &properties, DriverFamily family)
{
    if (isOleDbProviderString(properties))
        return {writeOleDb(properties), {}};
    return writeForDriver(connectionKeywordsFirst(properties), family);
}

DriverWriteResult initializationString(const DataLinkSettings &settings, bool includePassword)
{
    if (includePassword && settings.allowSavingPassword)
        return connectionString(settings.properties, settings.family);
    return connectionString(withoutPasswords(settings.properties, settings.family), settings.family);
}

QString dataLinkFileString(const DataLinkSettings &settings)
{
    if (isOleDbProviderString(settings.properties))
        return initializationString(settings, /*includePassword=*/true).text;
    const QString odbc = initializationString(settings, /*includePassword=*/true).text;
    return writeOleDb({
        {QStringLiteral("Provider"), QStringLiteral("MSDASQL.1")},
        {persistSecurityInfoKeyword.toString(),
         settings.allowSavingPassword ? QStringLiteral("True") : QStringLiteral("False")},
        {extendedPropertiesKeyword.toString(), odbc},
    });
}

QString dataLinkDirectory()
{
    const QString common = commonFilesDirectory();
    if (common.isEmpty())
        return {};
    return common + QStringLiteral("/System/OLE DB/Data Links");
}

QString explainConnectionFailure(const QString &sqlState, const QString &message)
{
    return explainDriverText(sqlState, message);
}

} // namespace datalinks
