#include "JdbcUrl.h"

#include "FormSupport.h"
#include "SecurityMapping.h"
#include "ValueQuoting.h"

#include <QRegularExpression>

namespace datalinks {

namespace {

using namespace formdetail;

QString title() { return tr("JDBC URL"); }

// The drivers read parameter names as they stand, undecoded.
bool isPlainKey(QStringView key)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return plain.match(key.toString()).hasMatch();
}

// pgjdbc reads the URL's hosts, ports and database as its PGHOST, PGPORT and PGDBNAME
// properties, then the query's parameters over them: host, port and dbname in any case, or the
// properties' own names.
enum class PgjdbcAddressKey { None, Host, Port, Database };

PgjdbcAddressKey pgjdbcAddressKey(QStringView key)
{
    const QString translated = QStringLiteral("PG") + key.toString().toUpper();
    const auto is = [&](QStringView property) { return translated == property || key == property; };
    if (is(u"PGHOST"))
        return PgjdbcAddressKey::Host;
    if (is(u"PGPORT"))
        return PgjdbcAddressKey::Port;
    if (is(u"PGDBNAME"))
        return PgjdbcAddressKey::Database;
    return PgjdbcAddressKey::None;
}

// The query's host or port list in place of the URL's. pgjdbc pairs the lists one to one (a
// missing port is its default) and refuses a URL whose lists differ in length.
bool placePgjdbcHosts(const std::optional<QString> &hostList, const std::optional<QString> &portList,
                      QList<HostPort> *hosts, QString *error)
{
    QStringList names;
    QStringList ports;
    for (const HostPort &host : std::as_const(*hosts)) {
        names.append(host.host);
        ports.append(host.port);
    }
    // Without hosts in the URL, pgjdbc connects to one: its default.
    if (hosts->isEmpty())
        names = ports = QStringList{QString()};
    // pgjdbc splits both lists with Java's String.split, which drops empty entries at the end.
    const auto javaSplit = [](const QString &list) {
        QStringList items = list.split(u',');
        while (!items.isEmpty() && items.constLast().isEmpty())
            items.removeLast();
        return items;
    };
    if (hostList)
        names = javaSplit(*hostList);
    if (portList) {
        ports = javaSplit(*portList);
        for (const QString &port : std::as_const(ports)) {
            if (!isPortNumber(port)) {
                *error = portError();
                return false;
            }
        }
    }
    if (names.isEmpty()) {
        *error = tr("The PostgreSQL JDBC driver refuses a host list without a host.");
        return false;
    }
    if (names.size() != ports.size()) {
        *error = tr("There are %1 ports for %2 hosts.").arg(ports.size()).arg(names.size());
        return false;
    }
    hosts->clear();
    for (qsizetype i = 0; i < names.size(); ++i)
        hosts->append({names.at(i), ports.at(i)});
    if (hosts->size() == 1 && hosts->constFirst() == HostPort())
        hosts->clear();
    return true;
}

// pgjdbc's parameters: split at '&', each name as it stands (it decodes none: ssl%6Dode is not
// sslmode to it), each value percent-decoded with '+' a blank; a name without '=' has an empty
// value (a bare ssl is ssl=).
QuerySplit splitPgjdbcQuery(QStringView query, qsizetype offset)
{
    QuerySplit split;
    qsizetype start = 0;
    while (start <= query.size()) {
        qsizetype amp = query.indexOf(u'&', start);
        if (amp < 0)
            amp = query.size();
        const QStringView item = query.sliced(start, amp - start);
        const qsizetype eq = item.indexOf(u'=');
        if (eq == 0) {
            split.error = tr("A query parameter must have the form key=value.");
            split.errorPosition = offset + start;
            return split;
        }
        qsizetype bad = -1;
        const auto value = eq < 0 ? std::optional(QString()) : percentDecode(item.sliced(eq + 1), true, &bad);
        if (!value) {
            split.error = tr("A query parameter holds a broken percent-encoding.");
            split.errorPosition = offset + start;
            return split;
        }
        if (!item.isEmpty())
            split.pairs.append({(eq < 0 ? item : item.first(eq)).toString(), *value});
        start = amp + 1;
    }
    split.ok = true;
    return split;
}

// MariaDB Connector/J 2.7 parses its numeric and true/false options as it reads the URL, and
// refuses the URL when one does not parse: numbers by Java's Integer.parseInt, true/false as
// "true", "false", "1", "0" or nothing (true), in any case. Nothing, or why.
std::optional<QString> mariadbOptionFault(const QString &key, const QString &value)
{
    static const QStringList integers = {
        QStringLiteral("connectTimeout"),        QStringLiteral("socketTimeout"),
        QStringLiteral("tcpRcvBuf"),             QStringLiteral("tcpSndBuf"),
        QStringLiteral("prepStmtCacheSize"),     QStringLiteral("prepStmtCacheSqlLimit"),
        QStringLiteral("maxQuerySizeToLog"),     QStringLiteral("defaultFetchSize"),
        QStringLiteral("retriesAllDown"),        QStringLiteral("failoverLoopRetries"),
        QStringLiteral("validConnectionTimeout"), QStringLiteral("maxPoolSize"),
        QStringLiteral("minPoolSize"),           QStringLiteral("maxIdleTime")};
    static const QStringList booleans = {
        QStringLiteral("useSsl"),           QStringLiteral("useSSL"),
        QStringLiteral("trustServerCertificate"), QStringLiteral("disableSslHostnameVerification"),
        QStringLiteral("allowMultiQueries"), QStringLiteral("useCompression"),
        QStringLiteral("autoReconnect"),    QStringLiteral("useServerPrepStmts"),
        QStringLiteral("rewriteBatchedStatements"), QStringLiteral("tcpNoDelay"),
        QStringLiteral("tcpKeepAlive"),     QStringLiteral("allowLocalInfile"),
        QStringLiteral("useAffectedRows"),  QStringLiteral("pool")};
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (integers.contains(key) && !integer.match(value).hasMatch())
        return tr("MariaDB's JDBC driver refuses a URL whose %1 is not a whole number.").arg(key);
    static const QStringList truth = {QString(), QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("1"),
                                      QStringLiteral("0")};
    if (booleans.contains(key) && !truth.contains(value, Qt::CaseInsensitive))
        return tr("MariaDB's JDBC driver refuses a URL whose %1 is not true, false, 1 or 0.").arg(key);
    return std::nullopt;
}

// How MariaDB Connector/J 2.7 reads a host list: an empty entry before the last one fails, an
// empty port fails, and an IPv6 address in brackets without a port gets port 0. Nothing, or why.
std::optional<QString> mariadbHostFault(const UrlParts &parts, QStringView authority)
{
    if (parts.emptyPortAt >= 0)
        return tr("A ':' after the host must be followed by the port: MariaDB's JDBC driver refuses an empty one.");
    // It trims the list as a whole, and fails on one that was only blanks.
    const bool onlyBlanks = !authority.isEmpty() && authority.trimmed().isEmpty();
    for (qsizetype i = 0; i + 1 < parts.hosts.size() || (onlyBlanks && i == 0); ++i) {
        if (onlyBlanks || parts.hosts.at(i) == HostPort())
            return tr("MariaDB's JDBC driver refuses an empty host in its list.");
    }
    // "]" directly before a ',' or the end of the hosts: a bracketed address without its port.
    for (qsizetype at = authority.indexOf(u']'); at >= 0; at = authority.indexOf(u']', at + 1)) {
        if (at + 1 == authority.size() || authority[at + 1] == u',')
            return tr("MariaDB's JDBC driver takes an IPv6 address in brackets without a port as port 0: write its "
                      "port after it, as [address]:3306.");
    }
    return std::nullopt;
}

// A parameter given again replaces the earlier one, as both drivers keep their properties.
void setParameter(ConnectionSettings *settings, const Parameter &parameter)
{
    settings->parameters.removeIf([&](const Parameter &old) { return old.key == parameter.key; });
    settings->parameters.append(parameter);
}

// PostgreSQL's and MariaDB's drivers: //hosts/database?query. PostgreSQL's URL-decodes the
// database and the values ('+' is a blank); MariaDB Connector/J 2 takes them as they stand.
// MariaDB Connector/J's address=(host=…)(port=…)(type=…) entries, each with its own keys, in a
// comma-separated list that may mix them with host[:port]. The type (a server's role in
// replication) and other keys have no place in the settings and are named in *unmapped.
bool readMariadbAddresses(QStringView authority, QList<HostPort> *hosts, QStringList *unmapped, QString *error)
{
    static const QRegularExpression group(QStringLiteral("\\(([^=()]*)=([^()]*)\\)"));
    for (const QStringView entry : authority.split(u',')) {
        const QStringView trimmed = entry.trimmed();
        if (!trimmed.startsWith(u"address=")) {
            const qsizetype colon = trimmed.lastIndexOf(u':');
            hosts->append({(colon < 0 ? trimmed : trimmed.first(colon)).toString(),
                           colon < 0 ? QString() : trimmed.sliced(colon + 1).toString()});
        } else {
            HostPort host;
            for (auto it = group.globalMatch(trimmed.sliced(8)); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString key = m.captured(1).trimmed();
                if (key == u"host")
                    host.host = m.captured(2).trimmed();
                else if (key == u"port")
                    host.port = m.captured(2).trimmed();
                else if (!unmapped->contains(key))
                    unmapped->append(key);
            }
            hosts->append(host);
        }
        if (!hosts->constLast().port.isEmpty() && !isPortNumber(hosts->constLast().port)) {
            *error = portError();
            return false;
        }
    }
    return true;
}

FormResult readServerUrl(QStringView url, qsizetype urlOffset, DriverFamily family, Dialect dialect)
{
    const bool decode = family == DriverFamily::PostgreSQL;
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = family;
    QStringView rest = url;
    qsizetype offset = urlOffset;
    // MariaDB Connector/J's high-availability modes name how to use several servers; the servers
    // are read, the mode has no place in the settings and is named.
    if (family == DriverFamily::MariaDB) {
        for (const QStringView mode : {u"replication:", u"loadbalance:", u"sequential:", u"failover:", u"aurora:"}) {
            if (rest.startsWith(mode)) {
                settings.unmapped.append(mode.chopped(1).toString());
                rest = rest.sliced(mode.size());
                offset += mode.size();
                break;
            }
        }
    }
    QString query;
    qsizetype queryOffset = -1;
    if (rest.startsWith(u"//")) {
        const QStringView afterSlashes = rest.sliced(2);
        qsizetype authorityEnd = 0;
        while (authorityEnd < afterSlashes.size() && afterSlashes[authorityEnd] != u'/' && afterSlashes[authorityEnd] != u'?')
            ++authorityEnd;
        const QStringView authority = afterSlashes.first(authorityEnd);
        const bool addresses = family == DriverFamily::MariaDB && authority.contains(u"address=");
        QList<HostPort> addressHosts;
        if (addresses) {
            QString error;
            if (!readMariadbAddresses(authority, &addressHosts, &settings.unmapped, &error))
                return failure(error, offset + 2);
        }
        // With address=(…) entries the hosts are read above, and the split reads the rest alone.
        UrlSplit split = addresses
            ? splitUrl(QString(u'h' + afterSlashes.sliced(authorityEnd).toString()), offset + 1 + authorityEnd, false)
            : splitUrl(afterSlashes, offset + 2, false);
        if (!split.ok)
            return failure(split.error, split.errorPosition);
        if (addresses)
            split.parts.hosts = addressHosts;
        // MariaDB Connector/J trims its host list as a whole, not each name in it.
        if (family == DriverFamily::MariaDB && !split.parts.hosts.isEmpty()) {
            QString &first = split.parts.hosts.first().host;
            while (!first.isEmpty() && first.front().isSpace())
                first.remove(0, 1);
            QString &last = split.parts.hosts.last().host;
            if (split.parts.hosts.constLast().port.isEmpty()) {
                while (!last.isEmpty() && last.back().isSpace())
                    last.chop(1);
            }
        }
        // pgjdbc takes a port as a number, and there is none in an empty one; nor does it read a
        // database name with a '/'.
        if (decode && split.parts.emptyPortAt >= 0)
            return failure(tr("A ':' after the host must be followed by the port: the PostgreSQL JDBC driver refuses "
                              "an empty one."),
                           split.parts.emptyPortAt);
        if (decode && !split.parts.path)
            return failure(tr("The PostgreSQL JDBC driver needs a '/' after the hosts, before the database."),
                           offset + 2 + authorityEnd);
        if (decode && !authority.isEmpty() && authority.count(u',') == authority.size())
            return failure(tr("The PostgreSQL JDBC driver refuses a host list without a host."), offset + 2);
        if (decode && split.parts.path && split.parts.path->contains(u'/'))
            return failure(tr("The PostgreSQL JDBC driver refuses a database name with a '/': write it %2F."),
                           split.parts.pathOffset + split.parts.path->indexOf(u'/'));
        if (family == DriverFamily::MariaDB && !addresses) {
            if (const auto fault = mariadbHostFault(split.parts, authority))
                return failure(*fault, offset + 2);
        }
        if (split.parts.user || split.parts.password)
            return failure(tr("A JDBC URL takes the user and password as parameters (?user=...&password=...), not "
                              "before the host."),
                           offset + 2);
        settings.hosts = split.parts.hosts;
        // Both drivers split the hosts with Java's String.split, which drops empty entries at the
        // end of the list, and only there.
        while (!settings.hosts.isEmpty() && settings.hosts.constLast() == HostPort())
            settings.hosts.removeLast();
        if (split.parts.path) {
            qsizetype bad = -1;
            const auto database =
                decode ? percentDecode(*split.parts.path, true, &bad) : std::optional(*split.parts.path);
            if (!database)
                return failure(tr("The database name holds a broken percent-encoding."),
                               split.parts.pathOffset + bad);
            settings.database = *database;
        }
        query = split.parts.query.value_or(QString());
        queryOffset = split.parts.queryOffset;
    } else if (family == DriverFamily::PostgreSQL) {
        const qsizetype q = rest.indexOf(u'?');
        if (const qsizetype slash = (q < 0 ? rest : rest.first(q)).indexOf(u'/'); slash >= 0)
            return failure(tr("The PostgreSQL JDBC driver refuses a database name with a '/': write it %2F."),
                           offset + slash);
        qsizetype bad = -1;
        const auto database = percentDecode(q < 0 ? rest : rest.first(q), true, &bad);
        if (!database)
            return failure(tr("The database name holds a broken percent-encoding."), offset + bad);
        settings.database = *database;
        if (q >= 0) {
            query = rest.sliced(q + 1).toString();
            queryOffset = offset + q + 1;
        }
    } else {
        return failure(tr("This JDBC URL needs // and a host after its prefix."), offset);
    }
    QuerySplit pairs;
    if (decode) {
        pairs = splitPgjdbcQuery(query, queryOffset);
        if (!pairs.ok)
            return failure(pairs.error, pairs.errorPosition);
    } else {
        pairs.ok = true;
        for (const QString &item : query.split(u'&', Qt::SkipEmptyParts)) {
            const qsizetype eq = item.indexOf(u'=');
            pairs.pairs.append({eq < 0 ? item : item.first(eq), eq < 0 ? QString() : item.sliced(eq + 1)});
        }
    }
    std::optional<QString> hostList;
    std::optional<QString> portList;
    for (const QueryPair &pair : pairs.pairs) {
        const PgjdbcAddressKey addressKey =
            family == DriverFamily::PostgreSQL ? pgjdbcAddressKey(pair.key) : PgjdbcAddressKey::None;
        if (addressKey == PgjdbcAddressKey::Host)
            hostList = pair.value;
        else if (addressKey == PgjdbcAddressKey::Port)
            portList = pair.value;
        else if (addressKey == PgjdbcAddressKey::Database)
            settings.database = pair.value;
        else if (pair.key == u"user")
            settings.user = pair.value;
        else if (pair.key == u"password")
            settings.password = pair.value;
        else if (const auto fault = family == DriverFamily::MariaDB ? mariadbOptionFault(pair.key, pair.value)
                                                                     : std::nullopt)
            return failure(*fault, queryOffset);
        else
            setParameter(&settings, readParameter(dialect, vocabulary::jdbc, pair.key, pair.value));
    }
    if (hostList || portList) {
        QString error;
        if (!placePgjdbcHosts(hostList, portList, &settings.hosts, &error))
            return failure(error, queryOffset);
    }
    readSecurity(dialect, vocabulary::jdbc, &settings);
    result.ok = true;
    return result;
}

// MySQL Connector/J's URL, by its documentation ("Connection URL Syntax"): every part is
// percent-decoded; user:password@ may stand before the hosts; the hosts are host[:port],
// [IPv6][:port], address=(host=…)(port=…) or (host=…,port=…), or a list of them, in brackets
// when credentials stand before it. Debian has no Connector/J to check this against.

// Connector/J's older TLS switches, as its documentation maps them to sslMode when sslMode is not
// given: useSSL=false is DISABLED; otherwise verifyServerCertificate=true is VERIFY_CA,
// requireSSL=true is REQUIRED, and useSSL alone PREFERRED. Values other than true and false
// are left as written.
void withMysqlSslMode(ConnectionSettings *settings)
{
    QList<Parameter> &parameters = settings->parameters;
    const auto find = [&parameters](QStringView key) {
        return std::find_if(parameters.begin(), parameters.end(), [key](const Parameter &p) { return p.key == key; });
    };
    if (find(u"sslMode") != parameters.end())
        return;
    std::optional<bool> use, require, verify;
    for (auto [key, flag] : {std::pair{u"useSSL", &use}, std::pair{u"requireSSL", &require},
                             std::pair{u"verifyServerCertificate", &verify}}) {
        const auto it = find(key);
        if (it == parameters.end())
            continue;
        if (sameKey(it->value, u"true"))
            *flag = true;
        else if (sameKey(it->value, u"false"))
            *flag = false;
        else
            return;
    }
    if (!use && !require && !verify)
        return;
    const QString mode = use == false ? QStringLiteral("DISABLED")
        : verify == true              ? QStringLiteral("VERIFY_CA")
        : require == true             ? QStringLiteral("REQUIRED")
                                      : QStringLiteral("PREFERRED");
    parameters.removeIf([](const Parameter &p) {
        return p.key == u"useSSL" || p.key == u"requireSSL" || p.key == u"verifyServerCertificate";
    });
    parameters.append({QStringLiteral("sslMode"), mode, vocabulary::jdbc.toString()});
}

FormResult readMysqlConnectorJUrl(QStringView rest, qsizetype offset)
{
    if (!rest.startsWith(u"//"))
        return failure(tr("MySQL's JDBC URL is read in its plain form, jdbc:mysql://hosts/database?properties."),
                       offset);
    rest = rest.sliced(2);
    offset += 2;
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = DriverFamily::MariaDB;
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?')
        ++end;
    QStringView authority = rest.first(end);
    qsizetype hostsAt = 0;
    bool credentials = false;
    if (const qsizetype at = authority.indexOf(u'@'); at >= 0) {
        if (authority.indexOf(u'@', at + 1) >= 0)
            return failure(tr("User names given per host cannot be carried; give one before all the hosts."),
                           offset + authority.indexOf(u'@', at + 1));
        if (const auto error = readUserInfo(authority.first(at), offset, &settings))
            return failure(error->first, error->second);
        credentials = true;
        hostsAt = at + 1;
    }
    const MysqlHosts hosts = readMysqlHosts(authority.sliced(hostsAt), offset + hostsAt, MysqlHostSyntax::ConnectorJ);
    if (!hosts.error.isEmpty())
        return failure(hosts.error, hosts.errorAt);
    settings.hosts = hosts.hosts;
    qsizetype queryAt = rest.indexOf(u'?', end);
    if (end < rest.size() && rest[end] == u'/') {
        const qsizetype pathEnd = queryAt < 0 ? rest.size() : queryAt;
        qsizetype bad = -1;
        const auto database = percentDecode(rest.sliced(end + 1, pathEnd - end - 1), false, &bad);
        if (!database)
            return failure(tr("The database name holds a broken percent-encoding."), offset + end + 1 + bad);
        settings.database = *database;
    }
    if (queryAt >= 0) {
        const QuerySplit pairs = splitQuery(rest.sliced(queryAt + 1), offset + queryAt + 1, false);
        if (!pairs.ok)
            return failure(pairs.error, pairs.errorPosition);
        for (const QueryPair &pair : pairs.pairs) {
            const bool login = pair.key == u"user" || pair.key == u"password";
            if (login && credentials)
                return failure(tr("The user is named both before the hosts and in the query; only one can be "
                                  "carried."),
                               offset + queryAt + 1);
            if (pair.key == u"user")
                settings.user = pair.value;
            else if (pair.key == u"password")
                settings.password = pair.value;
            else
                settings.parameters.append(readParameter(Dialect::JdbcMysql, vocabulary::jdbc, pair.key, pair.value));
        }
    }
    withMysqlSslMode(&settings);
    readSecurity(Dialect::JdbcMysql, vocabulary::jdbc, &settings);
    result.ok = true;
    return result;
}

// SQL Server's property list: key=value;… with values in braces when they need it, '}}' for '}'.
FormResult readSqlServerUrl(QStringView rest, qsizetype offset)
{
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = DriverFamily::FreeTDS;
    qsizetype pos = rest.indexOf(u';');
    const QStringView server = pos < 0 ? rest : rest.first(pos);
    if (server.startsWith(u'['))
        return failure(tr("SQL Server's JDBC driver reads no [address] in its URL; an IPv6 address goes in "
                          "serverName=…."),
                       offset);
    // The driver's grammar (Microsoft's "Building the connection URL"):
    // jdbc:sqlserver://[serverName[\instanceName][:portNumber]][;property=value...]. The instance
    // is kept apart while the properties are read: a later instanceName= takes its place, and an
    // instance in a serverName= property (server\instance) counts over both, as the driver splits
    // that property when it connects. A host of our own model holds it as server\instance, as
    // ODBC's Server= and SQLAlchemy's host do.
    std::optional<QString> instance;
    if (!server.isEmpty()) {
        HostPort host;
        const qsizetype colon = server.lastIndexOf(u':');
        host.host = (colon < 0 ? server : server.first(colon)).toString();
        if (colon >= 0) {
            host.port = server.sliced(colon + 1).toString();
            if (!isPortNumber(host.port))
                return failure(portError(), offset + colon + 1);
        }
        if (const qsizetype backslash = host.host.indexOf(u'\\'); backslash >= 0) {
            instance = host.host.sliced(backslash + 1);
            host.host.truncate(backslash);
        }
        settings.hosts.append(host);
    }
    const auto setHost = [&settings](const QString &value, bool port) {
        if (settings.hosts.isEmpty())
            settings.hosts.append(HostPort());
        (port ? settings.hosts[0].port : settings.hosts[0].host) = value;
    };
    while (pos >= 0 && pos < rest.size()) {
        ++pos; // the ';'
        while (pos < rest.size() && rest[pos].isSpace())
            ++pos;
        if (pos >= rest.size())
            break;
        const qsizetype keyStart = pos;
        const qsizetype eq = rest.indexOf(u'=', pos);
        if (eq < 0)
            return failure(tr("Each property must have the form key=value."), offset + keyStart);
        const QString key = rest.sliced(keyStart, eq - keyStart).trimmed().toString();
        if (key.isEmpty() || key.contains(u';'))
            return failure(tr("Each property must have the form key=value."), offset + keyStart);
        pos = eq + 1;
        QString value;
        if (pos < rest.size() && rest[pos] == u'{') {
            const qsizetype open = pos++;
            bool closed = false;
            while (pos < rest.size()) {
                if (rest[pos] == u'}') {
                    if (pos + 1 < rest.size() && rest[pos + 1] == u'}') {
                        value += u'}';
                        pos += 2;
                        continue;
                    }
                    closed = true;
                    ++pos;
                    break;
                }
                value += rest[pos++];
            }
            if (!closed)
                return failure(tr("A value in braces has no closing brace."), offset + open);
            if (pos < rest.size() && rest[pos] != u';')
                return failure(tr("A value in braces must be followed by ';'."), offset + pos);
        } else {
            // The driver trims a value that is not in braces.
            const qsizetype end = rest.indexOf(u';', pos);
            value = (end < 0 ? rest.sliced(pos) : rest.sliced(pos, end - pos)).trimmed().toString();
            pos = end < 0 ? rest.size() : end;
        }
        if (sameKey(key, u"databaseName") || sameKey(key, u"database"))
            settings.database = value;
        else if (sameKey(key, u"user") || sameKey(key, u"userName"))
            settings.user = value;
        else if (sameKey(key, u"password"))
            settings.password = value;
        else if (sameKey(key, u"serverName"))
            setHost(value, false);
        else if (sameKey(key, u"instanceName"))
            instance = value;
        else if (sameKey(key, u"portNumber") || sameKey(key, u"port")) {
            if (!isPortNumber(value))
                return failure(portError(), offset + keyStart);
            setHost(value, true);
        }
        else
            settings.parameters.append(readParameter(Dialect::JdbcSqlServer, vocabulary::jdbc, key, value));
    }
    if (instance && !instance->isEmpty()) {
        const QString server = settings.hosts.isEmpty() ? QString() : settings.hosts.constFirst().host;
        if (!server.contains(u'\\'))
            setHost(server + u'\\' + *instance, false);
    }
    // serverName=host\ names no instance, as the URL's host\ does.
    if (!settings.hosts.isEmpty() && settings.hosts.constFirst().host.endsWith(u'\\')
        && settings.hosts.constFirst().host.indexOf(u'\\') == settings.hosts.constFirst().host.size() - 1)
        settings.hosts.first().host.chop(1);
    // An empty serverName names no server, as a URL without one does: the driver's default.
    if (settings.hosts.size() == 1 && settings.hosts[0].host.isEmpty() && settings.hosts[0].port.isEmpty())
        settings.hosts.clear();
    readSecurity(Dialect::JdbcSqlServer, vocabulary::jdbc, &settings);
    result.ok = true;
    return result;
}

struct Prefix
{
    QStringView text;
    DriverFamily family;
};
constexpr Prefix prefixes[] = {
    {u"jdbc:postgresql:", DriverFamily::PostgreSQL}, {u"jdbc:mariadb:", DriverFamily::MariaDB},
    {u"jdbc:mysql:", DriverFamily::MariaDB},         {u"jdbc:sqlserver:", DriverFamily::FreeTDS},
    {u"jdbc:sqlite:", DriverFamily::SQLite},
};

QString sqlServerValue(QStringView value)
{
    const bool plain = !value.isEmpty() && !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}')
        && !value.contains(u'=') && !value.front().isSpace() && !value.back().isSpace();
    if (plain)
        return value.toString();
    QString out;
    appendEnclosed(out, value, u'{', u'}');
    return out;
}

