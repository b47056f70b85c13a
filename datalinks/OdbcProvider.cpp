#include "OdbcProvider.h"

#include "WarningNotes.h"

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

bool sameKeyword(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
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

QString odbcProviderString(const QString &odbcString, bool persistSecurityInfo)
{
    return writeOleDb({
        {providerKeyword.toString(), QStringLiteral("MSDASQL.1")},
        {persistSecurityInfoKeyword.toString(), persistSecurityInfo ? QStringLiteral("True") : QStringLiteral("False")},
        {extendedPropertiesKeyword.toString(), odbcString},
    });
}

bool isOleDbProviderString(const PropertyList &properties)
{
    // Reading keeps Provider only for providers other than the ODBC one; a string with it is
    // read back in OLE DB syntax, so it must be written in it.
    return properties.contains(providerKeyword);
}

} // namespace datalinks
