/*
 * Compares our readers and writers with SQLAlchemy's dialects, the JDBC drivers and Mono's .NET
 * builders. initTestCase does the outside work before any other slot: it gathers the texts,
 * including ones our writers produce, sends them in batches through runChecker, and files the
 * replies in the member maps. The tests then look up a reply and compare it with what our code
 * makes of the same text. Most maps are keyed by the text itself, so a test must build it exactly
 * as initTestCase did. Replies are matched to requests by position, so the order within a batch
 * matters.
 */
#include "DotNet.h"
#include "Forms.h"
#include "FormsTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace datalinks;

// URLs read by our readers as their own ecosystems read them, without a server: where
// SQLAlchemy's dialects tell their database library to connect (create_connect_args), and what
// the JDBC drivers' URL parsers make of a URL. The cases are a URL's query naming the host or port
// that the URL names too, which each reads in its own way. .NET strings as Mono's
// DbConnectionStringBuilder and SqlConnectionStringBuilder read them, ours and those we write.
class TestFormsParsers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by its name, once, before the other slots and their _data functions. If a
    // check in it fails, no test runs.
    void initTestCase();
    void weReadSqlAlchemyUrlsAsTheirDialectsDo_data();
    void weReadSqlAlchemyUrlsAsTheirDialectsDo();
    void weReadJdbcUrlsAsTheirDriversDo_data();
    void weReadJdbcUrlsAsTheirDriversDo();
    void pyodbcGetsTheSameStringFromOurUrl_data();
    void pyodbcGetsTheSameStringFromOurUrl();
    void weReadDotNetPairsAsTheBuilderDoes_data();
    void weReadDotNetPairsAsTheBuilderDoes();
    void weReadDotNetStringsAsTheBuildersDo_data();
    void weReadDotNetStringsAsTheBuildersDo();
    void ourDotNetStringsReadBackTheSame_data();
    void ourDotNetStringsReadBackTheSame();
    void sqlAlchemyReadsWhatWeWrite_data();
    void sqlAlchemyReadsWhatWeWrite();
    void pgjdbcReadsTheOptionsWeWrite_data();
    void pgjdbcReadsTheOptionsWeWrite();
    void sqliteJdbcReadsOurUrlsAsWeDo_data();
    void sqliteJdbcReadsOurUrlsAsWeDo();
    void sqliteJdbcReadsThePragmasWeWrite_data();
    void sqliteJdbcReadsThePragmasWeWrite();

private:
    // The checker's JSON reply by URL. "error" and "connectError" in it mean different things to
    // the test that reads it.
    QMap<QString, QJsonObject> m_sqlalchemy;
    // Each pyodbc URL's reading by SQLAlchemy, and that of the URL we write for what we read.
    QMap<QString, std::pair<QJsonObject, QJsonObject>> m_pyodbc;
    // Outer key the URL, inner key a property the driver reported. An "error" entry marks a URL
    // that the driver refused.
    QMap<QString, QMap<QString, QString>> m_jdbc;
    // Mono's readings, by mode ("pairs", "sqlclient") and string; nothing when it refused it.
    QMap<std::pair<QString, QString>, std::optional<QMap<QString, QString>>> m_dotnet;
    // Settings written as a URL, by case: the text, and the dialect's or the driver's reading of it.
    QMap<QString, std::pair<FormText, QJsonObject>> m_sqlalchemyWritten;
    // Keyed by the value of the options parameter, not by the URL; the pair holds the URL we wrote
    // and pgjdbc's reading of it.
    QMap<QString, std::pair<QString, QMap<QString, QString>>> m_jdbcWritten;
};