FormText writeServerUrl(const ConnectionSettings &settings, const WriteOptions &options, QStringView scheme,
                        Dialect dialect)
{
    FormText out;
    // MariaDB Connector/J 2 decodes nothing: values go as they stand, and those it would cut
    // short are named instead.
    const bool encode = settings.family == DriverFamily::PostgreSQL;
    QList<HostPort> hosts;
    for (qsizetype i = 0; i < settings.hosts.size(); ++i) {
        const QString &host = settings.hosts.at(i).host;
        // The drivers take host names as they stand: nothing in them may need encoding.
        if (!isIpv6Literal(host) && percentEncode(host) != host)
            out.leftOut.append({tr("Host %1").arg(i + 1),
                                tr("%1 can only name a host by its name or address, not a socket folder or a "
                                   "name with other characters.")
                                    .arg(title())});
        else
            hosts.append(settings.hosts.at(i));
        // MariaDB Connector/J 2.7 takes an address in brackets without a port as port 0, so the
        // port it means is written out.
        if (!encode && isIpv6Literal(host) && hosts.constLast().port.isEmpty())
            hosts.last().port = QStringLiteral("3306");
    }
    QString text = scheme.toString();
    if (hosts.isEmpty() && encode)
        text += percentEncode(settings.database); // jdbc:postgresql:database, the driver's own default host
    else if (encode)
        text += QStringLiteral("//") + urlHostList(hosts) + u'/' + percentEncode(settings.database);
    else if (settings.database.contains(u'?')) {
        out.leftOut.append({tr("Database"), tr("MariaDB's JDBC driver ends the database name at '?'.")});
        return out;
    } else
        text += QStringLiteral("//") + urlHostList(hosts) + u'/' + settings.database;

    QList<WrittenPair> query;
    if (!settings.user.isEmpty())
        query.append({QStringLiteral("user"), settings.user});
    if (options.includePassword && settings.password)
        query.append({QStringLiteral("password"), *settings.password});
    query += writableParameters(settings, dialect, vocabulary::jdbc, title(), options, &out, isPlainKey);
    if (!encode) {
        // A number or true/false option the driver cannot parse would make it refuse the URL.
        const auto unparsed = std::stable_partition(query.begin(), query.end(), [](const WrittenPair &pair) {
            return !mariadbOptionFault(pair.key, pair.value);
        });
        for (auto it = unparsed; it != query.end(); ++it)
            out.leftOut.append({it->key, *mariadbOptionFault(it->key, it->value),
                                dropWeakensSecurity(dialect, it->key, it->value)});
        query.erase(unparsed, query.end());
        const auto cut = std::stable_partition(query.begin(), query.end(),
                                               [](const WrittenPair &pair) { return !pair.value.contains(u'&'); });
        for (auto it = cut; it != query.end(); ++it)
            out.leftOut.append({it->key, tr("MariaDB's JDBC driver ends a value at '&'."),
                                dropWeakensSecurity(dialect, it->key, it->value)});
        query.erase(cut, query.end());
        // A blank at the very end of the URL would go when it is pasted.
        const bool endsInBlank = query.isEmpty() ? !settings.database.isEmpty() && settings.database.back().isSpace()
                                                 : !query.back().value.isEmpty() && query.back().value.back().isSpace();
        if (endsInBlank) {
            out.leftOut.append({query.isEmpty() ? tr("Database") : query.back().key,
                                tr("A value at the end of a URL would lose its trailing blanks when pasted.")});
            return out;
        }
    }
    QStringList items;
    for (const WrittenPair &pair : query)
        items.append(pair.key + u'=' + (encode ? percentEncode(pair.value) : pair.value));
    if (!items.isEmpty())
        text += u'?' + items.join(u'&');
    out.text = text;
    return out;
}

