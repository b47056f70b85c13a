#include "OdbcMapping.h"

#include "DriverKeywords.h"
#include "FormSupport.h"

namespace datalinks {

namespace {

using namespace formdetail;

Dialect odbcDialect(DriverFamily family)
{
    switch (family) {
    case DriverFamily::PostgreSQL:
        return Dialect::OdbcPostgres;
    case DriverFamily::MariaDB:
        return Dialect::OdbcMariaDb;
    case DriverFamily::FreeTDS:
        return Dialect::OdbcFreeTds;
    case DriverFamily::SQLite:
    case DriverFamily::Generic:
        break;
    }
    return Dialect::None;
}

QString title() { return tr("ODBC connection string"); }

bool isConnectTarget(QStringView keyword)
{
    return sameKey(keyword, u"DSN") || sameKey(keyword, u"FILEDSN") || sameKey(keyword, u"SAVEFILE");
}

} // namespace

QString defaultDriverName(DriverFamily family)
{
    switch (family) {
    case DriverFamily::PostgreSQL:
        return QStringLiteral("PostgreSQL Unicode");
    case DriverFamily::MariaDB:
        return QStringLiteral("MariaDB Unicode");
    case DriverFamily::FreeTDS:
        return QStringLiteral("FreeTDS");
    case DriverFamily::SQLite:
        return QStringLiteral("SQLite3");
    case DriverFamily::Generic:
        break;
    }
    return {};
}

OdbcMapping odbcPropertiesFor(const ConnectionSettings &settings, const QString &driverName,
                              const WriteOptions &options)
{
    OdbcMapping mapping;
    PropertyList &properties = mapping.properties;
    const DriverFamily family = settings.family;
    const QString driver = driverName.isEmpty() ? defaultDriverName(family) : driverName;
    if (!driver.isEmpty())
        properties.set(QStringLiteral("DRIVER"), driver);
    if (!settings.hosts.isEmpty()) {
        const HostPort &host = settings.hosts.constFirst();
        const QString serverKeyword = keywordForRole(family, KeywordRole::Server);
        if (family == DriverFamily::SQLite) {
            mapping.leftOut.append({tr("Host 1"), tr("SQLite has no server.")});
        } else if (family == DriverFamily::MariaDB && host.host.startsWith(u'/')) {
            properties.set(QStringLiteral("SOCKET"), host.host);
        } else if (!host.host.isEmpty()) {
            properties.set(serverKeyword, host.host);
        }
        const QString portKeyword = keywordForRole(family, KeywordRole::Port);
        if (!host.port.isEmpty() && !portKeyword.isEmpty())
            properties.set(portKeyword, host.port);
        for (qsizetype i = 1; i < settings.hosts.size(); ++i)
            mapping.leftOut.append({tr("Host %1").arg(i + 1), tr("The ODBC driver takes one server only.")});
    }
    if (!settings.database.isEmpty())
        properties.set(keywordForRole(family, KeywordRole::Database), settings.database);
    if (!settings.user.isEmpty()) {
        const QString userKeyword = keywordForRole(family, KeywordRole::User);
        if (userKeyword.isEmpty())
            mapping.leftOut.append({tr("User name"), tr("The ODBC driver takes no user name.")});
        else
            properties.set(userKeyword, settings.user);
    }
    if (options.includePassword && settings.password)
        properties.set(keywordForRole(family, KeywordRole::Password), *settings.password);
    const auto keyAllowed = [](QStringView key) { return isValidKeyword(key, Syntax::Odbc); };
    FormText omitted;
    const QList<WrittenPair> pairs =
        writableParameters(settings, odbcDialect(family), vocabulary::odbc, title(), options, &omitted, keyAllowed);
    mapping.leftOut += omitted.leftOut;
    mapping.secretsLeftOut = omitted.secretsLeftOut;
    for (const WrittenPair &pair : pairs) {
        if (properties.contains(pair.key))
            mapping.leftOut.append({pair.key, tr("The setting is given twice; the first one counts.")});
        else
            properties.set(pair.key, pair.value);
    }
    return mapping;
}

ConnectionSettings settingsFromOdbc(const PropertyList &properties, DriverFamily family)
{
    ConnectionSettings settings;
    settings.family = family;
    const auto host = [&settings]() -> HostPort & {
        if (settings.hosts.isEmpty())
            settings.hosts.append(HostPort());
        return settings.hosts.first();
    };
    for (const Property &p : properties) {
        if (sameKey(p.keyword, u"DRIVER"))
            continue;
        if (isConnectTarget(p.keyword)) {
            settings.unmapped.append(p.keyword);
            continue;
        }
        const KeywordInfo *info = findKeyword(family, p.keyword);
        switch (info ? info->role : KeywordRole::None) {
        case KeywordRole::Server:
            host().host = p.value;
            continue;
        case KeywordRole::Port:
            // A port that is no number has no place among the hosts: the driver's to judge.
            if (!isDigits(p.value) && !p.value.isEmpty())
                break;
            host().port = p.value;
            continue;
        case KeywordRole::Database:
            settings.database = p.value;
            continue;
        case KeywordRole::User:
            settings.user = p.value;
            continue;
        case KeywordRole::Password:
            settings.password = p.value;
            continue;
        case KeywordRole::None:
            break;
        }
        // MariaDB's socket is where libpq-style forms put a socket folder: in the host.
        if (family == DriverFamily::MariaDB && sameKey(p.keyword, u"SOCKET") && p.value.startsWith(u'/')
            && (settings.hosts.isEmpty() || settings.hosts.constFirst().host.isEmpty())) {
            host().host = p.value;
            continue;
        }
        settings.parameters.append(readParameter(odbcDialect(family), vocabulary::odbc, p.keyword, p.value));
    }
    // An empty server and port say nothing: no host, as an absent keyword would.
    if (settings.hosts.size() == 1 && settings.hosts.constFirst() == HostPort())
        settings.hosts.clear();
    return settings;
}

} // namespace datalinks
