#include "SqlAlchemyUrl.h"

#include "DriverKeywords.h"
#include "FormSupport.h"
#include "LibpqKeywords.h"
#include "OdbcForm.h"
#include "OdbcMapping.h"
#include "SecurityMapping.h"

#include <QRegularExpression>

namespace datalinks {

namespace {

using namespace formdetail;

QString title() { return tr("SQLAlchemy URL"); }

struct DialectName
{
    QStringView name;
    DriverFamily family;
};
constexpr DialectName dialects[] = {
    {u"postgresql", DriverFamily::PostgreSQL}, {u"postgres", DriverFamily::PostgreSQL},
    {u"mysql", DriverFamily::MariaDB},         {u"mariadb", DriverFamily::MariaDB},
    {u"mssql", DriverFamily::FreeTDS},         {u"sqlite", DriverFamily::SQLite},
};

// SQLite's name for a database that lives in memory, as every SQLite form spells it.
constexpr QStringView memoryDatabase()
{
    return u":memory:";
}

// A host that make_url takes as it stands: no character it would end the host at, nothing to decode.
bool isPlainHost(const QString &host)
{
    return !host.isEmpty() && (isIpv6Literal(host) || percentEncode(host) == host);
}

// make_url keeps the database as written, so blanks at its end would be trimmed with the pasted text.
bool endsInBlank(const QString &text)
{
    return !text.isEmpty() && text.back().isSpace();
}

// What a URL's query says of where to connect. SQLAlchemy's dialects hand the query to their
// database library after the URL's own host and port, so these take their place.
struct QueryAddress
{
    // Each host= in order: psycopg2's dialect reads a repeated one as a list of host:port.
    QStringList hosts;
    std::optional<QString> port;
};

// psycopg2 passes host and port to libpq as its keywords; a repeated host= becomes libpq's host
// and port lists, and the dialect refuses it beside a port given apart.
bool applyPostgresAddress(const HostPort &authority, const QueryAddress &query, ConnectionSettings *settings,
                          QString *error)
{
    QList<LibpqPair> pairs = libpqAuthorityPairs({authority});
    if (query.hosts.size() > 1) {
        if (query.port || !authority.port.isEmpty()) {
            *error = tr("SQLAlchemy cannot take hosts written as host:port in the query beside a port given apart.");
            return false;
        }
        QStringList names;
        QStringList ports;
        for (const QString &token : query.hosts) {
            const qsizetype colon = token.indexOf(u':');
            names.append(colon < 0 ? token : token.first(colon));
            ports.append(colon < 0 ? QString() : token.sliced(colon + 1));
        }
        pairs.append({QStringLiteral("host"), names.join(u',')});
        pairs.append({QStringLiteral("port"), ports.join(u',')});
    } else if (query.hosts.size() == 1) {
        pairs.append({QStringLiteral("host"), query.hosts.constFirst()});
    }
    if (query.port)
        pairs.append({QStringLiteral("port"), *query.port});
    return applyLibpqPairs(pairs, settings, error);
}

// Several hosts for psycopg2, in the query, as SQLAlchemy 1.4.40 and later document them: a
// repeated host=name[:port], which the dialect joins into libpq's host and port lists. A host
// with a ':' of its own (IPv6) would be split there, so then both lists are written whole, the
// form the dialect documents beside it (host=h1,h2&port=p1,p2); so are a default host without a
// port, and a single host left, which the dialect would not take for a list. Either needs the URL
// itself to name no port. libpq splits its lists at ',', so a host holding one cannot be written.
QStringList postgresHostQuery(const QList<HostPort> &hosts, QList<Omission> *leftOut)
{
    QList<HostPort> written;
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        if (hosts.at(i).host.contains(u','))
            leftOut->append({tr("Host %1").arg(i + 1),
                             tr("%1 hands its hosts to libpq as a list separated by ',', so a host name "
                                "cannot contain one.")
                                 .arg(title())});
        else
            written.append(hosts.at(i));
    }
    // make_url drops a query parameter without a value, so a host= for the default host would go.
    const bool needsLists = written.size() < 2 || std::any_of(written.begin(), written.end(), [](const HostPort &host) {
        return host.host.contains(u':') || (host.host.isEmpty() && host.port.isEmpty());
    });
    QStringList items;
    if (needsLists) {
        QStringList names;
        QStringList ports;
        for (const HostPort &host : std::as_const(written)) {
            names.append(host.host);
            ports.append(host.port);
        }
        if (const QString list = names.join(u','); !list.isEmpty())
            items.append(QStringLiteral("host=") + percentEncode(list));
        if (std::any_of(ports.begin(), ports.end(), [](const QString &port) { return !port.isEmpty(); }))
            items.append(QStringLiteral("port=") + percentEncode(ports.join(u',')));
        return items;
    }
    for (const HostPort &host : std::as_const(written))
        items.append(QStringLiteral("host=")
                     + percentEncode(host.port.isEmpty() ? host.host : host.host + u':' + host.port));
    return items;
}

// The MySQL and SQL Server dialects pass one host and one port as their library's arguments.
bool applyAddress(const HostPort &authority, const QueryAddress &query, ConnectionSettings *settings,
                  QString *error)
{
    if (query.hosts.size() > 1) {
        *error = tr("A SQLAlchemy URL for %1 names one host only.").arg(databaseName(settings->family));
        return false;
    }
    HostPort host = authority;
    if (!query.hosts.isEmpty())
        host.host = query.hosts.constFirst();
    if (query.port) {
        if (!query.port->isEmpty() && !isPortNumber(*query.port)) {
            *error = portError();
            return false;
        }
        host.port = *query.port;
    }
    if (host != HostPort())
        settings->hosts = {host};
    return true;
}

// pyodbc connects without a data source only through a driver, and what we write names one: a
// URL that names none is read as naming the one we would write, so that it reads back the same.
void withPyodbcDriver(ConnectionSettings *settings)
{
    if (settings->family == DriverFamily::FreeTDS && settings->driver.isEmpty() && settings->dataSource.isEmpty()
        && settings->fileDataSource.isEmpty())
        settings->driver = defaultDriverName(DriverFamily::FreeTDS);
}

// pyodbc's connector decodes odbc_connect once more (Python's unquote_plus) after make_url has:
// '+' is a blank, %XX a byte, and a '%' that starts no escape stays as it is.
QString unquotePlus(const QString &text)
{
    const auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < in.size() && hex(in[i + 1]) >= 0 && hex(in[i + 2]) >= 0) {
            out += char(hex(in[i + 1]) * 16 + hex(in[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return QString::fromUtf8(out);
}

// pyodbc takes a URL with a host and no database as naming an ODBC data source by that host
// (create_connect_args: dsn=host), with the port, if any, handed on as Port.
void asDataSource(ConnectionSettings *settings)
{
    if (settings->family != DriverFamily::FreeTDS || !settings->database.isEmpty() || settings->hosts.isEmpty()
        || settings->hosts.constFirst().host.isEmpty())
        return;
    settings->dataSource = settings->hosts.constFirst().host;
    settings->hosts.first().host.clear();
    if (settings->hosts.constFirst().port.isEmpty())
        settings->hosts.clear();
}

// pyodbc's connector writes a port after the server, Server=server\instance,port, and FreeTDS
// reads everything after the '\' as the instance's name: the port is no port there.
void asFreeTdsInstance(ConnectionSettings *settings)
{
    if (settings->family != DriverFamily::FreeTDS || settings->hosts.isEmpty())
        return;
    HostPort &host = settings->hosts.first();
    if (host.host.contains(u'\\') && !host.port.isEmpty()) {
        host.host += u',' + host.port;
        host.port.clear();
    }
}

// What pyodbc's connector can say only through odbc_connect: a server without a database (which
// it would take for a data source), a data source beside a server or a database, a file data
// source, and for FreeTDS the TLS and log-on settings, which only its own keywords can say.
bool needsOdbcConnect(const ConnectionSettings &settings)
{
    const bool serverNamed = !settings.hosts.isEmpty() && !settings.hosts.constFirst().host.isEmpty();
    const bool freeTds = settings.driver.isEmpty() || sameKey(settings.driver, defaultDriverName(DriverFamily::FreeTDS));
    if (!settings.fileDataSource.isEmpty() || (freeTds && settings.security != SecuritySettings()))
        return true;
    // A named instance (server\instance) goes in the URL's host as it stands, which pyodbc's
    // connector hands on as Server=; but with a port it would write Server=server\instance,port,
    // which FreeTDS reads as an instance named "instance,port", and a name make_url would cut
    // short cannot stand there either. odbc_connect says both with Server= and Port=.
    if (serverNamed && settings.hosts.constFirst().host.contains(u'\\')) {
        const HostPort &host = settings.hosts.constFirst();
        const QStringList parts = host.host.split(u'\\');
        const bool plain =
            std::all_of(parts.begin(), parts.end(), [](const QString &part) { return isPlainHost(part); });
        if (!host.port.isEmpty() || !plain)
            return true;
    }
    if (!settings.dataSource.isEmpty())
        return serverNamed || !settings.database.isEmpty() || !isPlainHost(settings.dataSource);
    return settings.database.isEmpty() && serverNamed;
}

FormText writeOdbcConnect(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out = writeOdbcString(settings, options);
    if (!out.text.isEmpty()) // encoded twice, as it is decoded twice
        out.text = QStringLiteral("mssql+pyodbc:///?odbc_connect=") + percentEncode(percentEncode(out.text));
    return out;
}

FormResult readOdbcConnect(const QString &encoded, qsizetype offset)
{
    const QString odbc = unquotePlus(encoded);
    const ParseResult parsed = parseOdbc(odbc);
    if (!parsed.ok)
        return failure(tr("The odbc_connect parameter is not an ODBC connection string: %1").arg(parsed.error),
                       offset);
    const QString driver = parsed.properties.value(u"DRIVER");
    // The mssql dialect speaks SQL Server's SQL on whatever connection it gets: a driver for
    // another database would connect and then fail, so it is refused here.
    const DriverFamily named = familyOf(driver, QString());
    if (named != DriverFamily::Generic && named != DriverFamily::FreeTDS)
        return failure(tr("The odbc_connect parameter names a driver for %1, but SQLAlchemy's mssql dialect "
                          "works only with SQL Server.")
                           .arg(databaseName(named)),
                       offset);
    const DriverFamily family = DriverFamily::FreeTDS;
    FormResult result;
    result.ok = true;
    result.settings = settingsFromOdbc(parsed.properties, family);
    withPyodbcDriver(&result.settings);
    return result;
}

// The MySQL dialects that hand ssl_ca, ssl_cert and ssl_key to their library as its TLS files:
// mysqlclient (the default), PyMySQL and CyMySQL in their ssl dict, MySQL Connector/Python as they
// stand. pyodbc's puts them in the ODBC string, MariaDB Connector/Python's passes no query on.
// Whether the MySQL dialects (mysqldb and pymysql, which inherits it) take the query's value:
// their create_connect_args turns some keys into Python's int or SQLAlchemy's asbool, and
// refuses a value that is neither.
bool mysqlDialectTakes(QStringView key, QStringView value)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    static const QStringList booleans = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on"),
                                         QStringLiteral("y"),    QStringLiteral("t"),   QStringLiteral("1"),
                                         QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off"),
                                         QStringLiteral("n"),    QStringLiteral("f"),   QStringLiteral("0")};
    if (key == u"connect_timeout" || key == u"read_timeout" || key == u"write_timeout" || key == u"client_flag"
        || key == u"local_infile")
        return integer.match(value).hasMatch();
    if (key == u"compress" || key == u"use_unicode" || key == u"ssl_check_hostname")
        return booleans.contains(value.trimmed().toString().toLower());
    return true;
}

bool passesTlsFiles(QStringView driver)
{
    for (const QStringView name : {u"", u"mysqldb", u"pymysql", u"cymysql", u"mysqlconnector"}) {
        if (sameKey(driver, name))
            return true;
    }
    return false;
}

} // namespace

FormResult readSqlAlchemyUrl(QStringView text)
{
    const auto [trimmed, lead] = trimmedText(text);
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z0-9_]+)(?:\\+([A-Za-z0-9_]+))?://"));
    const QRegularExpressionMatch match = scheme.match(trimmed.toString());
    if (!match.hasMatch())
        return failure(tr("A SQLAlchemy URL starts with dialect+driver:// (for example postgresql+psycopg2://)."),
                       lead);
    DriverFamily family = DriverFamily::Generic;
    for (const DialectName &dialect : dialects) {
        if (sameKey(match.capturedView(1), dialect.name))
            family = dialect.family;
    }
    if (family == DriverFamily::Generic)
        return failure(tr("SQLAlchemy's dialect \u201c%1\u201d is not one of PostgreSQL, MySQL, MariaDB, SQL Server "
                          "or SQLite.")
                           .arg(match.captured(1)),
                       lead);
    const qsizetype offset = lead + match.capturedLength(0);
    const QStringView rest = trimmed.sliced(match.capturedLength(0));

    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = family;
    if (family == DriverFamily::SQLite) {
        // sqlite:///file.db: everything after the third slash up to '?' is the file.
        const qsizetype q = rest.indexOf(u'?');
        const QStringView path = q < 0 ? rest : rest.first(q);
        if (!path.isEmpty() && !path.startsWith(u'/'))
            return failure(tr("A SQLite URL has no host: sqlite:///relative.db or sqlite:////absolute.db."), offset);
        settings.database = path.isEmpty() ? QString() : path.sliced(1).toString();
        // pysqlite's dialect opens ":memory:" when the URL names no file (create_connect_args:
        // url.database or ":memory:"), so sqlite:// and sqlite:/// are in-memory databases.
        if (settings.database.isEmpty())
            settings.database = memoryDatabase().toString();
        if (q >= 0) {
            const QuerySplit query = splitQuery(rest.sliced(q + 1), offset + q + 1, true);
            if (!query.ok)
                return failure(query.error, query.errorPosition);
            for (const QueryPair &pair : query.pairs) {
                if (!pair.value.isEmpty()) // make_url drops a parameter without a value
                    settings.parameters.append({pair.key, pair.value, vocabulary::sqlalchemy.toString()});
            }
        }
        result.ok = true;
        return result;
    }
    const UrlSplit split = splitUrl(rest, offset, false, UserInfoSplit::SqlAlchemy);
    if (!split.ok)
        return failure(split.error, split.errorPosition);
    // make_url turns the port into a number, and there is none in an empty one.
    if (split.parts.emptyPortAt >= 0)
        return failure(tr("A ':' after the host must be followed by the port: SQLAlchemy refuses an empty one."),
                       split.parts.emptyPortAt);
    if (split.parts.hosts.size() > 1)
        return failure(tr("A SQLAlchemy URL names one host; more go in the query."), offset);
    settings.user = split.parts.user.value_or(QString());
    settings.password = split.parts.password;
    const HostPort authority = split.parts.hosts.value(0);
    settings.database = split.parts.path.value_or(QString());
    // MariaDB Connector/Python's dialect alone passes nothing of the query to its library.
    const bool queryPlacesHost = !sameKey(match.capturedView(2), u"mariadbconnector");
    QueryAddress address;
    if (split.parts.query) {
        const QuerySplit query = splitQuery(*split.parts.query, split.parts.queryOffset, true);
        if (!query.ok)
            return failure(query.error, query.errorPosition);
        for (const QueryPair &pair : query.pairs) {
            // make_url drops a parameter without a value (parse_qsl), so the dialect never sees it.
            if (pair.value.isEmpty())
                continue;
            if (family == DriverFamily::FreeTDS && pair.key == u"odbc_connect")
                return readOdbcConnect(pair.value, split.parts.queryOffset);
            if (family == DriverFamily::FreeTDS && pair.key == u"driver") {
                settings.driver = pair.value; // pyodbc hands it to the driver manager as it stands
                continue;
            }
            if (queryPlacesHost && pair.key == u"host") {
                address.hosts.append(pair.value);
                continue;
            }
            if (queryPlacesHost && pair.key == u"port") {
                if (address.port)
                    return failure(tr("A SQLAlchemy URL's query names the port more than once."),
                                   split.parts.queryOffset);
                address.port = pair.value;
                continue;
            }
            if (family == DriverFamily::MariaDB && !mysqlDialectTakes(pair.key, pair.value))
                return failure(tr("SQLAlchemy's MySQL dialects take %1 as a number or a true/false value, and refuse "
                                  "this one.")
                                   .arg(pair.key),
                               split.parts.queryOffset);
            if (family == DriverFamily::PostgreSQL && isLibpqKeyword(pair.key))
                settings.parameters.append(readParameter(Dialect::Libpq, vocabulary::libpq, pair.key, pair.value));
            else
                settings.parameters.append({pair.key, pair.value, vocabulary::sqlalchemy.toString()});
        }
    }
    if (family == DriverFamily::MariaDB && passesTlsFiles(match.capturedView(2)))
        readSecurity(Dialect::SqlAlchemyMysql, vocabulary::sqlalchemy, &settings);
    QString error;
    const bool placed = family == DriverFamily::PostgreSQL ? applyPostgresAddress(authority, address, &settings, &error)
                                                           : applyAddress(authority, address, &settings, &error);
    if (!placed)
        return failure(error, split.parts.queryOffset >= 0 ? split.parts.queryOffset : offset);
    asDataSource(&settings);
    asFreeTdsInstance(&settings);
    withPyodbcDriver(&settings);
    result.ok = true;
    return result;
}