FormText writeSqlServerUrl(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    omitExtraHosts(settings, title(), &out.leftOut);
    QString text = QStringLiteral("jdbc:sqlserver://");
    QStringList properties;
    if (!settings.hosts.isEmpty()) {
        const HostPort &host = settings.hosts.constFirst();
        // The server part ends at ':' or ';': a name that holds either goes in serverName, and so
        // does one with blanks around it, which a pasted URL's end would lose.
        const bool outerBlanks = !host.host.isEmpty() && (host.host.front().isSpace() || host.host.back().isSpace());
        if (host.host.contains(u';') || host.host.contains(u'=') || host.host.contains(u':') || outerBlanks) {
            properties.append(QStringLiteral("serverName=") + sqlServerValue(host.host));
            if (!host.port.isEmpty())
                properties.append(QStringLiteral("portNumber=") + host.port);
        } else {
            text += host.port.isEmpty() ? host.host : host.host + u':' + host.port;
        }
    }
    if (!settings.database.isEmpty())
        properties.append(QStringLiteral("databaseName=") + sqlServerValue(settings.database));
    if (!settings.user.isEmpty())
        properties.append(QStringLiteral("user=") + sqlServerValue(settings.user));
    if (options.includePassword && settings.password)
        properties.append(QStringLiteral("password=") + sqlServerValue(*settings.password));
    const auto keyAllowed = [](QStringView key) { return isPlainKey(key); };
    for (const WrittenPair &pair :
         writableParameters(settings, Dialect::JdbcSqlServer, vocabulary::jdbc, title(), options, &out, keyAllowed))
        properties.append(pair.key + u'=' + sqlServerValue(pair.value));
    for (const QString &property : properties)
        text += u';' + property;
    out.text = text;
    return out;
}