namespace {

// A repeated host key gives several hosts, and each may carry a port after a ':'. With commas the
// ports are a list of their own: "h1,h2" beside "5432," leaves h2 without a port.
const QStringList sqlalchemyUrls = {
    QStringLiteral("postgresql+psycopg2://u@h:5432/d?port=6000"),
    QStringLiteral("postgresql+psycopg2://u@h:5432/d?host=x"),
    QStringLiteral("postgresql+psycopg2://u@h:5432/d?host=x&port=6000"),
    QStringLiteral("postgresql+psycopg2://u@h/d?host=a:1&host=b"),
    QStringLiteral("postgresql+psycopg2://u@/d?host=%2Fvar%2Frun%2Fpostgresql&port=5433"),
    QStringLiteral("postgresql+psycopg2://u@h:5432/d?host=a:1&host=b:2"),
    QStringLiteral("mysql+pymysql://u@h:3306/d?port=6000"),
    QStringLiteral("mysql+pymysql://u@h:3306/d?host=x"),
    QStringLiteral("mysql+mysqldb://u@h/d?port=6000"),
    QStringLiteral("mariadb+mariadbconnector://u@h:3306/d?port=6000&host=x"),
    QStringLiteral("mssql+pyodbc://u:p@h:1433/d?port=6000&driver=FreeTDS"),
    QStringLiteral("mssql+pyodbc://u:p@h:1433/d?host=x&driver=FreeTDS"),
    // psycopg2's several hosts, SQLAlchemy 1.4.40's form; pysqlite's in-memory database.
    QStringLiteral("postgresql+psycopg2://u@/d?host=h1:5432&host=h2:5433"),
    QStringLiteral("postgresql+psycopg2://u@/d?host=h1&host=%2Frun%2Fpg:5433&host="),
    QStringLiteral("postgresql+psycopg2://u@/d?host=h1,h2&port=5432,"),
    QStringLiteral("sqlite://"),
    QStringLiteral("sqlite:///"),
    QStringLiteral("sqlite:///:memory:"),
    QStringLiteral("sqlite:////srv/app.db"),
};

// pyodbc's connector: a host without a database is a data source, odbc_connect is decoded
// twice, a port goes after the server's name or, from the query, as a keyword of its own.
const QStringList pyodbcUrls = {
    QStringLiteral("mssql+pyodbc://u:pw@name"),
    QStringLiteral("mssql+pyodbc://u:pw@name/"),
    QStringLiteral("mssql+pyodbc://u@name:1433?driver=FreeTDS"),
    QStringLiteral("mssql+pyodbc://u:p%2Bw@h:1433/d?driver=FreeTDS"),
    QStringLiteral("mssql+pyodbc://u@h/d?driver=FreeTDS&port=1500"),
    QStringLiteral("mssql+pyodbc:///?odbc_connect=DRIVER%3DFreeTDS%3BServer%3Dh%3BPWD%3Da%2Bb%2525c"),
    QStringLiteral("mssql+pyodbc:///?odbc_connect=DRIVER%3DFreeTDS%3BServer%3Dh%2C1433%3BUID%3Du"),
    QStringLiteral("mssql+pyodbc:///?odbc_connect=DRIVER%3D%7BFreeTDS%7D%3BServer%3Dh%3BPWD%3D%7Ba%3Bb%7D"),
    QStringLiteral("mssql+pyodbc:///?odbc_connect=DSN%3Dx%3BDatabase%3Dd%3BUID%3Du"),
    // A named instance: in the host as it stands; with a port FreeTDS reads "instance,port" as
    // the instance's name; in odbc_connect beside a port of its own.
    QStringLiteral("mssql+pyodbc://u@h\\inst/d?driver=FreeTDS"),
    QStringLiteral("mssql+pyodbc://u@h\\inst:1433/d?driver=FreeTDS"),
    QStringLiteral("mssql+pyodbc:///?odbc_connect=DRIVER%3DFreeTDS%3BServer%3Dh%5Cinst%3BPort%3D1500%3BDatabase%3Dd"),
};

// No expected results stand here. The drivers supply them at run time, so a URL can be added
// without working out how it ought to be read.
const QStringList jdbcUrls = {
    QStringLiteral("jdbc:postgresql://h:5432/d?port=6000"),
    QStringLiteral("jdbc:postgresql://h:5432/d?host=x"),
    QStringLiteral("jdbc:postgresql://h:5432/d?Host=x&PORT=6000"),
    QStringLiteral("jdbc:postgresql://h:5432/d?PGPORT=6000&PGHOST=x"),
    QStringLiteral("jdbc:postgresql://h:5432/d?pgport=6000"),
    QStringLiteral("jdbc:postgresql://h1:1,h2:2/d?host=a,b"),
    QStringLiteral("jdbc:postgresql:d?port=6000"),
    QStringLiteral("jdbc:postgresql://h/d?port=6000&port=7000"),
    QStringLiteral("jdbc:postgresql://a,b/d?port=7"),
    QStringLiteral("jdbc:postgresql://h:1/d?host=a,b"),
    QStringLiteral("jdbc:postgresql://h/d?port="),
    QStringLiteral("jdbc:mariadb://h:3306/d?port=6000"),
    QStringLiteral("jdbc:mariadb://h:3306/d?host=x"),
    QStringLiteral("jdbc:mysql://h/d?port=6000"),
    QStringLiteral("jdbc:postgresql://h/d?options=-c+search_path%3Dx%2Cy%20-c%20a%3Db"),
    QStringLiteral("jdbc:postgresql://h/d?options="),
};

// Strings with hostile text in every place: quotes of both kinds, ';', '=' and '==' in keys and
// values, blanks at the ends, non-ASCII, empty values, and what the grammar refuses.
const QList<std::pair<const char *, QString>> dotNetGrammarCases = {
    {"';' in a quoted value", QStringLiteral("Host=\"a;b\";Username=u")},
    {"a doubled double quote", QStringLiteral("Password=\"p\"\"q\";Host=h")},
    {"double quotes inside single ones", QStringLiteral("Password='say \"hi\"'")},
    {"a doubled single quote", QStringLiteral("Password='it''s'")},
    {"quotes inside an unquoted value", QStringLiteral("Password=a'b\"c")},
    {"'=' in a value", QStringLiteral("Options=-c a=b")},
    {"'==' in a key", QStringLiteral("a==b=1;c=2")},
    {"a key starting with '=='", QStringLiteral("==x=1")},
    {"a key ending in '='", QStringLiteral("a===b")},
    {"a value starting with '=' in quotes", QStringLiteral("a=\"=b\"")},
    {"';' in a key", QStringLiteral("x=1;a;b=2")},
    {"a quote in a key", QStringLiteral("a\"b=1")},
    {"blanks around keys and unquoted values", QStringLiteral("  Host =  h  ;  Port = 5432 ")},
    {"blanks inside quotes kept", QStringLiteral("Password=\"  p  \"")},
    {"tab and line feed as blanks", QStringLiteral("Host=\th\n;Port=1")},
    {"a no-break space as a blank", QStringLiteral("Host=\u00a0h\u00a0")},
    {"non-ASCII keys and values", QStringLiteral("H\u00f6st=\u00dcn\u00efc\u00f8d\u00e9;Password=\"\u043a\u043b\u044e\u0447;\u5bc6\u7801\"")},
    {"an empty unquoted value takes the key away", QStringLiteral("Host=h;Password=;Username=u")},
    {"an empty quoted value stays", QStringLiteral("Password=\"\";Host=h")},
    {"the last of a repeated key, in any case", QStringLiteral("HOST=a;host=b")},
    {"a key given again empty", QStringLiteral("Host=a;Host=")},
    {"empty pairs between", QStringLiteral(";;Host=a;;;Port=1;")},
    {"a control character inside quotes", QStringLiteral("Password=\"a\u0001b\"")},
    {"refused: a control character outside quotes", QStringLiteral("Host=a\u0001b")},
    {"refused: an unclosed quote", QStringLiteral("Password=\"abc")},
    {"refused: text after a quoted value", QStringLiteral("Password=\"a\"b")},
    {"refused: an unquoted value ending in a quote", QStringLiteral("Password=ab'")},
    {"refused: braces are no quotes", QStringLiteral("Password={a;b}")},
    {"refused: a key without '='", QStringLiteral("Host=h;Port")},
    {"refused: a value without a key", QStringLiteral("=v")},
};

// One connection string with the id of the form that reads it, used by two tests: once for what we
// read, once for what we write back.
struct DotNetCase
{
    // A plain pointer, so it must refer to text that outlives the list, as string literals do.
    const char *name;
    // Passed to findForm. Plain "dotnet" names no provider, so the family has to come from the
    // keys of the text.
    QString form;
    // Also part of the key in m_dotnet, so it must reach the lookup unchanged.
    QString text;
};

// A string per provider's form with hostile values in every setting it carries. SqlClient's rows
// leave out what Mono's builder predates (HostNameInCertificate, Encrypt=Strict).
const QList<DotNetCase> dotNetCases = {
    {"Npgsql, quotes and ';' everywhere", QStringLiteral("dotnet-npgsql"),
     QStringLiteral("Host=db.example.com;Port=5433;Database=\"app;x\";Username='o''brien';"
                    "Password=\"p;\"\"q'=\";Options=\"-c search_path=a,b\"")},
    {"Npgsql, aliases, non-ASCII and TLS files", QStringLiteral("dotnet-npgsql"),
     QStringLiteral("Server=h;DB=\" d \";User Id=\u00fc;PSW=\u5bc6\u7801;SSL Mode=VerifyFull;"
                    "Root Certificate=\"/etc/ca dir/ca.pem\";SSL Certificate=/c.pem;SSL Key='/k;ey.pem'")},
    {"Npgsql, no password", QStringLiteral("dotnet-npgsql"), QStringLiteral("Host=h;Password=;Username=u")},
    {"Npgsql, an empty password", QStringLiteral("dotnet-npgsql"), QStringLiteral("Host=h;Password=\"\";Username=u")},
    {"Npgsql, '=' in values and a timeout", QStringLiteral("dotnet-npgsql"),
     QStringLiteral("Host=h;Username=\"=u\";Application Name=\"a=b\";Timeout=15")},
    {"Npgsql, a key of its own with ';' and '=='", QStringLiteral("dotnet-npgsql"),
     QStringLiteral("Host=h;Username=u;x;y====z=1")},
    {"Npgsql, a control character in quotes", QStringLiteral("dotnet-npgsql"),
     QStringLiteral("Host=h;Username=u;Password=\"a\u0001b\"")},
    {"Npgsql read by its keys", QStringLiteral("dotnet"),
     QStringLiteral("Host=h;Username=\" u \";Password='x\"y';SslMode=Require")},
    {"MySqlConnector, quotes and TLS files", QStringLiteral("dotnet-mysqlconnector"),
     QStringLiteral("Server=h;Port=3306;Database=d;Uid=u;Pwd=\"a;b\"\"c\";SslMode=VerifyCA;SslCa=\"/ca;x.pem\";"
                    "SslCert=/c.pem;SslKey=/k.pem")},
    {"MySqlConnector, blanks and a character set", QStringLiteral("dotnet-mysqlconnector"),
     QStringLiteral("Host=h;User=' u ';Password='x\"y';CharSet=utf8mb4;Connect Timeout=5")},
    {"MySqlConnector, SqlClient's spellings", QStringLiteral("dotnet-mysqlconnector"),
     QStringLiteral("Data Source=h;Initial Catalog=\u00dcn\u00ef;User ID=u;Password=;SSL Mode=None")},
    {"SqlClient, tcp: and a port", QStringLiteral("dotnet-sqlclient"),
     QStringLiteral("Server=tcp:sql.example.com,1433;Database=d;UID=u;PWD=\"a;b\";Encrypt=yes;"
                    "TrustServerCertificate=false")},
    {"SqlClient, an instance and quotes", QStringLiteral("dotnet-sqlclient"),
     QStringLiteral("Data Source=h\\SQLEXPRESS;Initial Catalog=\"x;y\";User ID='o''b';Password=\"p\"\"q\";"
                    "Integrated Security=SSPI")},
    {"SqlClient, the last alias of the server counts", QStringLiteral("dotnet-sqlclient"),
     QStringLiteral("Addr=h,1500;Network Address=other;User=u;Password=\"\"")},
    {"SqlClient, an alias given later empty", QStringLiteral("dotnet-sqlclient"),
     QStringLiteral("Server=h;Data Source=;Initial Catalog=d")},
    {"SqlClient, log-on and names", QStringLiteral("dotnet-sqlclient"),
     QStringLiteral("Address=h;Trusted_Connection=yes;App=\"a;b\";Timeout=30")},
    {"SqlClient, certificate trusted, non-ASCII", QStringLiteral("dotnet-sqlclient"),
     QStringLiteral("Server=h;Encrypt=true;TrustServerCertificate=true;Application Name=\u00e4;User ID=\u00fc")},
    {"SqlClient read by its keys", QStringLiteral("dotnet"),
     QStringLiteral("Data Source=h,1433;Initial Catalog='a\"b';Integrated Security=true")},
    {"Microsoft.Data.Sqlite, ';' in the file", QStringLiteral("dotnet-sqlite"),
     QStringLiteral("Data Source=\"/tmp/a;b.db\";Mode=ReadOnly;Cache=Shared")},
    {"Microsoft.Data.Sqlite, blanks and a password", QStringLiteral("dotnet-sqlite"),
     QStringLiteral("Filename=' x.db ';Password=\"p;w\"")},
    {"Microsoft.Data.Sqlite, non-ASCII", QStringLiteral("dotnet-sqlite"),
     QStringLiteral("DataSource=\u00dcn\u00ef.db;Foreign Keys=True")},
};

// The providers' documented aliases, the first the one compared: two readings of the builder
// (which knows none of them) mean the same when they agree key by key through these.
QString canonicalKey(DriverFamily family, const QString &key)
{
    // Names are in lower case because the builder reports its keys that way. The first name of
    // each row is the one the tests ask for, so moving it would break their lookups.
    static const QMap<DriverFamily, QList<QStringList>> aliases = {
        {DriverFamily::PostgreSQL,
         {{"host", "server"},
          {"database", "db"},
          {"username", "user name", "userid", "user id"},
          {"password", "psw", "pwd"},
          {"ssl mode", "sslmode"},
          {"root certificate", "rootcertificate"},
          {"ssl certificate", "sslcertificate"},
          {"ssl key", "sslkey"},
          {"application name", "applicationname"}}},
        {DriverFamily::MariaDB,
         {{"server", "host", "data source", "datasource", "address", "addr", "network address"},
          {"database", "initial catalog"},
          {"user id", "userid", "username", "uid", "user name", "user"},
          {"password", "pwd"},
          {"ssl mode", "sslmode"},
          {"sslca", "ssl-ca", "ca certificate file", "cacertificatefile"},
          {"sslcert", "ssl-cert"},
          {"sslkey", "ssl-key"},
          {"connection timeout", "connect timeout", "connectiontimeout"},
          {"character set", "charset", "characterset"}}},
        {DriverFamily::SQLite, {{"data source", "datasource", "filename"}}},
    };
    // For PostgreSQL "psw" becomes "password". A family without an entry yields an empty list, and
    // its keys pass unchanged.
    for (const QStringList &names : aliases.value(family)) {
        if (names.contains(key))
            return names.constFirst();
    }
    // A key in no row, such as "port", stands for itself and is still compared.
    return key;
}

// Renames the keys of one reading so that two spellings of a setting compare equal. A refusal,
// held as an empty optional, stays a refusal and does not turn into an empty reading.
std::optional<QMap<QString, QString>> canonicalPairs(DriverFamily family,
                                                     const std::optional<QMap<QString, QString>> &pairs)
{
    if (!pairs)
        return std::nullopt;
    QMap<QString, QString> out;
    // The map is walked in key order, not in the order of the text. If a string gave two aliases
    // of one setting, the alphabetically later one would win, so a row compared this way should
    // spell each setting once.
    for (auto it = pairs->begin(); it != pairs->end(); ++it)
        out.insert(canonicalKey(family, it.key()), it.value());
    return out;
}

// SqlClient's server as the builder keeps it, without the protocol that names TCP.
QMap<QString, QString> withoutTcpPrefix(QMap<QString, QString> fields)
{
    // The map came by value, so the caller's reading is unchanged. "tcp:sql.example.com,1433"
    // becomes "sql.example.com,1433"; the 4 below is the length of "tcp:".
    QString server = fields.value(QStringLiteral("DataSource")).trimmed();
    if (server.startsWith(u"tcp:", Qt::CaseInsensitive))
        server = server.sliced(4).trimmed();
    // Inserted even when the field was absent, so both sides of a comparison have the key.
    fields.insert(QStringLiteral("DataSource"), server);
    return fields;
}

// Reads a case and writes it again with the same form. A refused text gives an empty FormText,
// which the read-back test reports as a failure. initTestCase and that test both call this and
// must get the same text, since the text is the lookup key.
FormText writeBack(const DotNetCase &c)
{
    const Form *form = findForm(c.form);
    const FormResult read = form->read(c.text);
    return read.ok ? form->write(read.settings, WriteOptions{true}) : FormText();
}

// Settings that our SQLAlchemy writer puts where the dialects look: several PostgreSQL hosts,
// hostile names among them, and SQLite's in-memory database.
QList<std::pair<QString, ConnectionSettings>> sqlalchemyCases()
{
    // The names become keys of m_sqlalchemyWritten as well as row names, so they must differ from
    // one another.
    QList<std::pair<QString, ConnectionSettings>> cases;
    for (const auto &[name, value] : formstest::hostileValues()) {
        ConnectionSettings s;
        s.family = DriverFamily::PostgreSQL;
        s.database = QStringLiteral("d");
        // The odd value is the first of three hosts, so damage to the list would show in the two
        // after it. The second has no port, which makes the port list "5432,,5433".
        s.hosts = {{value, QStringLiteral("5432")}, {QStringLiteral("h2"), QString()},
                   {QStringLiteral("/run/pg sock"), QStringLiteral("5433")}};
        cases.append({QStringLiteral("several hosts, one %1").arg(QString::fromLatin1(name)), s});
    }
    ConnectionSettings s;
    s.family = DriverFamily::PostgreSQL;
    // Colons inside these names must not be read as the start of a port, and the '%' before eth0
    // must not be read as the start of an encoded character.
    s.hosts = {{QStringLiteral("::1"), QStringLiteral("5432")}, {QStringLiteral("fe80::1%eth0"), QString()}};
    cases.append({QStringLiteral("several IPv6 hosts"), s});
    // Only the hosts change here. The middle entry has neither name nor port and must still hold
    // its place between h1 and h3.
    s.hosts = {{QStringLiteral("h1"), QString()}, {QString(), QString()}, {QStringLiteral("h3"), QStringLiteral("5")}};
    cases.append({QStringLiteral("the default host among several"), s});
    // Starts afresh, as SQLite settings with leftover hosts would be a different case.
    s = ConnectionSettings();
    s.family = DriverFamily::SQLite;
    // An empty file name is expected to open the in-memory database, just as ":memory:" does; the
    // last one has a blank and a '#' that must survive in a URL.
    for (const QString &file : {QStringLiteral(":memory:"), QString(), QStringLiteral("/srv/a b#c.db")}) {
        s.database = file;
        cases.append({QStringLiteral("SQLite [%1]").arg(file), s});
    }
    return cases;
}

// sqlite-jdbc's settings: pasted URLs, and the URLs we write for pragmas with hostile values.
const QStringList sqliteUrls = {
    QStringLiteral("jdbc:sqlite:/srv/a.db?foreign_keys=true&journal_mode=WAL"),
    QStringLiteral("jdbc:sqlite:a#b.db? Foreign_Keys = on &&busy_timeout=1&busy_timeout=2&date_string_format=yyyy=MM"),
    QStringLiteral("jdbc:sqlite:file:a.db?mode=ro&foreign_keys=true&cache=shared&legacy_alter_table=1"),
    QStringLiteral("jdbc:sqlite:a.db?cache_size= &x=1"),
    QStringLiteral("jdbc:sqlite:a.db?foreign_keys"),
    QStringLiteral("jdbc:sqlite:a.db?foreign_keys=1&="),
    QStringLiteral("jdbc:sqlite:a.db?cache_size= =2"),
    QStringLiteral("jdbc:sqlite:a.db?=x&password=p%40ss"),
};

// The value of date_string_format in each: a hostile one, by its name.
QList<std::pair<QByteArray, ConnectionSettings>> sqlitePragmaSettings()
{
    QList<std::pair<QByteArray, ConnectionSettings>> cases;
    for (const auto &[name, value] : formstest::hostileValues()) {
        ConnectionSettings s;
        s.family = DriverFamily::SQLite;
        s.database = QStringLiteral("/srv/a#b.db");
        // The order counts. The test takes the first parameter as the value under trial, and
        // foreign_keys behind it shows whether that value spoiled the settings that follow.
        s.parameters = {{QStringLiteral("date_string_format"), value, vocabulary::jdbc.toString()},
                        {QStringLiteral("foreign_keys"), QStringLiteral("on"), vocabulary::jdbc.toString()}};
        cases.append({QByteArray(name), s});
    }
    return cases;
}

// The settings written into a URL as they stand, with nothing left out: what sqlite-jdbc makes of
// this says whether the value can be carried at all, whatever our writer does.
QString verbatimSqliteUrl(const ConnectionSettings &settings)
{
    // For a value a=b this gives "jdbc:sqlite:/srv/a#b.db?date_string_format=a=b&foreign_keys=on",
    // with no encoding at all.
    QStringList items;
    for (const Parameter &p : settings.parameters)
        items.append(p.key + u'=' + p.value);
    return QStringLiteral("jdbc:sqlite:") + settings.database + u'?' + items.join(u'&');
}

// The pragmas in sqlite-jdbc's reading of a URL, by name.
QMap<QString, QString> pragmasOf(const QMap<QString, QString> &read)
{
    QMap<QString, QString> pragmas;
    for (auto it = read.begin(); it != read.end(); ++it) {
        if (it.key().startsWith(u"pragma."))
            pragmas.insert(it.key().sliced(7), it.value());
    }
    return pragmas;
}

// libpq's options as pgjdbc receives them from the URL we write.
QStringList optionValues()
{
    // The order must be the same on every call: initTestCase finds the value that belongs to a
    // reply by its position in this list.
    QStringList values = {QStringLiteral("-c search_path=a,b -c statement_timeout=5min")};
    for (const auto &[name, value] : formstest::hostileValues())
        values.append(value);
    return values;
}

// A host and port list as a library receives them: one port stands for every host, and a list
// that is not given is one empty entry (the default).
std::pair<QStringList, QStringList> pairedLists(const QString &hostList, const QString &portList)
{
    // "h1,h2" with "5432" gives 5432 twice, and with "5432," gives 5432 and an empty port. Empty
    // text splits into one empty entry. Lists of other unequal lengths are returned as they are,
    // so the caller's comparison fails.
    const QStringList hosts = hostList.split(u',');
    QStringList ports = portList.split(u',');
    if (ports.size() == 1)
        ports = QStringList(hosts.size(), ports.constFirst());
    return {hosts, ports};
}

// Splits our hosts into the same two lists. The default port fills empty ones for drivers that
// report a number where the URL has none. Settings without hosts give two empty lists, not
// pairedLists' single empty entry, so a caller that may meet them has to add an empty host first.
std::pair<QStringList, QStringList> ourLists(const ConnectionSettings &settings, const QString &defaultPort = {})
{
    QStringList hosts;
    QStringList ports;
    for (const HostPort &host : settings.hosts) {
        hosts << host.host;
        ports << (host.port.isEmpty() ? defaultPort : host.port);
    }
    return {hosts, ports};
}

// Runs one checker over a whole batch and returns what it printed, so a program start is paid once
// per batch and not once per string.
QByteArray runChecker(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    // start() does not wait for the program; QProcess buffers this until the program takes it.
    process.write(input);
    // Signals the end of input. A program that reads until then would otherwise sit until the time
    // limit.
    process.closeWriteChannel();
    // A failure or a run over 60 seconds is only logged here. What was printed so far is still
    // returned, and the callers notice missing replies by counting lines.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("%s", process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace

void TestFormsParsers::initTestCase()
{
    // One request per line. Compact JSON escapes line breaks inside strings, so a URL cannot break
    // a request in two.
    QByteArray input;
    for (const QString &url : sqlalchemyUrls)
        input += QJsonDocument(QJsonObject{{"url", url}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    const QList<QByteArray> lines = runChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                               {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input)
                                        .split('\n');
    // A reply ends in a line feed, so splitting gives one piece more than there are replies: 3
    // replies, 4 pieces. Hence "greater than"; an equal count would mean the last reply is missing
    // or cut short.
    QVERIFY(lines.size() > sqlalchemyUrls.size());
    for (qsizetype i = 0; i < sqlalchemyUrls.size(); ++i)
        m_sqlalchemy.insert(sqlalchemyUrls.at(i), QJsonDocument::fromJson(lines.at(i)).object());

    // The buffer is reused. Without clearing it the earlier requests would be sent again and shift
    // every reply.
    input.clear();
    QStringList written;
    for (const QString &url : pyodbcUrls) {
        const FormResult ours = findForm(QStringLiteral("sqlalchemy"))->read(url);
        // A URL we refuse still gets an entry, with empty text, so that two requests are sent per
        // URL and the pairing by position holds.
        written.append(ours.ok ? findForm(QStringLiteral("sqlalchemy"))->write(ours.settings, WriteOptions{true}).text
                               : QString());
        for (const QString &text : {url, written.constLast()})
            input += QJsonDocument(QJsonObject{{"url", text}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    }
    const QList<QByteArray> pyodbcLines = runChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                                     {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input)
                                              .split('\n');
    QVERIFY(pyodbcLines.size() > 2 * pyodbcUrls.size());
    for (qsizetype i = 0; i < pyodbcUrls.size(); ++i)
        m_pyodbc.insert(pyodbcUrls.at(i), {QJsonDocument::fromJson(pyodbcLines.at(2 * i)).object(),
                                           QJsonDocument::fromJson(pyodbcLines.at(2 * i + 1)).object()});

    input.clear();
    const QList<std::pair<QString, ConnectionSettings>> cases = sqlalchemyCases();
    for (const auto &[name, settings] : cases) {
        const FormText text = findForm(QStringLiteral("sqlalchemy"))->write(settings, WriteOptions{true});
        // The text is stored now, together with what the writer left out; the dialect's reading is
        // filled in once the batch has run.
        m_sqlalchemyWritten.insert(name, {text, {}});
        input += QJsonDocument(QJsonObject{{"url", text.text}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    }
    const QList<QByteArray> writtenLines = runChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                                      {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input)
                                               .split('\n');
    QVERIFY(writtenLines.size() > cases.size());
    // Uses the same list the requests were built from, so position i names the right case.
    for (qsizetype i = 0; i < cases.size(); ++i)
        m_sqlalchemyWritten[cases.at(i).first].second = QJsonDocument::fromJson(writtenLines.at(i)).object();

    input.clear();
    QStringList jdbcInput = jdbcUrls;
    jdbcInput += sqliteUrls;
    for (const auto &[name, settings] : sqlitePragmaSettings()) {
        // Our URL and the verbatim one go out side by side. Both are filed in m_jdbc under their
        // text.
        jdbcInput.append(findForm(QStringLiteral("jdbc"))->write(settings, WriteOptions{true}).text);
        jdbcInput.append(verbatimSqliteUrl(settings));
    }
    for (const QString &value : optionValues()) {
        ConnectionSettings settings;
        settings.family = DriverFamily::PostgreSQL;
        settings.hosts = {{QStringLiteral("h"), QString()}};
        settings.database = QStringLiteral("d");
        settings.parameters = {{QStringLiteral("options"), value, QString()}};
        jdbcInput.append(findForm(QStringLiteral("jdbc"))->write(settings, WriteOptions{true}).text);
    }
    // Base64 keeps blanks and line breaks within a URL from being taken for separators of the
    // request.
    for (const QString &url : jdbcInput)
        input += "parse " + url.toUtf8().toBase64() + '\n';
    const QList<QByteArray> jdbcLines =
        runChecker(qEnvironmentVariable("QUORLIN_FORMS_JAVA"),
                   {QStringLiteral("-cp"), qEnvironmentVariable("QUORLIN_FORMS_JDBC_CLASSPATH"), QStringLiteral("CheckJdbc")},
                   input)
            .split('\n');
    QVERIFY(jdbcLines.size() > jdbcInput.size());
    for (qsizetype i = 0; i < jdbcInput.size(); ++i) {
        QMap<QString, QString> read;
        // A reply is a line of name=value pairs parted by blanks, with the value in Base64.
        for (const QByteArray &pair : jdbcLines.at(i).split(' ')) {
            // The first '=' is the separator: Base64 may end in '=' itself, so searching from the
            // end would cut the value. Pieces without a name are passed over.
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0)
                read.insert(QString::fromUtf8(pair.first(eq)), QString::fromUtf8(QByteArray::fromBase64(pair.sliced(eq + 1))));
        }
        const qsizetype written = jdbcUrls.size() + sqliteUrls.size() + 2 * sqlitePragmaSettings().size();
        if (i < written)
            m_jdbc.insert(jdbcInput.at(i), read);
        else
            m_jdbcWritten.insert(optionValues().at(i - written), {jdbcInput.at(i), read});
    }
    // Mode and text together form the request and later the key in m_dotnet, because one text can
    // be read by both builders.
    QList<std::pair<QString, QString>> requests;
    for (const auto &[name, text] : dotNetGrammarCases)
        requests.append({QStringLiteral("pairs"), text});
    for (const DotNetCase &c : dotNetCases) {
        // Four requests per case: the original and our rewriting of it, each in both modes. A test
        // picks the mode that suits the family it finds.
        for (const QString &text : {c.text, writeBack(c).text}) {
            requests.append({QStringLiteral("pairs"), text});
            requests.append({QStringLiteral("sqlclient"), text});
        }
    }
    input.clear();
    for (const auto &[mode, text] : requests)
        input += mode.toUtf8() + ' ' + text.toUtf8().toBase64() + '\n';
    const QList<QByteArray> dotnetLines =
        runChecker(qEnvironmentVariable("QUORLIN_FORMS_MONO"), {qEnvironmentVariable("QUORLIN_FORMS_DOTNET_CHECK")}, input)
            .split('\n');
    QVERIFY(dotnetLines.size() > requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const QList<QByteArray> fields = dotnetLines.at(i).split(' ');
        // Stays empty unless the reply says "ok", which records a refusal.
        std::optional<QMap<QString, QString>> read;
        if (fields.constFirst() == "ok") {
            // Done before the pairs are read, so that a string accepted with nothing in it is an
            // empty map and not a refusal.
            read.emplace();
            for (const QByteArray &pair : fields.sliced(1)) {
                // Names and values are both in Base64, whose alphabet has no ':', so the first
                // colon is the separator.
                const qsizetype colon = pair.indexOf(':');
                read->insert(QString::fromUtf8(QByteArray::fromBase64(pair.first(colon))),
                             QString::fromUtf8(QByteArray::fromBase64(pair.sliced(colon + 1))));
            }
        }
        m_dotnet.insert(requests.at(i), read);
    }
}

void TestFormsParsers::weReadSqlAlchemyUrlsAsTheirDialectsDo_data()
{
    QTest::addColumn<QString>("url");
    for (const QString &url : sqlalchemyUrls)
        QTest::newRow(qPrintable(url)) << url;
}

// Where the dialect tells its library to connect is where ours would; what it refuses, ours does.
void TestFormsParsers::weReadSqlAlchemyUrlsAsTheirDialectsDo()
{
    QFETCH(QString, url);
    const QJsonObject read = m_sqlalchemy.value(url);
    // An empty object means no usable reply, and "error" one that gives no reading. Neither counts
    // as the dialect turning the URL down, which is "connectError" below.
    QVERIFY2(!read.isEmpty() && !read.contains(QStringLiteral("error")), qPrintable(url));
    const FormResult ours = findForm(QStringLiteral("sqlalchemy"))->read(url);
    QCOMPARE(ours.ok, !read.contains(QStringLiteral("connectError")));
    if (!ours.ok)
        return;
    const QJsonObject connect = read.value(QStringLiteral("connect")).toObject();
    // SQLite has a file and no server, so the lists of hosts and ports do not apply.
    if (ours.settings.family == DriverFamily::SQLite) {
        QCOMPARE(ours.settings.database, connect.value(QStringLiteral("file")).toString());
        return;
    }
    // A missing host or port reads as empty text and so becomes one empty entry. Our settings must
    // then hold one host without a name, not an empty list.
    const auto [hosts, ports] = pairedLists(connect.value(QStringLiteral("host")).toString(),
                                            connect.value(QStringLiteral("port")).toString());
    const auto [ourHosts, ourPorts] = ourLists(ours.settings);
    QCOMPARE(ourHosts, hosts);
    QCOMPARE(ourPorts, ports);
}

void TestFormsParsers::weReadJdbcUrlsAsTheirDriversDo_data()
{
    QTest::addColumn<QString>("url");
    for (const QString &url : jdbcUrls)
        QTest::newRow(qPrintable(url)) << url;
}

// pgjdbc's PGHOST and PGPORT lists, MariaDB Connector/J's host:port list, as ours; a URL the
// driver refuses, ours refuses.
void TestFormsParsers::weReadJdbcUrlsAsTheirDriversDo()
{
    QFETCH(QString, url);
    // A URL missing from the map would read as an empty map without "error", which looks like
    // acceptance.
    QVERIFY(m_jdbc.contains(url));
    const QMap<QString, QString> read = m_jdbc.value(url);
    const FormResult ours = findForm(QStringLiteral("jdbc"))->read(url);
    QCOMPARE(ours.ok, !read.contains(QStringLiteral("error")));
    if (!ours.ok)
        return;
    if (ours.settings.family == DriverFamily::PostgreSQL) {
        // No host, or an empty one, is the driver's default, which pgjdbc names.
        ConnectionSettings settings = ours.settings;
        // Works on a copy, so the defaults added here for the comparison do not touch what was
        // read.
        if (settings.hosts.isEmpty())
            settings.hosts = {HostPort()};
        for (HostPort &host : settings.hosts) {
            if (host.host.isEmpty())
                host.host = QStringLiteral("localhost");
        }
        // pgjdbc reports a port for each host, so our empty ones are filled with its default: host
        // h without a port is compared as h and 5432.
        const auto [ourHosts, ourPorts] = ourLists(settings, QStringLiteral("5432"));
        QCOMPARE(ourHosts.join(u','), read.value(QStringLiteral("PGHOST")));
        QCOMPARE(ourPorts.join(u','), read.value(QStringLiteral("PGPORT")));
        // Absent options and empty ones are not told apart here, as both give empty text.
        QCOMPARE(parameterValue(ours.settings, u"options").value_or(QString()), read.value(QStringLiteral("options")));
    } else {
        // The driver's list is compared as one string with a comma after each entry, the last
        // included: host h without a port gives "h:3306,".
        QString hosts;
        const auto [ourHosts, ourPorts] = ourLists(ours.settings, QStringLiteral("3306"));
        for (qsizetype i = 0; i < ourHosts.size(); ++i)
            hosts += ourHosts.at(i) + u':' + ourPorts.at(i) + u',';
        QCOMPARE(hosts, read.value(QStringLiteral("hosts")));
    }
}

void TestFormsParsers::pyodbcGetsTheSameStringFromOurUrl_data()
{
    QTest::addColumn<QString>("url");
    for (const QString &url : pyodbcUrls)
        QTest::newRow(qPrintable(url)) << url;
}

// What pyodbc hands the driver manager for a URL is what we read from it, and it hands the same
// for the URL we write back.
void TestFormsParsers::pyodbcGetsTheSameStringFromOurUrl()
{
    QFETCH(QString, url);
    const auto [original, ofOurs] = m_pyodbc.value(url);
    // A missing level gives an empty object instead of failing, so one check after the chain is
    // enough; it prints the whole reply.
    const QJsonObject odbc = original.value(QStringLiteral("connect")).toObject().value(QStringLiteral("odbc")).toObject();
    QVERIFY2(!odbc.isEmpty(), qPrintable(QJsonDocument(original).toJson()));
    const FormResult ours = findForm(QStringLiteral("sqlalchemy"))->read(url);
    QVERIFY2(ours.ok, qPrintable(ours.error));
    const ConnectionSettings &settings = ours.settings;
    // value(0) gives an empty host when there is none, as for a URL that names a data source. The
    // checks below then expect empty server and port entries.
    const HostPort host = settings.hosts.value(0);
    QCOMPARE(settings.dataSource, odbc.value(QStringLiteral("dsn")).toString());
    QCOMPARE(host.host, odbc.value(QStringLiteral("server")).toString());
    QCOMPARE(host.port, odbc.value(QStringLiteral("port")).toString());
    QCOMPARE(settings.database, odbc.value(QStringLiteral("database")).toString());
    QCOMPARE(settings.user, odbc.value(QStringLiteral("uid")).toString());
    // An absent password and an empty one compare equal here.
    QCOMPARE(settings.password.value_or(QString()), odbc.value(QStringLiteral("pwd")).toString());
    const QJsonObject again = ofOurs.value(QStringLiteral("connect")).toObject().value(QStringLiteral("odbc")).toObject();
    // If our writer had produced nothing, its reading would hold no "odbc" object, and the
    // comparison with the non-empty original would fail.
    QCOMPARE(again, odbc);
}

void TestFormsParsers::weReadDotNetPairsAsTheBuilderDoes_data()
{
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : dotNetGrammarCases)
        QTest::newRow(name) << text;
}

// Every provider parses with DbConnectionStringBuilder's grammar: what it reads (keys in lower
// case, as it keeps them) we read, and what it refuses we refuse.
void TestFormsParsers::weReadDotNetPairsAsTheBuilderDoes()
{
    QFETCH(QString, text);
    // An empty optional means the builder refused the text. A key never requested gives the same,
    // so mode and text must be those initTestCase used.
    const auto theirs = m_dotnet.value({QStringLiteral("pairs"), text});
    const ParseResult ours = readDotNetPairs(text);
    QCOMPARE(ours.ok, theirs.has_value());
    if (!ours.ok)
        return;
    QMap<QString, QString> read;
    // Inserting in order lets the last of a repeated key win: "HOST=a;host=b" leaves host=b. The
    // keys are lowered first, otherwise they would stay two.
    for (const Property &p : ours.properties)
        read.insert(p.keyword.toLower(), p.value);
    QCOMPARE(read, *theirs);
}

void TestFormsParsers::weReadDotNetStringsAsTheBuildersDo_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("text");
    for (const DotNetCase &c : dotNetCases)
        QTest::newRow(c.name) << c.form << c.text;
}

// The server, database, user and password we read are the builder's, through the provider's
// aliases; SqlClient's as its own builder reads them, log-on and TLS included.
void TestFormsParsers::weReadDotNetStringsAsTheBuildersDo()
{
    QFETCH(QString, form);
    QFETCH(QString, text);
    const FormResult ours = findForm(form)->read(text);
    QVERIFY2(ours.ok, qPrintable(ours.error));
    const ConnectionSettings &settings = ours.settings;
    const HostPort host = settings.hosts.value(0);
    // SqlClient strings are read as the FreeTDS family, and their aliases are resolved by a
    // builder of their own, so the alias table is not used.
    if (settings.family == DriverFamily::FreeTDS) {
        const auto theirs = m_dotnet.value({QStringLiteral("sqlclient"), text});
        QVERIFY(theirs);
        const QMap<QString, QString> fields = withoutTcpPrefix(*theirs);
        // The builder keeps server and port in one field, so ours are joined the same way:
        // "sql.example.com" and "1433" give "sql.example.com,1433". A host without a port stands
        // alone.
        QCOMPARE(host.port.isEmpty() ? host.host : host.host + u',' + host.port, fields.value("DataSource"));
        QCOMPARE(settings.database, fields.value("InitialCatalog"));
        QCOMPARE(settings.user, fields.value("UserID"));
        // The checker's field tells whether a password is set, not which, so only its presence is
        // compared, and an empty one counts as unset.
        QCOMPARE(!settings.password.value_or(QString()).isEmpty(), fields.value("PasswordSet") == u"True");
        QCOMPARE(settings.security.integratedSecurity.value_or(false), fields.value("IntegratedSecurity") == u"True");
        const std::optional<TlsMode> tls = settings.security.tlsMode;
        // An unset mode compares lower than any set one, so no TLS setting matches Encrypt being
        // off. This leans on the order of TlsMode: Require and what comes after it encrypt.
        QCOMPARE(tls >= TlsMode::Require, fields.value("Encrypt") == u"True");
        // Exactly Require is encryption with the certificate taken on trust.
        // "Encrypt=yes;TrustServerCertificate=false" must therefore read as a mode above Require,
        // and the row with both true as Require itself.
        QCOMPARE(tls == TlsMode::Require, fields.value("TrustServerCertificate") == u"True");
        return;
    }
    const auto theirs = canonicalPairs(settings.family, m_dotnet.value({QStringLiteral("pairs"), text}));
    QVERIFY(theirs);
    const bool sqlite = settings.family == DriverFamily::SQLite;
    // These are the first names of the alias rows, to which canonicalPairs has changed the
    // builder's keys.
    const QString hostKey = settings.family == DriverFamily::MariaDB ? QStringLiteral("server") : QStringLiteral("host");
    const QString userKey = settings.family == DriverFamily::MariaDB ? QStringLiteral("user id") : QStringLiteral("username");
    if (!sqlite) {
        QCOMPARE(host.host, theirs->value(hostKey));
        QCOMPARE(host.port, theirs->value(QStringLiteral("port")));
        QCOMPARE(settings.user, theirs->value(userKey));
    }
    // For SQLite the database setting holds the file name, which the builder has under "data
    // source".
    QCOMPARE(settings.database, theirs->value(sqlite ? QStringLiteral("data source") : QStringLiteral("database")));
    // Here none and empty do differ. An unquoted "Password=;" takes the key away and must read as
    // no password; a quoted empty value keeps the key and must read as an empty one.
    QCOMPARE(settings.password, theirs->contains(QStringLiteral("password"))
                                    ? std::optional(theirs->value(QStringLiteral("password")))
                                    : std::nullopt);
}

void TestFormsParsers::ourDotNetStringsReadBackTheSame_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("text");
    for (const DotNetCase &c : dotNetCases)
        QTest::newRow(c.name) << c.form << c.text;
}

// The string we write for what we read means to the builder what the original meant, key by key
// through the provider's aliases; to SqlClient's builder, property by property.
void TestFormsParsers::ourDotNetStringsReadBackTheSame()
{
    QFETCH(QString, form);
    QFETCH(QString, text);
    // The case name is left empty, as writeBack does not use it.
    const FormText written = writeBack({"", form, text});
    QVERIFY2(!written.text.isEmpty() && written.leftOut.isEmpty(),
             qPrintable(written.leftOut.value(0).name + QStringLiteral(": ") + written.leftOut.value(0).reason));
    // Read once more to learn the family, since the form id "dotnet" does not tell it.
    const DriverFamily family = findForm(form)->read(text).settings.family;
    if (family == DriverFamily::FreeTDS) {
        const auto original = m_dotnet.value({QStringLiteral("sqlclient"), text});
        const auto again = m_dotnet.value({QStringLiteral("sqlclient"), written.text});
        // Both must have been accepted: two refusals would otherwise compare as equal.
        QVERIFY2(original && again, qPrintable(written.text));
        QCOMPARE(withoutTcpPrefix(*again), withoutTcpPrefix(*original));
        return;
    }
    const auto original = canonicalPairs(family, m_dotnet.value({QStringLiteral("pairs"), text}));
    const auto again = canonicalPairs(family, m_dotnet.value({QStringLiteral("pairs"), written.text}));
    QVERIFY2(original && again, qPrintable(written.text));
    // Whole maps are compared, so keys we do not interpret must survive as well; their order and
    // the alias used may change.
    QCOMPARE(*again, *original);
}

void TestFormsParsers::sqlAlchemyReadsWhatWeWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ConnectionSettings>("settings");
    for (const auto &[name, settings] : sqlalchemyCases())
        QTest::newRow(qPrintable(name)) << name << settings;
}

// Several PostgreSQL hosts reach psycopg2 as the host and port lists libpq takes, each host as
// written or named as left out; SQLite's in-memory database is the one pysqlite opens.
void TestFormsParsers::sqlAlchemyReadsWhatWeWrite()
{
    QFETCH(QString, name);
    QFETCH(ConnectionSettings, settings);
    const auto [written, read] = m_sqlalchemyWritten.value(name);
    // Even a case with a host left out must give a URL, because the other hosts can still be
    // carried.
    QVERIFY2(!written.text.isEmpty(), qPrintable(written.leftOut.value(0).reason));
    const QJsonObject connect = read.value(QStringLiteral("connect")).toObject();
    QVERIFY2(!connect.isEmpty(), qPrintable(written.text + QJsonDocument(read).toJson()));
    if (settings.family == DriverFamily::SQLite) {
        QVERIFY(written.leftOut.isEmpty());
        QCOMPARE(connect.value(QStringLiteral("file")).toString(),
                 settings.database.isEmpty() ? QStringLiteral(":memory:") : settings.database);
        return;
    }
    // Works out what the writer should have done. The lists use ',' as separator and cannot hold a
    // host that contains one, so such a host must be named as left out.
    QList<HostPort> carried;
    QStringList leftOut;
    // The number in the name counts from 1 in the original list. A comma in the first host gives
    // "Host 1", and h2 and the socket folder are carried with the ports ",5433".
    for (qsizetype i = 0; i < settings.hosts.size(); ++i) {
        if (settings.hosts.at(i).host.contains(u','))
            leftOut << QStringLiteral("Host %1").arg(i + 1);
        else
            carried << settings.hosts.at(i);
    }
    QStringList names;
    for (const Omission &omission : written.leftOut)
        names << omission.name;
    // Compares order and number too, so a host dropped without being named fails, and so does one
    // named needlessly.
    QCOMPARE(names, leftOut);
    ConnectionSettings expected = settings;
    expected.hosts = carried;
    const auto [hosts, ports] = pairedLists(connect.value(QStringLiteral("host")).toString(),
                                            connect.value(QStringLiteral("port")).toString());
    const auto [ourHosts, ourPorts] = ourLists(expected);
    QCOMPARE(hosts, ourHosts);
    QCOMPARE(ports, ourPorts);
    const FormResult again = findForm(QStringLiteral("sqlalchemy"))->read(written.text);
    QVERIFY2(again.ok, qPrintable(again.error));
    // Our own reader must return the settings as they were, less the hosts left out; family and
    // database are part of the comparison.
    QCOMPARE(again.settings, expected);
}

void TestFormsParsers::pgjdbcReadsTheOptionsWeWrite_data()
{
    QTest::addColumn<QString>("value");
    for (const QString &value : optionValues())
        QTest::newRow(qPrintable(value)) << value;
}

// libpq's options, carried to pgjdbc, are what pgjdbc's options property holds.
void TestFormsParsers::pgjdbcReadsTheOptionsWeWrite()
{
    QFETCH(QString, value);
    const auto [url, read] = m_jdbcWritten.value(value);
    // A value without an entry would give an empty URL and fail here instead of comparing two
    // empty strings.
    QVERIFY2(url.contains(u"options="), qPrintable(url));
    // An exact comparison: blanks, '+' and '%' in the value must come through the URL's encoding
    // once, neither lost nor decoded twice.
    QCOMPARE(read.value(QStringLiteral("options")), value);
}

void TestFormsParsers::sqliteJdbcReadsOurUrlsAsWeDo_data()
{
    QTest::addColumn<QString>("url");
    for (const QString &url : sqliteUrls)
        QTest::newRow(qPrintable(url)) << url;
    for (const auto &[name, settings] : sqlitePragmaSettings()) {
        // Writes the URL again to get the text that initTestCase sent; the same text is the key
        // under which the reply was filed.
        const FormText text = findForm(QStringLiteral("jdbc"))->write(settings, WriteOptions{true});
        QTest::newRow(qPrintable(QStringLiteral("written: ") + text.text)) << text.text;
    }
}

// sqlite-jdbc's reading of the settings after a file name (SQLiteConnection's
// extractPragmasFromFilename, asked directly): the file it opens and the pragmas it sets are our
// database and parameters; what it refuses, we refuse.
void TestFormsParsers::sqliteJdbcReadsOurUrlsAsWeDo()
{
    QFETCH(QString, url);
    const QMap<QString, QString> read = m_jdbc.value(url);
    // The package is in scripts/packages.txt: a machine without it is not set up to test.
    QVERIFY2(!read.contains(QStringLiteral("unavailable")),
             "sqlite-jdbc is not installed (Debian: libxerial-sqlite-jdbc-java, from scripts/packages.txt)");
    // Every reply that was read has at least one entry, so an empty map means that none was filed
    // for this URL.
    QVERIFY(!read.isEmpty());
    const FormResult ours = findForm(QStringLiteral("jdbc"))->read(url);
    QCOMPARE(ours.ok, !read.contains(QStringLiteral("error")));
    if (!ours.ok)
        return;
    QCOMPARE(ours.settings.database, read.value(QStringLiteral("file")));
    // A map on both sides, so order does not count, and of a repeated name the last is kept, as
    // with the two busy_timeout settings of one URL.
    QMap<QString, QString> ourPragmas;
    for (const Parameter &p : ours.settings.parameters)
        ourPragmas.insert(p.key, p.value);
    QCOMPARE(ourPragmas, pragmasOf(read));
}

void TestFormsParsers::sqliteJdbcReadsThePragmasWeWrite_data()
{
    QTest::addColumn<ConnectionSettings>("settings");
    // Empty when sqlite-jdbc reads the value back from a URL; else why it cannot, as it reads.
    QTest::addColumn<QString>("cannot");
    // The keys are names from the shared list of hostile values. A name not listed here yields an
    // empty text, which claims that the value can be carried, so a new value that sqlite-jdbc
    // cannot hold needs an entry.
    const QMap<QByteArray, QString> cannot{
        {"equals", QStringLiteral("sqlite-jdbc ends a value at '='")},
        {"plus and ampersand", QStringLiteral("sqlite-jdbc ends a setting at '&'")},
        {"blanks at the ends", QStringLiteral("sqlite-jdbc trims a value's blanks")},
        {"everything", QStringLiteral("sqlite-jdbc ends a setting at '&', a value at '=', and trims its blanks")},
    };
    for (const auto &[name, settings] : sqlitePragmaSettings())
        QTest::newRow(name.constData()) << settings << cannot.value(name);
}

// A hostile value of a pragma, as sqlite-jdbc reads it. Whether it can be carried is sqlite-jdbc's
// answer for the value written as it stands, never our writer's: the row says so, and the real
// parser must agree. One it can carry, our URL carries, and sqlite-jdbc reads it back; one it
// cannot, our URL names as left out, and the other pragma still arrives.
void TestFormsParsers::sqliteJdbcReadsThePragmasWeWrite()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, cannot);
    const QString value = settings.parameters.constFirst().value;
    // The reading of the raw URL is independent of our writer, so a mistake there cannot excuse
    // itself.
    const QMap<QString, QString> verbatim = pragmasOf(m_jdbc.value(verbatimSqliteUrl(settings)));
    // Compares two truths, so it fails both ways: when the row claims a value cannot be carried
    // and the driver reads it back whole, and when the row claims it can and the driver changes
    // it.
    QVERIFY2((verbatim.value(QStringLiteral("date_string_format")) == value) == cannot.isEmpty(),
             qPrintable(QStringLiteral("sqlite-jdbc reads [%1] for [%2]")
                            .arg(verbatim.value(QStringLiteral("date_string_format")), value)));

    const FormText written = findForm(QStringLiteral("jdbc"))->write(settings, WriteOptions{true});
    // Looked up by the text just written, which initTestCase produced from the same settings.
    const QMap<QString, QString> read = pragmasOf(m_jdbc.value(written.text));
    QStringList leftOut;
    for (const Omission &omission : written.leftOut)
        leftOut.append(omission.name);
    // Checked whatever became of the first value. A raw '&' or '=' in it could have cut into this
    // setting, which stands after it in the parameters.
    QCOMPARE(read.value(QStringLiteral("foreign_keys")), QStringLiteral("on"));
    if (cannot.isEmpty()) {
        QCOMPARE(leftOut, QStringList());
        QCOMPARE(read.value(QStringLiteral("date_string_format")), value);
    } else {
        // The omission must be named, and just this one: giving up foreign_keys along with it
        // would be too much.
        QCOMPARE(leftOut, QStringList{QStringLiteral("date_string_format")});
        // A shortened or altered value would be worse than none, so the setting must be missing
        // from the URL altogether.
        QVERIFY2(!read.contains(QStringLiteral("date_string_format")), qPrintable(written.text));
    }
}

QTEST_GUILESS_MAIN(TestFormsParsers)
#include "tst_forms_parsers.moc"
