#include "SheetRules.h"

#include "CommonFiles.h"
#include "DriverKeywords.h"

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

PropertyList mapOdbcProviderProperties(const PropertyList &oleDb, std::optional<bool> *persistSecurityInfo,
                                       QString *note)
{
    PropertyList odbc;
    if (const std::optional<QString> extended = oleDb.find(extendedPropertiesKeyword)) {
        const ParseResult parsed = parseOdbc(*extended);
        if (parsed.ok) {
            odbc = parsed.properties;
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

bool isPasswordKeyword(QStringView keyword, DriverFamily family)
{
    const KeywordInfo *info = findKeyword(family, keyword);
    return (info && info->role == KeywordRole::Password) || isSecretKeyword(family, keyword)
        || sameKeyword(keyword, u"PWD") || sameKeyword(keyword, u"Password");
}

PropertyList withoutPasswords(const PropertyList &properties, DriverFamily family)
{
    PropertyList result;
    for (const Property &p : properties) {
        if (!isPasswordKeyword(p.keyword, family))
            result.set(p.keyword, p.value);
    }
    return result;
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

DriverWriteResult initializationString(const DataLinkSettings &settings, bool includePassword)
{
    const PropertyList ordered = connectionKeywordsFirst(settings.properties);
    if (includePassword && settings.allowSavingPassword)
        return writeForDriver(ordered, settings.family);
    return writeForDriver(withoutPasswords(ordered, settings.family), settings.family);
}

QString dataLinkFileString(const DataLinkSettings &settings)
{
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

} // namespace datalinks