// sqlite-jdbc (xerial) reads its settings from the URL after the file name:
// jdbc:sqlite:file?foreign_keys=true&journal_mode=WAL, as its SQLiteConnection's
// extractPragmasFromFilename does: the file name ends at the first '?'; the rest is split at '&',
// each item trimmed and split at '=' (a value ends at the next '='); a key among SQLiteConfig's
// pragma names (in any case) is a setting, the last one given counting, and one without a value
// fails the connection; any other item stays part of the file name. Nothing is percent-decoded.
// These are the names of SQLiteConfig.Pragma in Debian 12's sqlite-jdbc, 3.40.1.
constexpr QStringView sqlitePragmas[] = {
    u"open_mode", u"shared_cache", u"enable_load_extension", u"cache_size", u"mmap_size", u"case_sensitive_like",
    u"count_changes", u"default_cache_size", u"defer_foreign_keys", u"empty_result_callback", u"encoding",
    u"foreign_keys", u"full_column_names", u"fullsync", u"incremental_vacuum", u"journal_mode",
    u"journal_size_limit", u"legacy_file_format", u"locking_mode", u"page_size",
    u"max_page_count", u"read_uncommitted", u"recursive_triggers", u"reverse_unordered_selects",
    u"secure_delete", u"short_column_names", u"synchronous", u"temp_store", u"temp_store_directory",
    u"user_version", u"application_id", u"limit_length", u"limit_sql_length", u"limit_column",
    u"limit_expr_depth", u"limit_compound_select", u"limit_vdbe_op", u"limit_function_arg", u"limit_attached",
    u"limit_like_pattern_length", u"limit_variable_number", u"limit_trigger_depth", u"limit_worker_threads",
    u"limit_page_count", u"transaction_mode", u"date_precision", u"date_class", u"date_string_format",
    u"busy_timeout", u"hexkey_mode", u"password", u"jdbc.explicit_readonly",
};