FormText writeSqlAlchemyUrl(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    QString text;
    QStringList query;
    const bool postgres = settings.family == DriverFamily::PostgreSQL;
    switch (settings.family) {
    case DriverFamily::PostgreSQL:
        text = QStringLiteral("postgresql+psycopg2://");
        break;
    case DriverFamily::MariaDB:
        text = QStringLiteral("mysql+pymysql://");
        break;
    case DriverFamily::FreeTDS:
        if (needsOdbcConnect(settings))
            return writeOdbcConnect(settings, options);
        text = QStringLiteral("mssql+pyodbc://");
        break;
    case DriverFamily::SQLite: {
        if (endsInBlank(settings.database)) {
            out.leftOut.append({tr("Database"), tr("A file name that ends in a blank would lose it at the end of a URL.")});
            return out;
        }
        if (settings.database.contains(u'?')) {
            out.leftOut.append({tr("Database"), tr("%1 cannot hold a file name with '?'.").arg(title())});
            return out;
        }
        if (options.includePassword && settings.password)
            out.leftOut.append({tr("Password"), tr("SQLite takes no password.")});
        // An in-memory database is a URL without a file, as SQLAlchemy's documentation writes it;
        // so is no file, which the dialect takes for one too.
        const bool inMemory = settings.database.isEmpty() || settings.database == memoryDatabase();
        out.text = (inMemory ? QStringLiteral("sqlite://") : QStringLiteral("sqlite:///") + settings.database)
                   + urlQuery(query, writableParameters(settings, Dialect::None, vocabulary::sqlalchemy, title(),
                                                        options, &out));
        return out;
    }
    case DriverFamily::Generic:
        out.leftOut.append({databaseName(settings.family), tr("%1 needs to know which database it is for.").arg(title())});
        return out;
    }
    if (endsInBlank(settings.database)) {
        out.leftOut.append({tr("Database"), tr("A database name that ends in a blank would lose it at the end of a URL.")});
        return out;
    }
    if (settings.database.contains(u'?')) {
        // make_url ends the database at '?' and decodes nothing in it.
        out.leftOut.append({tr("Database"), tr("%1 cannot hold a database name with '?'.").arg(title())});
        return out;
    }
    text += urlUserInfo(settings.user, options.includePassword ? settings.password : std::nullopt);
    const bool pyodbcDataSource = settings.family == DriverFamily::FreeTDS && !settings.dataSource.isEmpty();
    if (pyodbcDataSource) {
        // pyodbc's data source: the host of a URL without a database, and the port beside it.
        text += isIpv6Literal(settings.dataSource) ? u'[' + settings.dataSource + u']' : settings.dataSource;
        if (!settings.hosts.isEmpty() && !settings.hosts.constFirst().port.isEmpty())
            text += u':' + settings.hosts.constFirst().port;
        omitExtraHosts(settings, title(), &out.leftOut);
    } else if (postgres && settings.hosts.size() > 1) {
        query += postgresHostQuery(settings.hosts, &out.leftOut);
    } else if (!settings.hosts.isEmpty()) {
        const HostPort &host = settings.hosts.constFirst();
        if (settings.family == DriverFamily::FreeTDS && host.host.contains(u'\\')) {
            text += host.host; // server\instance, each part plain (needsOdbcConnect)
        } else if (isPlainHost(host.host)) {
            text += urlHost(host);
            if (!host.port.isEmpty())
                text += u':' + host.port;
        } else if (postgres) {
            // psycopg2 hands query arguments to libpq, which takes a socket folder as host.
            query.append(QStringLiteral("host=") + percentEncode(host.host));
            if (!host.port.isEmpty())
                query.append(QStringLiteral("port=") + host.port);
        } else if (!host.host.isEmpty() || !host.port.isEmpty()) {
            out.leftOut.append({tr("Host 1"), tr("%1 can only name a host by its name or address.").arg(title())});
        }
        omitExtraHosts(settings, title(), &out.leftOut);
    }
    if (!pyodbcDataSource) {
        // make_url's pattern lets a password run past the '/' to the next '@': with a ':' before
        // the path (a port, a password), an '@' in the database would turn what comes before it
        // into a user and password. It decodes nothing in the database, so nothing can escape it.
        const qsizetype scheme = text.indexOf(QLatin1String("://")) + 3;
        if (settings.database.contains(u'@') && text.indexOf(u':', scheme) >= 0) {
            out.leftOut.append({tr("Database"), tr("%1 cannot hold a database name with '@' after a port or a "
                                                   "password.")
                                                    .arg(title())});
            out.text.clear();
            return out;
        }
        text += u'/' + settings.database;
    }
    // pyodbc hands the driver's name to the driver manager: the one an ODBC string named stays. A
    // data source needs none; a server without one gets the driver a URL without one is read as.
    if (settings.family == DriverFamily::FreeTDS) {
        const QString driver = !settings.driver.isEmpty()       ? settings.driver
                               : settings.dataSource.isEmpty() ? defaultDriverName(DriverFamily::FreeTDS)
                                                               : QString();
        if (!driver.isEmpty())
            query.append(QStringLiteral("driver=") + percentEncode(driver));
    }
    ConnectionSettings rest = settings;
    if (pyodbcDataSource)
        rest.dataSource.clear(); // said above
    const QList<WrittenPair> pairs =
        postgres ? writableParameters(rest, Dialect::Libpq, vocabulary::libpq, title(), options, &out, isLibpqKeyword)
                 : writableParameters(rest,
                                      settings.family == DriverFamily::MariaDB ? Dialect::SqlAlchemyMysql : Dialect::None,
                                      vocabulary::sqlalchemy, title(), options, &out);
    text += urlQuery(query, pairs);
    out.text = text;
    return out;
}

} // namespace datalinks
