#include "OdbcMapping.h"

#include "DriverKeywords.h"
#include "FormSupport.h"
#include "LibpqKeywords.h"
#include "SecurityMapping.h"

namespace datalinks {

namespace {

using namespace formdetail;

QString title() { return tr("ODBC connection string"); }

// The keyword as the properties spell it, else as given.
QString keywordOf(const PropertyList &properties, QStringView keyword)
{
    const qsizetype at = properties.indexOf(keyword);
    return at >= 0 ? properties.at(at).keyword : keyword.toString();
}

struct PqoptSplit
{
    ConnectionSettings own;
    // Only the parameters that go into pqopt.
    ConnectionSettings forPqopt;
};

// For PostgreSQL, libpq's settings that psqlODBC has no keyword of its own for: it hands pqopt to
// libpq, and only there does it take them (the certificate files among them).
PqoptSplit splitOffPqopt(const ConnectionSettings &settings)
{
    PqoptSplit split{settings, {}};
    if (settings.family != DriverFamily::PostgreSQL)
        return split;
    split.own.parameters.clear();
    split.forPqopt.family = settings.family;
    for (QString SecuritySettings::*file : {&SecuritySettings::caFile, &SecuritySettings::certFile,
                                            &SecuritySettings::keyFile}) {
        split.forPqopt.security.*file = settings.security.*file;
        split.own.security.*file = QString();
    }
    for (const Parameter &p : settings.parameters) {
        const bool toPqopt = p.vocabulary == vocabulary::libpq
            || (p.vocabulary.isEmpty() && !hasNameIn(Dialect::OdbcPostgres, p.key));
        (toPqopt ? split.forPqopt : split.own).parameters.append(p);
    }
    return split;
}

// The libpq settings added to pqopt (as it stands, or a new one) with the property sheet's own
// editing of a libpq parameter list.
void addToPqopt(const ConnectionSettings &forPqopt, const WriteOptions &options, OdbcMapping *mapping)
{
    FormText omitted;
    const QList<WrittenPair> pairs = writableParameters(forPqopt, Dialect::Libpq, vocabulary::libpq, title(),
                                                        options, &omitted, isLibpqKeyword);
    mapping->leftOut += omitted.leftOut;
    const QString container = keywordOf(mapping->properties, u"pqopt");
    for (const QString &name : omitted.secretsLeftOut)
        mapping->secretsLeftOut.append(tr("%1 in %2").arg(name, container));
    std::optional<QString> conninfo = mapping->properties.value(container);
    for (const WrittenPair &pair : pairs) {
        const std::optional<QString> updated =
            conninfo ? withLibpqParameter(*conninfo, pair.key, pair.value) : std::nullopt;
        if (updated)
            conninfo = updated;
        else
            mapping->leftOut.append({pair.key, tr("%1 is not a list of libpq parameters (name=value \u2026), so "
                                                  "this setting cannot be added to it.")
                                                   .arg(container)});
    }
    if (conninfo && !conninfo->isEmpty())
        mapping->properties.set(container, *conninfo);
}

// A SQL Server name as the drivers read it: Microsoft's take a "tcp:" protocol prefix, which
// names the only protocol FreeTDS speaks, and all of them a port after a comma, host,port. FreeTDS
// splits at the first comma, unless the name holds an instance (host\instance), and takes what
// atoi() makes of the rest when it is above 0; a port that is no plain number stays in the name,
// the driver's to judge.
HostPort sqlServerHostPort(const QString &server)
{
    QStringView name(server);
    while (name.startsWith(u"tcp:", Qt::CaseInsensitive))
        name = name.sliced(4);
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0 || name.contains(u'\\'))
        return {name.toString(), {}};
    const QStringView port = name.sliced(comma + 1).trimmed();
    bool ok = false;
    const int number = port.toInt(&ok);
    if (!ok || !isDigits(port) || number < 1 || number > 65535)
        return {name.toString(), {}};
    return {name.first(comma).toString(), QString::number(number)};
}

bool isConninfoBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The blanks at the end of a libpq parameter list, but not one that a backslash makes part of a
// value.
QString withoutTrailingBlanks(QString conninfo)
{
    while (!conninfo.isEmpty() && isConninfoBlank(conninfo.back())) {
        qsizetype backslashes = 0;
        while (backslashes + 1 < conninfo.size() && conninfo.at(conninfo.size() - 2 - backslashes) == u'\\')
            ++backslashes;
        if (backslashes % 2 == 1)
            break;
        conninfo.chop(1);
    }
    return conninfo;
}

// What pqopt says of where and as whom to connect stays in it: psqlODBC's own keywords say that,
// and which of the two counts is psqlODBC's to decide.
bool staysInPqopt(QStringView key)
{
    for (const QStringView own : {u"host", u"hostaddr", u"port", u"dbname", u"user", u"password", u"service"}) {
        if (key == own)
            return true;
    }
    return !isLibpqKeyword(key);
}

// psqlODBC hands pqopt to libpq, which is where it takes libpq's settings that it has no keyword
// for: the certificate files, libpq's sslmode when its own SSLmode is not given, options,
// keepalives, target_session_attrs and the rest. They are read from there as libpq's, so that
// every form can carry them; the list keeps only what must stay in it.
void readPqopt(ConnectionSettings *settings)
{
    const auto pqopt = std::find_if(settings->parameters.begin(), settings->parameters.end(), [](const Parameter &p) {
        return p.vocabulary == vocabulary::odbc && sameKey(p.key, u"pqopt");
    });
    if (pqopt == settings->parameters.end())
        return;
    const auto entries = libpqParameters(pqopt->value);
    if (!entries)
        return;
    const bool ownMode = settings->security.tlsMode
        || std::any_of(settings->parameters.begin(), settings->parameters.end(), [](const Parameter &p) {
               return p.vocabulary == vocabulary::odbc && sameKey(p.key, u"SSLmode");
           });
    ConnectionSettings inner;
    // An empty value stays too: set in a list, it would remove the key instead.
    const auto stays = [ownMode](const QString &key, const QString &value) {
        return (ownMode && key == u"sslmode") || staysInPqopt(key) || value.isEmpty();
    };
    // Most lists hold only settings that move out: then nothing is left, without taking the list
    // apart one key at a time.
    const bool nothingStays = std::none_of(entries->begin(), entries->end(),
                                           [&stays](const auto &entry) { return stays(entry.first, entry.second); });
    QString rest = nothingStays ? QString() : pqopt->value;
    for (const auto &[key, value] : *entries) {
        if (stays(key, value))
            continue;
        // The last of a repeated key counts, as in libpq.
        const Parameter parameter = readParameter(Dialect::Libpq, vocabulary::libpq, key, value);
        inner.parameters.removeIf([&parameter](const Parameter &p) { return p.key == parameter.key; });
        inner.parameters.append(parameter);
        if (!nothingStays)
            rest = withLibpqParameter(rest, key, QString()).value_or(rest);
    }
    if (inner.parameters.isEmpty())
        return;
    rest = withoutTrailingBlanks(rest);
    readSecurity(Dialect::Libpq, vocabulary::libpq, &inner);
    SecuritySettings &security = settings->security;
    if (inner.security.tlsMode)
        security.tlsMode = inner.security.tlsMode;
    for (QString SecuritySettings::*file : {&SecuritySettings::caFile, &SecuritySettings::certFile,
                                            &SecuritySettings::keyFile}) {
        if (!(inner.security.*file).isEmpty())
            security.*file = inner.security.*file;
    }
    if (rest.isEmpty())
        settings->parameters.erase(pqopt);
    else
        pqopt->value = rest;
    // At the end, where the ODBC writer puts them back into pqopt: read again, they come in the
    // same order.
    settings->parameters += inner.parameters;
}

} // namespace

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
    // What the text named is kept as named, installed here or not: a driver that stood for
    // another would change what the string connects to. Only when nothing is named is the
    // family's driver chosen.
    if (!settings.dataSource.isEmpty())
        properties.set(QStringLiteral("DSN"), settings.dataSource);
    if (!settings.driver.isEmpty()) {
        properties.set(QStringLiteral("DRIVER"), settings.driver);
    } else if (settings.dataSource.isEmpty() && settings.fileDataSource.isEmpty()) {
        const QString driver = driverName.isEmpty() ? defaultDriverName(family) : driverName;
        if (!driver.isEmpty())
            properties.set(QStringLiteral("DRIVER"), driver);
    }
    if (!settings.fileDataSource.isEmpty())
        properties.set(QStringLiteral("FILEDSN"), settings.fileDataSource);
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
    const auto [own, forPqopt] = splitOffPqopt(settings);
    const auto keyAllowed = [](QStringView key) { return isValidKeyword(key, Syntax::Odbc); };
    FormText omitted;
    const QList<WrittenPair> pairs =
        writableParameters(own, odbcDialect(family), vocabulary::odbc, title(), options, &omitted, keyAllowed);
    mapping.leftOut += omitted.leftOut;
    mapping.secretsLeftOut = omitted.secretsLeftOut;
    for (const WrittenPair &pair : pairs) {
        if (properties.contains(pair.key))
            mapping.leftOut.append({pair.key, tr("The setting is given twice; the first one counts.")});
        else
            properties.set(pair.key, pair.value);
    }
    if (!forPqopt.parameters.isEmpty() || forPqopt.security != SecuritySettings())
        addToPqopt(forPqopt, options, &mapping);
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
        if (sameKey(p.keyword, u"DRIVER")) {
            settings.driver = p.value;
            continue;
        }
        if (sameKey(p.keyword, u"DSN")) {
            settings.dataSource = p.value;
            continue;
        }
        if (sameKey(p.keyword, u"FILEDSN")) {
            settings.fileDataSource = p.value;
            continue;
        }
        if (sameKey(p.keyword, u"SAVEFILE")) {
            settings.unmapped.append(p.keyword);
            continue;
        }
        const KeywordInfo *info = findKeyword(family, p.keyword);
        switch (info ? info->role : KeywordRole::None) {
        case KeywordRole::Server:
            if (family == DriverFamily::FreeTDS) {
                // A port given here and one given by Port: the later one counts, as in FreeTDS.
                const HostPort named = sqlServerHostPort(p.value);
                host().host = named.host;
                if (!named.port.isEmpty())
                    host().port = named.port;
            } else {
                host().host = p.value;
            }
            continue;
        case KeywordRole::Port:
            // A port that is no number from 1 to 65535 has no place among the hosts: it stays the
            // driver's keyword, and a form that cannot carry it names it.
            if (!isPortNumber(p.value) && !p.value.isEmpty())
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
    readSecurity(odbcDialect(family), vocabulary::odbc, &settings);
    if (family == DriverFamily::PostgreSQL)
        readPqopt(&settings);
    return settings;
}

} // namespace datalinks