bool isSqlitePragma(QStringView key)
{
    return std::any_of(std::begin(sqlitePragmas), std::end(sqlitePragmas),
                       [key](QStringView pragma) { return pragma == key; });
}

// Java's String.trim(): every character up to U+0020 at either end.
QStringView javaTrimmed(QStringView text)
{
    while (!text.isEmpty() && text.front() <= u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() <= u' ')
        text.chop(1);
    return text;
}

FormResult readSqliteUrl(QStringView rest, qsizetype offset)
{
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = DriverFamily::SQLite;
    const qsizetype question = rest.indexOf(u'?');
    if (question < 0) {
        settings.database = rest.toString();
        result.ok = true;
        return result;
    }
    QString database = rest.first(question).toString();
    QStringList otherItems;
    QList<Parameter> pragmas;
    qsizetype start = question + 1;
    const QList<QStringView> items = rest.sliced(start).split(u'&');
    for (const QStringView raw : items) {
        const QStringView item = javaTrimmed(raw);
        if (item.isEmpty()) {
            start += raw.size() + 1;
            continue;
        }
        QList<QStringView> parts = item.split(u'=');
        while (!parts.isEmpty() && parts.back().isEmpty()) // String.split drops trailing empty parts
            parts.removeLast();
        if (parts.isEmpty()) // nothing but '=': the driver fails on it
            return failure(tr("A setting of the SQLite JDBC driver has no name."), offset + start);
        const QString key = javaTrimmed(parts.constFirst()).toString().toLower();
        if (!isSqlitePragma(key)) {
            otherItems.append(item.toString());
        } else if (parts.size() == 1) {
            return failure(tr("The SQLite JDBC driver needs a value for its setting %1.").arg(key), offset + start);
        } else if (const QStringView value = javaTrimmed(parts.at(1)); !value.isEmpty()) {
            pragmas.removeIf([&key](const Parameter &p) { return p.key == key; });
            pragmas.append({key, value.toString(), vocabulary::jdbc.toString()});
        }
        start += raw.size() + 1;
    }
    // The driver walks the items from the last, so those it keeps in the name come in reverse.
    std::reverse(otherItems.begin(), otherItems.end());
    if (!otherItems.isEmpty())
        database += u'?' + otherItems.join(u'&');
    settings.database = database;
    settings.parameters = pragmas;
    result.ok = true;
    return result;
}

