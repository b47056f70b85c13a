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
        if (!query.port->isEmpty() && !isDigits(*query.port)) {
            *error = tr("A port must be a number.");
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

// What pyodbc's connector can say only through odbc_connect: a server without a database (which
// it would take for a data source), a data source beside a server or a database, a file data
// source, and for FreeTDS the TLS and log-on settings, which only its own keywords can say.
bool needsOdbcConnect(const ConnectionSettings &settings)
{
    const bool serverNamed = !settings.hosts.isEmpty() && !settings.hosts.constFirst().host.isEmpty();
    const bool freeTds = settings.driver.isEmpty() || sameKey(settings.driver, defaultDriverName(DriverFamily::FreeTDS));
    if (!settings.fileDataSource.isEmpty() || (freeTds && settings.security != SecuritySettings()))
        return true;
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
        if (q >= 0) {
            const QuerySplit query = splitQuery(rest.sliced(q + 1), offset + q + 1, true);
            if (!query.ok)
                return failure(query.error, query.errorPosition);
            for (const QueryPair &pair : query.pairs)
                settings.parameters.append({pair.key, pair.value, vocabulary::sqlalchemy.toString()});
        }
        result.ok = true;
        return result;
    }
    const UrlSplit split = splitUrl(rest, offset, false);
    if (!split.ok)
        return failure(split.error, split.errorPosition);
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
        out.text = QStringLiteral("sqlite:///") + settings.database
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
    const bool withPassword = options.includePassword && settings.password.has_value();
    if (!settings.user.isEmpty() || withPassword) {
        text += percentEncode(settings.user);
        if (withPassword)
            text += u':' + percentEncode(*settings.password);
        text += u'@';
    }
    const bool pyodbcDataSource = settings.family == DriverFamily::FreeTDS && !settings.dataSource.isEmpty();
    if (pyodbcDataSource) {
        // pyodbc's data source: the host of a URL without a database, and the port beside it.
        text += isIpv6Literal(settings.dataSource) ? u'[' + settings.dataSource + u']' : settings.dataSource;
        if (!settings.hosts.isEmpty() && !settings.hosts.constFirst().port.isEmpty())
            text += u':' + settings.hosts.constFirst().port;
        omitExtraHosts(settings, title(), &out.leftOut);
    } else if (!settings.hosts.isEmpty()) {
        const HostPort &host = settings.hosts.constFirst();
        if (isPlainHost(host.host)) {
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
    if (!pyodbcDataSource)
        text += u'/' + settings.database;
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