FormText writeSqliteUrl(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    if (options.includePassword && settings.password)
        out.leftOut.append({tr("Password"), tr("The SQLite JDBC driver takes no password.")});
    QStringList items;
    for (const WrittenPair &pair :
         writableParameters(settings, Dialect::None, vocabulary::jdbc, title(), options, &out, isSqlitePragma)) {
        // The driver cuts a value at '&' or '=', trims it, and refuses an empty one.
        const bool readsBack = !pair.value.contains(u'&') && !pair.value.contains(u'=')
            && javaTrimmed(pair.value).size() == pair.value.size() && !pair.value.isEmpty();
        if (readsBack)
            items.append(pair.key + u'=' + pair.value);
        else
            out.leftOut.append({pair.key, tr("The SQLite JDBC driver cannot read this value from a URL: it ends a "
                                             "value at '&' or '=', trims its blanks and refuses an empty one.")});
    }
    // The path is the rest of the URL as it stands: blanks at its end would go with the pasted text.
    if (!settings.database.isEmpty() && settings.database.back().isSpace()) {
        out.leftOut.append({tr("Database"), tr("A file name that ends in a blank would lose it at the end of a URL.")});
        return out;
    }
    // sqlite-jdbc takes the rest of the URL as the file name only up to its first '?', where its
    // own settings begin, and opens a name that starts with "file:" as an SQLite URI and one that
    // starts with ":resource:" from the class path: such a name would open, and create, another
    // file. It decodes no escape that could spell them, so the name is refused.
    if (settings.database.contains(u'?')) {
        out.leftOut.append({tr("Database"), tr("The SQLite JDBC driver reads settings after a '?' in the file name, "
                                               "so it would open another file.")});
        return out;
    }
    if (settings.database.startsWith(u"file:") || settings.database.startsWith(u":resource:")) {
        out.leftOut.append({tr("Database"), tr("The SQLite JDBC driver reads a file name that starts with \"file:\" "
                                               "or \":resource:\" as a URI or a resource, so it would open another "
                                               "file.")});
        return out;
    }
    out.text = QStringLiteral("jdbc:sqlite:") + settings.database;
    if (!items.isEmpty())
        out.text += u'?' + items.join(u'&');
    return out;
}

} // namespace

FormResult readJdbcUrl(QStringView text)
{
    const auto [trimmed, lead] = trimmedText(text);
    for (const Prefix &prefix : prefixes) {
        if (!trimmed.startsWith(prefix.text, Qt::CaseInsensitive))
            continue;
        const QStringView rest = trimmed.sliced(prefix.text.size());
        const qsizetype offset = lead + prefix.text.size();
        switch (prefix.family) {
        case DriverFamily::PostgreSQL:
            return readServerUrl(rest, offset, prefix.family, Dialect::JdbcPostgres);
        case DriverFamily::MariaDB:
            if (prefix.text == u"jdbc:mysql:")
                return readMysqlConnectorJUrl(rest, offset);
            return readServerUrl(rest, offset, prefix.family, Dialect::JdbcMariaDb);
        case DriverFamily::FreeTDS:
            if (!rest.startsWith(u"//"))
                return failure(tr("A SQL Server JDBC URL starts with jdbc:sqlserver://."), offset);
            return readSqlServerUrl(rest.sliced(2), offset + 2);
        case DriverFamily::SQLite:
            return readSqliteUrl(rest, offset);
        case DriverFamily::Generic:
            break;
        }
    }
    return failure(tr("This is not a JDBC URL for PostgreSQL, MariaDB, MySQL, SQL Server or SQLite."), lead);
}

FormText writeMysqlConnectorJUrl(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    const QString title = tr("JDBC URL (MySQL Connector/J)");
    if (settings.family != DriverFamily::MariaDB) {
        out.leftOut.append({databaseName(settings.family), tr("%1 is for MariaDB and MySQL only.").arg(title)});
        return out;
    }
    // MySQL Connector/J's documented syntax ("Connection URL Syntax"): every part percent-decoded,
    // so every part is percent-encoded; user:password@ before the hosts; a list of hosts
    // host[:port],...; an IPv6 address in brackets.
    QList<HostPort> hosts;
    for (qsizetype i = 0; i < settings.hosts.size(); ++i) {
        const HostPort &host = settings.hosts.at(i);
        // Connector/J reaches a server over TCP only, unless a socket factory is configured.
        if (host.host.startsWith(u'/'))
            out.leftOut.append({tr("Host %1").arg(i + 1),
                                tr("%1 connects over TCP only, not through a socket file.").arg(title)});
        else
            hosts.append(host);
    }
    QString text = QStringLiteral("jdbc:mysql://");
    text += urlUserInfo(settings.user, options.includePassword ? settings.password : std::nullopt);
    QStringList items;
    for (const HostPort &host : hosts)
        items << urlHost(host, ZoneSign::Encoded) + (host.port.isEmpty() ? QString() : u':' + host.port);
    text += items.join(u',') + u'/' + percentEncode(settings.database);
    // MariaDB Connector/J's own options mean other things to MySQL's driver, or nothing: only the
    // settings both name are carried, under MySQL's names.
    const auto noOwnKeys = [](QStringView) { return false; };
    text += urlQuery({}, writableParameters(settings, Dialect::JdbcMysql, vocabulary::jdbc, title, options, &out,
                                            noOwnKeys));
    out.text = text;
    return out;
}

FormText writeJdbcUrl(const ConnectionSettings &settings, const WriteOptions &options)
{
    switch (settings.family) {
    case DriverFamily::PostgreSQL:
        return writeServerUrl(settings, options, u"jdbc:postgresql:", Dialect::JdbcPostgres);
    case DriverFamily::MariaDB:
        return writeServerUrl(settings, options, u"jdbc:mariadb:", Dialect::JdbcMariaDb);
    case DriverFamily::FreeTDS:
        return writeSqlServerUrl(settings, options);
    case DriverFamily::SQLite:
        return writeSqliteUrl(settings, options);
    case DriverFamily::Generic:
        break;
    }
    FormText out;
    out.leftOut.append({databaseName(settings.family), tr("A JDBC URL needs to know which database it is for.")});
    return out;
}

} // namespace datalinks
