#include "DotNet.h"
#include "Forms.h"
#include "FormsTestSupport.h"
#include "OdbcMapping.h"

#include <QTest>

using namespace datalinks;

namespace {

// A compact way to spell expected settings in the tables.
struct S
{
    ConnectionSettings s;
    explicit S(DriverFamily family) { s.family = family; }
    S &host(const QString &host, const QString &port = {})
    {
        s.hosts.append({host, port});
        return *this;
    }
    S &db(const QString &database)
    {
        s.database = database;
        return *this;
    }
    S &user(const QString &user)
    {
        s.user = user;
        return *this;
    }
    S &password(const QString &password)
    {
        s.password = password;
        return *this;
    }
    S &param(const QString &key, const QString &value, QStringView vocabulary = vocabulary::common)
    {
        s.parameters.append({key, value, vocabulary.toString()});
        return *this;
    }
    S &ca(const QString &file)
    {
        s.security.caFile = file;
        return *this;
    }
    S &tls(TlsMode mode)
    {
        s.security.tlsMode = mode;
        return *this;
    }
    S &dsn(const QString &name)
    {
        s.dataSource = name;
        return *this;
    }
    S &fileDsn(const QString &path)
    {
        s.fileDataSource = path;
        return *this;
    }
    S &driver(const QString &name)
    {
        s.driver = name;
        return *this;
    }
    S &unmapped(const QString &name)
    {
        s.unmapped.append(name);
        return *this;
    }
    operator ConnectionSettings() const { return s; }
};

constexpr auto PG = DriverFamily::PostgreSQL;
constexpr auto MY = DriverFamily::MariaDB;
constexpr auto MS = DriverFamily::FreeTDS;
constexpr auto LITE = DriverFamily::SQLite;

const WriteOptions withPassword{true};

// The settings every round-trip row starts from, per family.
ConnectionSettings baseSettings(DriverFamily family)
{
    switch (family) {
    case DriverFamily::PostgreSQL:
        return S(PG).host("db.example.com", "5433").db("app").user("alice").password("secret");
    case DriverFamily::MariaDB:
        return S(MY).host("db.example.com", "3307").db("shop").user("alice").password("secret");
    case DriverFamily::FreeTDS:
        return S(MS).host("sql.example.com", "1434").db("Sales").user("alice").password("secret");
    case DriverFamily::SQLite:
    case DriverFamily::Generic:
        break;
    }
    return S(LITE).db("/srv/app.db");
}

// A parameter that the form carries for the family, in its own vocabulary or the common one.
Parameter parameterFor(const QString &formId, DriverFamily family)
{
    if (formId == u"odbc" || formId == u"oledb") {
        switch (family) {
        case DriverFamily::PostgreSQL:
            return {QStringLiteral("ConnSettings"), {}, vocabulary::odbc.toString()};
        case DriverFamily::MariaDB:
            return {QStringLiteral("INITSTMT"), {}, vocabulary::odbc.toString()};
        case DriverFamily::FreeTDS:
            return {QStringLiteral("application_name"), {}, QString()};
        default:
            return {QStringLiteral("LoadExt"), {}, vocabulary::odbc.toString()};
        }
    }
    if (formId == u"mysql-uri")
        return {QStringLiteral("charset"), {}, vocabulary::mysqlUri.toString()};
    if (formId == u"jdbc" && family == DriverFamily::SQLite)
        return {QStringLiteral("date_string_format"), {}, vocabulary::jdbc.toString()};
    if (formId == u"jdbc" && family == DriverFamily::MariaDB)
        return {QStringLiteral("sessionVariables"), {}, vocabulary::jdbc.toString()};
    if (formId == u"sqlalchemy" && family != DriverFamily::PostgreSQL)
        return {QStringLiteral("charset"), {}, vocabulary::sqlalchemy.toString()};
    return {QStringLiteral("application_name"), {}, QString()};
}

enum class Field { User, Password, Database, Parameter };

void setField(ConnectionSettings &settings, Field field, const QString &value, const QString &formId)
{
    switch (field) {
    case Field::User:
        settings.user = value;
        break;
    case Field::Password:
        settings.password = value;
        break;
    case Field::Database:
        settings.database = value;
        break;
    case Field::Parameter: {
        Parameter p = parameterFor(formId, settings.family);
        p.value = value;
        settings.parameters.append(p);
        break;
    }
    }
}

// Copies the varied field from one settings value into another, so the rest can be compared.
void copyField(ConnectionSettings &to, const ConnectionSettings &from, Field field)
{
    switch (field) {
    case Field::User:
        to.user = from.user;
        break;
    case Field::Password:
        to.password = from.password;
        break;
    case Field::Database:
        to.database = from.database;
        break;
    case Field::Parameter:
        to.parameters = from.parameters;
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Field)

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void readsPastedForms_data();
    void readsPastedForms();
    void refusesBrokenText_data();
    void refusesBrokenText();
    void refusesNulCharacters_data();
    void refusesNulCharacters();
    void recognisesForms_data();
    void recognisesForms();
    void readsDotNetByTheProviderNamed_data();
    void readsDotNetByTheProviderNamed();
    void carriesOptionsBetweenLibpqAndNpgsql_data();
    void carriesOptionsBetweenLibpqAndNpgsql();

    void roundTripsThroughOwnReader_data();
    void roundTripsThroughOwnReader();
    void writesPasswordOnlyWhenAsked_data();
    void writesPasswordOnlyWhenAsked();
    void namesWhatAFormCannotSay_data();
    void namesWhatAFormCannotSay();

    void quotesDotNetValuesByDocumentedRules_data();
    void quotesDotNetValuesByDocumentedRules();
    void mapsSettingsToDriverKeywords_data();
    void mapsSettingsToDriverKeywords();
    void convertsToOdbcKeepingWhatItNames_data();
    void convertsToOdbcKeepingWhatItNames();
    void oleDbPersistsSecurityInfoWhenThePasswordMayBeSaved_data();
    void oleDbPersistsSecurityInfoWhenThePasswordMayBeSaved();
    void leavesSecretsOutOfPqoptUnlessAsked();

    void writesMariaDbsDefaultPortAfterAnIpv6Address();
    void namesTheLibpqKeywordMeant_data();
    void namesTheLibpqKeywordMeant();
    void listsEveryFormOnce();
    void writesHostListsAsTheirReadersTakeThem_data();
    void writesHostListsAsTheirReadersTakeThem();
};

void TestForms::readsPastedForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formId");
    QTest::addColumn<ConnectionSettings>("expected");

    QTest::newRow("libpq URI: hosts, IPv6, encoding, parameters")
        << "postgresql://alice:s%40cret%3A@db1.example.com:5433,[2001:db8::1]:5434/app%20db"
           "?sslmode=require&application_name=quorlin&keepalives=1"
        << "libpq-uri"
        << ConnectionSettings(S(PG)
                                  .host("db1.example.com", "5433")
                                  .host("2001:db8::1", "5434")
                                  .db("app db")
                                  .user("alice")
                                  .password("s@cret:")
                                  .tls(TlsMode::Require)
                                  .param("application_name", "quorlin")
                                  .param("keepalives", "1", vocabulary::libpq));
    QTest::newRow("libpq URI: socket folder as host")
        << "postgresql://%2Fvar%2Frun%2Fpostgresql/app" << "libpq-uri"
        << ConnectionSettings(S(PG).host("/var/run/postgresql").db("app"));
    QTest::newRow("libpq URI: postgres scheme, host and port in the query")
        << "  postgres:///app?host=/tmp&port=5433&user=bob\n" << "libpq-uri"
        << ConnectionSettings(S(PG).host("/tmp", "5433").db("app").user("bob"));
    QTest::newRow("libpq URI: a percent-encoded byte-order mark is a character like any other")
        << "postgresql://%EF%BB%BFbob:%EF%BB%BF@db/app" << "libpq-uri"
        << ConnectionSettings(S(PG).host("db").db("app").user(QStringLiteral("\uFEFFbob")).password(QStringLiteral("\uFEFF")));
    // libpq stores the authority's user and password only when they have text; an empty password
    // is the query's password=, which differs from none.
    QTest::newRow("libpq URI: an empty password in the query differs from none")
        << "postgresql://bob@db/app?password=" << "libpq-uri"
        << ConnectionSettings(S(PG).host("db").db("app").user("bob").password(""));
    QTest::newRow("libpq URI: an empty password before the '@' is none")
        << "postgresql://bob:@db/app" << "libpq-uri" << ConnectionSettings(S(PG).host("db").db("app").user("bob"));
    QTest::newRow("libpq URI: the query's empty password over the authority's")
        << "postgresql://bob:x@db/app?password=" << "libpq-uri"
        << ConnectionSettings(S(PG).host("db").db("app").user("bob").password(""));
    // libpq's URI reader knows no fragment: a raw '#' belongs to the part it stands in.
    QTest::newRow("libpq URI: a raw '#' in every part")
        << "postgresql://u#x:p#y@h#z:5432/d#b?application_name=a#b" << "libpq-uri"
        << ConnectionSettings(S(PG).host("h#z", "5432").db("d#b").user("u#x").password("p#y").param("application_name", "a#b"));
    QTest::newRow("libpq URI: a '#' ends the database") << "postgresql://h/d#" << "libpq-uri"
        << ConnectionSettings(S(PG).host("h").db("d#"));
    QTest::newRow("libpq URI: one port for two hosts, ssl=true")
        << "postgresql://a,b/x?port=6543&ssl=true" << "libpq-uri"
        << ConnectionSettings(S(PG).host("a", "6543").host("b", "6543").db("x").tls(TlsMode::Require));
    // The query's host and port take the place of the URL's, each list on its own, as libpq reads a URI.
    QTest::newRow("libpq URI: a query port over the URL's") << "postgresql://h:5432/d?port=6000" << "libpq-uri"
                                                            << ConnectionSettings(S(PG).host("h", "6000").db("d"));
    QTest::newRow("libpq URI: a query host over the URL's, which keeps its port")
        << "postgresql://h:5432/d?host=x" << "libpq-uri" << ConnectionSettings(S(PG).host("x", "5432").db("d"));
    QTest::newRow("libpq URI: a query port for each of the URL's hosts")
        << "postgresql://h1:1,h2/d?port=6000" << "libpq-uri"
        << ConnectionSettings(S(PG).host("h1", "6000").host("h2", "6000").db("d"));
    QTest::newRow("libpq URI: an empty query port, the default") << "postgresql://h:5432/d?port=" << "libpq-uri"
                                                                 << ConnectionSettings(S(PG).host("h").db("d"));
    QTest::newRow("libpq URI: the last of two query ports") << "postgresql://h:1/d?port=6000&port=7000" << "libpq-uri"
                                                            << ConnectionSettings(S(PG).host("h", "7000").db("d"));
    QTest::newRow("libpq keywords: quoting and escapes")
        << "host=db port = 5432 dbname=app user=bob password='a b\\'c\\\\' connect_timeout=10"
        << "libpq-keywords"
        << ConnectionSettings(
               S(PG).host("db", "5432").db("app").user("bob").password("a b'c\\").param("connect_timeout", "10"));
    QTest::newRow("libpq keywords: host and port lists, empty quoted value")
        << "host=a,b port=5432,5433 dbname='' password=''" << "libpq-keywords"
        << ConnectionSettings(S(PG).host("a", "5432").host("b", "5433").password(""));
    QTest::newRow("MySQL URI") << "mysql://root:p%40w@localhost:3306/shop?charset=utf8mb4" << "mysql-uri"
                               << ConnectionSettings(S(MY)
                                                         .host("localhost", "3306")
                                                         .db("shop")
                                                         .user("root")
                                                         .password("p@w")
                                                         .param("charset", "utf8mb4", vocabulary::mysqlUri));
    QTest::newRow("MariaDB URI without password") << "mariadb://u@h/d" << "mysql-uri"
                                                  << ConnectionSettings(S(MY).host("h").db("d").user("u"));
    QTest::newRow("JDBC PostgreSQL: hosts, decoding, common and own parameters")
        << "jdbc:postgresql://h1:5432,h2/app%2Bx?user=bob&password=p%26w+x&ApplicationName=q&ssl=true"
        << "jdbc"
        << ConnectionSettings(S(PG)
                                  .host("h1", "5432")
                                  .host("h2")
                                  .db("app+x")
                                  .user("bob")
                                  .password("p&w x")
                                  .param("application_name", "q")
                                  .tls(TlsMode::VerifyFull));
    // pgjdbc reads host, port and dbname (any case) or PGHOST, PGPORT and PGDBNAME over the URL's.
    QTest::newRow("JDBC PostgreSQL: the query's port, host and database over the URL's")
        << "jdbc:postgresql://h:5432/d?port=6000&Host=x&dbname=e" << "jdbc"
        << ConnectionSettings(S(PG).host("x", "6000").db("e"));
    QTest::newRow("JDBC PostgreSQL: PGPORT over the URL's port, PGHOST keeps it")
        << "jdbc:postgresql://h:5432/d?PGPORT=6000" << "jdbc" << ConnectionSettings(S(PG).host("h", "6000").db("d"));
    QTest::newRow("JDBC PostgreSQL: a query host list beside the URL's ports")
        << "jdbc:postgresql://h1:1,h2:2/d?host=a,b" << "jdbc" << ConnectionSettings(S(PG).host("a", "1").host("b", "2").db("d"));
    QTest::newRow("JDBC PostgreSQL: database only") << "jdbc:postgresql:app" << "jdbc" << ConnectionSettings(S(PG).db("app"));
    QTest::newRow("MySQL URI: a socket in parentheses") << "mysql://u@(/run/mysqld/mysqld.sock)/d" << "mysql-uri"
                                                        << ConnectionSettings(S(MY).host("/run/mysqld/mysqld.sock").db("d").user("u"));
    QTest::newRow("MySQL URI: a percent-encoded socket") << "mysql://u@%2Frun%2Fmysqld.sock/d" << "mysql-uri"
                                                         << ConnectionSettings(S(MY).host("/run/mysqld.sock").db("d").user("u"));
    QTest::newRow("MySQL URI: hosts in brackets") << "mysql://u@[h1:3306,[::1]:3307]/d" << "mysql-uri"
                                                  << ConnectionSettings(S(MY).host("h1", "3306").host("::1", "3307").db("d").user("u"));
    QTest::newRow("JDBC MySQL") << "jdbc:mysql://h:3306/shop?user=u&password=p" << "jdbc"
                                << ConnectionSettings(S(MY).host("h", "3306").db("shop").user("u").password("p"));
    // MySQL Connector/J, by its documented syntax: every part percent-decoded ('+' stays), and
    // the user and password may stand before the hosts.
    QTest::newRow("JDBC MySQL: decoded, with credentials before the host")
        << "jdbc:mysql://app%40x:p%40ss+w@db.example.com:3306/sh%2Fop?useSSL=true&connectionAttributes=a%3Db" << "jdbc"
        << ConnectionSettings(S(MY)
                                  .host("db.example.com", "3306")
                                  .db("sh/op")
                                  .user("app@x")
                                  .password("p@ss+w")
                                  .param("connectionAttributes", "a=b", vocabulary::jdbc)
                                  .tls(TlsMode::Prefer));
    QTest::newRow("JDBC MySQL: a host list in brackets")
        << "jdbc:mysql://u:p@[h1:3306,h2:3307]/d" << "jdbc"
        << ConnectionSettings(S(MY).host("h1", "3306").host("h2", "3307").db("d").user("u").password("p"));
    QTest::newRow("JDBC MySQL: address= and key-value hosts")
        << "jdbc:mysql://address=(host=h1)(port=3306),(host=h%2Cx,port=3307)/d" << "jdbc"
        << ConnectionSettings(S(MY).host("h1", "3306").host("h,x", "3307").db("d"));
    QTest::newRow("JDBC MySQL: sslMode") << "jdbc:mysql://h/d?sslMode=VERIFY_IDENTITY" << "jdbc"
                                         << ConnectionSettings(S(MY).host("h").db("d").tls(TlsMode::VerifyFull));
    QTest::newRow("JDBC MySQL: the older TLS switches") << "jdbc:mysql://h/d?useSSL=true&verifyServerCertificate=true"
                                                        << "jdbc" << ConnectionSettings(S(MY).host("h").db("d").tls(TlsMode::VerifyCa));
    QTest::newRow("JDBC MySQL: TLS off") << "jdbc:mysql://h/d?useSSL=false" << "jdbc"
                                         << ConnectionSettings(S(MY).host("h").db("d").tls(TlsMode::Disable));
    QTest::newRow("JDBC MySQL: an IPv6 address") << "jdbc:mysql://[::1]:3306/d" << "jdbc"
                                                 << ConnectionSettings(S(MY).host("::1", "3306").db("d"));
    QTest::newRow("JDBC MariaDB: values as they stand") << "jdbc:mariadb://h/d?password=p%40x" << "jdbc"
                                                        << ConnectionSettings(S(MY).host("h").db("d").password("p%40x"));
    // MariaDB Connector/J reads the host from the URL alone.
    QTest::newRow("JDBC MariaDB: a query port is no port") << "jdbc:mariadb://h:3306/d?port=6000" << "jdbc"
                                                           << ConnectionSettings(S(MY).host("h", "3306").db("d").param(
                                                                  "port", "6000", vocabulary::jdbc));
    QTest::newRow("JDBC SQL Server: braces and doubled closing brace")
        << "jdbc:sqlserver://sql.example.com:1433;databaseName=Sales;user=sa;password={a;b}}c};encrypt=true"
        << "jdbc"
        << ConnectionSettings(S(MS)
                                  .host("sql.example.com", "1433")
                                  .db("Sales")
                                  .user("sa")
                                  .password("a;b}c")
                                  .tls(TlsMode::VerifyFull));
    QTest::newRow("JDBC SQL Server: values trimmed unless in braces")
        << "jdbc:sqlserver://h;user= app ;password={ s3 }" << "jdbc"
        << ConnectionSettings(S(MS).host("h").user("app").password(" s3 "));
    QTest::newRow("JDBC SQL Server: an IPv6 address in serverName")
        << "jdbc:sqlserver://;serverName=::1;portNumber=1500" << "jdbc" << ConnectionSettings(S(MS).host("::1", "1500"));
    QTest::newRow("JDBC SQLite") << "jdbc:sqlite:/var/db/app.db" << "jdbc" << ConnectionSettings(S(LITE).db("/var/db/app.db"));
    // sqlite-jdbc's settings after the file name: known pragma names in any case, trimmed, the
    // last one counting, a value ending at the next '='; other items stay
    // in the file name, in the order the driver puts them back.
    QTest::newRow("JDBC SQLite: pragmas are settings, not the file's name")
        << "jdbc:sqlite:/srv/a.db?foreign_keys=true&journal_mode=WAL" << "jdbc"
        << ConnectionSettings(S(LITE).db("/srv/a.db").param("foreign_keys", "true", vocabulary::jdbc)
                                  .param("journal_mode", "WAL", vocabulary::jdbc));
    QTest::newRow("JDBC SQLite: pragmas as the driver reads them")
        << "jdbc:sqlite:a#b.db? Foreign_Keys = on &&busy_timeout=1&busy_timeout=2&date_string_format=yyyy=MM"
        << "jdbc"
        << ConnectionSettings(S(LITE).db("a#b.db").param("foreign_keys", "on", vocabulary::jdbc)
                                  .param("busy_timeout", "2", vocabulary::jdbc)
                                  .param("date_string_format", "yyyy", vocabulary::jdbc));
    QTest::newRow("JDBC SQLite: other items stay in the file name")
        << "jdbc:sqlite:file:a.db?mode=ro&foreign_keys=true&cache=shared" << "jdbc"
        << ConnectionSettings(S(LITE).db("file:a.db?cache=shared&mode=ro").param("foreign_keys", "true", vocabulary::jdbc));
    QTest::newRow("JDBC PostgreSQL: libpq's options") << "jdbc:postgresql://h/d?options=-c+search_path%3Dx%2Cy" << "jdbc"
        << ConnectionSettings(S(PG).host("h").db("d").param("options", "-c search_path=x,y"));
    // Microsoft's JDBC driver: [serverName[\instanceName][:portNumber]], a later instanceName=
    // over the URL's, an instance in serverName= over both.
    QTest::newRow("JDBC SQL Server: an instance before the port")
        << "jdbc:sqlserver://h\\inst:1433;databaseName=d" << "jdbc"
        << ConnectionSettings(S(MS).host("h\\inst", "1433").db("d"));
    QTest::newRow("JDBC SQL Server: instanceName") << "jdbc:sqlserver://h;instanceName=inst" << "jdbc"
                                                   << ConnectionSettings(S(MS).host("h\\inst"));
    QTest::newRow("JDBC SQL Server: instanceName over the URL's instance")
        << "jdbc:sqlserver://h\\a;instanceName= b " << "jdbc" << ConnectionSettings(S(MS).host("h\\b"));
    QTest::newRow("JDBC SQL Server: the instance in serverName over both")
        << "jdbc:sqlserver://x\\a;serverName={h\\b;c};instanceName=d" << "jdbc"
        << ConnectionSettings(S(MS).host("h\\b;c"));
    QTest::newRow("JDBC SQL Server: the URL's instance for a later serverName")
        << "jdbc:sqlserver://x\\a;serverName=h" << "jdbc" << ConnectionSettings(S(MS).host("h\\a"));
    QTest::newRow("SQLAlchemy PostgreSQL")
        << "postgresql+psycopg2://bob:p%40ss@h:5432/app?sslmode=require&connect_timeout=5" << "sqlalchemy"
        << ConnectionSettings(S(PG)
                                  .host("h", "5432")
                                  .db("app")
                                  .user("bob")
                                  .password("p@ss")
                                  .tls(TlsMode::Require)
                                  .param("connect_timeout", "5"));
    // SQLAlchemy's dialects pass the query to their library after the URL's host and port.
    QTest::newRow("SQLAlchemy PostgreSQL: a query port over the URL's")
        << "postgresql+psycopg2://u@h:5432/d?port=6000" << "sqlalchemy"
        << ConnectionSettings(S(PG).host("h", "6000").db("d").user("u"));
    QTest::newRow("SQLAlchemy PostgreSQL: a query host, the URL's port")
        << "postgresql+psycopg2://u@h:5432/d?host=x" << "sqlalchemy" << ConnectionSettings(S(PG).host("x", "5432").db("d").user("u"));
    QTest::newRow("SQLAlchemy PostgreSQL: hosts as host:port in the query, over the URL's")
        << "postgresql+psycopg2://u@h/d?host=a:1&host=b" << "sqlalchemy"
        << ConnectionSettings(S(PG).host("a", "1").host("b").db("d").user("u"));
    QTest::newRow("SQLAlchemy MySQL: a query port over the URL's") << "mysql+pymysql://u@h:3306/d?port=6000" << "sqlalchemy"
                                                                   << ConnectionSettings(S(MY).host("h", "6000").db("d").user("u"));
    QTest::newRow("SQLAlchemy MariaDB Connector/Python: the query is not its host's")
        << "mariadb+mariadbconnector://u@h:3306/d?port=6000" << "sqlalchemy"
        << ConnectionSettings(S(MY).host("h", "3306").db("d").user("u").param("port", "6000", vocabulary::sqlalchemy));
    QTest::newRow("SQLAlchemy SQL Server: a query host, the URL's port")
        << "mssql+pyodbc://u@h:1433/d?host=x&driver=FreeTDS" << "sqlalchemy"
        << ConnectionSettings(S(MS).host("x", "1433").db("d").user("u").driver("FreeTDS"));
    // pyodbc hands the driver's name to the driver manager: the user's stays, and none is read as
    // the one that is written back.
    QTest::newRow("SQLAlchemy SQL Server: the driver named")
        << "mssql+pyodbc://u@h/d?driver=ODBC+Driver+18+for+SQL+Server" << "sqlalchemy"
        << ConnectionSettings(S(MS).host("h").db("d").user("u").driver("ODBC Driver 18 for SQL Server"));
    QTest::newRow("SQLAlchemy SQL Server: no driver named")
        << "mssql+pyodbc://u@h/d" << "sqlalchemy" << ConnectionSettings(S(MS).host("h").db("d").user("u").driver("FreeTDS"));
    QTest::newRow("SQLAlchemy SQLite, relative") << "sqlite:///app.db" << "sqlalchemy" << ConnectionSettings(S(LITE).db("app.db"));
    // pysqlite's dialect opens ":memory:" where the URL names no file.
    QTest::newRow("SQLAlchemy SQLite: no path, in memory") << "sqlite://" << "sqlalchemy"
                                                           << ConnectionSettings(S(LITE).db(":memory:"));
    QTest::newRow("SQLAlchemy SQLite: no file, in memory") << "sqlite:///?timeout=5" << "sqlalchemy"
        << ConnectionSettings(S(LITE).db(":memory:").param("timeout", "5", vocabulary::sqlalchemy));
    QTest::newRow("SQLAlchemy SQLite: :memory:") << "sqlite:///:memory:" << "sqlalchemy"
                                                 << ConnectionSettings(S(LITE).db(":memory:"));
    QTest::newRow("SQLAlchemy: a query parameter without a value is none")
        << "postgresql+psycopg2://u@h:1/d?port=&host=&application_name=" << "sqlalchemy"
        << ConnectionSettings(S(PG).host("h", "1").db("d").user("u"));
    QTest::newRow("SQLAlchemy PostgreSQL: several hosts as host:port in the query")
        << "postgresql+psycopg2://u@/d?host=h1:5432&host=%2Frun%2Fpg&host=h3:5434" << "sqlalchemy"
        << ConnectionSettings(S(PG).host("h1", "5432").host("/run/pg").host("h3", "5434").db("d").user("u"));
    QTest::newRow("SQLAlchemy SQLite, absolute") << "sqlite:////var/db/app.db" << "sqlalchemy"
                                                 << ConnectionSettings(S(LITE).db("/var/db/app.db"));
    QTest::newRow("SQLAlchemy SQL Server through odbc_connect")
        << "mssql+pyodbc:///?odbc_connect=DRIVER%3D%7BFreeTDS%7D%3BServer%3Dsql%3BPort%3D1433%3BDatabase%3DSales"
           "%3BUID%3Dsa%3BPWD%3Dx%3BTDS_Version%3D7.4"
        << "sqlalchemy"
        << ConnectionSettings(S(MS)
                                  .driver("FreeTDS")
                                  .host("sql", "1433")
                                  .db("Sales")
                                  .user("sa")
                                  .password("x")
                                  .param("TDS_Version", "7.4", vocabulary::odbc));
    QTest::newRow("SQLAlchemy MySQL") << "mysql+pymysql://u:p@h/d?charset=utf8mb4" << "sqlalchemy"
                                      << ConnectionSettings(S(MY).host("h").db("d").user("u").password("p").param(
                                             "charset", "utf8mb4", vocabulary::sqlalchemy));
    QTest::newRow(".NET Npgsql") << "Host=db;Port=5432;Database=app;Username=bob;Password='a;b';SSL Mode=VerifyFull"
                                 << "dotnet"
                                 << ConnectionSettings(
                                        S(PG).host("db", "5432").db("app").user("bob").password("a;b").tls(
                                            TlsMode::VerifyFull));
    QTest::newRow(".NET Npgsql, several hosts") << "Host=a:5433,b;Port=5432;Username=bob" << "dotnet"
                                                << ConnectionSettings(S(PG).host("a", "5433").host("b", "5432").user("bob"));
    QTest::newRow(".NET SqlClient") << "Server=tcp:sql,1433;Initial Catalog=Sales;User ID=sa;Password=x;Encrypt=True"
                                    << "dotnet"
                                    << ConnectionSettings(S(MS)
                                                              .host("sql", "1433")
                                                              .db("Sales")
                                                              .user("sa")
                                                              .password("x")
                                                              .tls(TlsMode::VerifyFull));
    QTest::newRow(".NET MySqlConnector") << "Server=h;Port=3306;Database=d;Uid=u;Pwd=p;CharSet=utf8mb4" << "dotnet"
                                         << ConnectionSettings(S(MY).host("h", "3306").db("d").user("u").password("p").param(
                                                "Character Set", "utf8mb4", vocabulary::dotnet));
    QTest::newRow(".NET Microsoft.Data.Sqlite") << "Data Source=app.db;Mode=ReadOnly" << "dotnet"
                                                << ConnectionSettings(S(LITE).db("app.db").param("Mode", "ReadOnly",
                                                                                                vocabulary::dotnet));
    QTest::newRow("ODBC for psqlODBC") << "DRIVER={PostgreSQL Unicode};Servername=h;Port=5432;Database=d;Username=u;"
                                          "Password=p;SSLmode=require;UseDeclareFetch=1"
                                       << "odbc"
                                       << ConnectionSettings(S(PG)
                                                                 .driver("PostgreSQL Unicode")
                                                                 .host("h", "5432")
                                                                 .db("d")
                                                                 .user("u")
                                                                 .password("p")
                                                                 .tls(TlsMode::Require)
                                                                 .param("UseDeclareFetch", "1", vocabulary::odbc));
    // FreeTDS takes host,port in its server name (measured: it connects to that port), and the
    // later of that port and Port=; Microsoft's drivers add a tcp: prefix.
    QTest::newRow("ODBC for FreeTDS: host,port names a port")
        << "DRIVER=FreeTDS;Server=sql.example.com,1433;Database=d" << "odbc"
        << ConnectionSettings(S(MS).driver("FreeTDS").host("sql.example.com", "1433").db("d"));
    QTest::newRow("ODBC for FreeTDS: tcp:host,port")
        << "DRIVER=FreeTDS;Server=tcp:sql, 1433" << "odbc" << ConnectionSettings(S(MS).driver("FreeTDS").host("sql", "1433"));
    QTest::newRow("ODBC for FreeTDS: Port= after host,port counts")
        << "DRIVER=FreeTDS;Server=sql,1433;Port=1500" << "odbc" << ConnectionSettings(S(MS).driver("FreeTDS").host("sql", "1500"));
    QTest::newRow("ODBC for FreeTDS: host,port after Port= counts")
        << "DRIVER=FreeTDS;Port=1500;Server=sql,1433" << "odbc" << ConnectionSettings(S(MS).driver("FreeTDS").host("sql", "1433"));
    QTest::newRow("ODBC for FreeTDS: an instance keeps its comma")
        << "DRIVER=FreeTDS;Server=sql\\inst,1433" << "odbc" << ConnectionSettings(S(MS).driver("FreeTDS").host("sql\\inst,1433"));
    QTest::newRow("ODBC for FreeTDS: port 0 is no port")
        << "DRIVER=FreeTDS;Server=sql,0" << "odbc" << ConnectionSettings(S(MS).driver("FreeTDS").host("sql,0"));
    QTest::newRow("SQLAlchemy SQL Server: host,port inside odbc_connect")
        << "mssql+pyodbc:///?odbc_connect=DRIVER%3DFreeTDS%3BSERVER%3Dsql.example.com%2C1433" << "sqlalchemy"
        << ConnectionSettings(S(MS).driver("FreeTDS").host("sql.example.com", "1433"));
    // psqlODBC hands pqopt to libpq: libpq's settings are read from it as libpq's, after the rest;
    // where and as whom to connect, psqlODBC's own keywords say, so that stays in it.
    QTest::newRow("ODBC for psqlODBC: libpq's settings spread out of pqopt")
        << "DRIVER={PostgreSQL Unicode};Servername=h;pqopt={options='-c search_path=x' host=o keepalives=1 "
           "target_session_attrs=read-write application_name=a\\ b sslrootcert=/ca.pem keepalives=0};UseDeclareFetch=1"
        << "odbc"
        << ConnectionSettings(S(PG).driver("PostgreSQL Unicode").host("h")
                                  .param("pqopt", "host=o", vocabulary::odbc)
                                  .param("UseDeclareFetch", "1", vocabulary::odbc)
                                  .param("options", "-c search_path=x")
                                  .param("target_session_attrs", "read-write", vocabulary::libpq)
                                  .param("application_name", "a b")
                                  .param("keepalives", "0", vocabulary::libpq)
                                  .ca("/ca.pem"));
    QTest::newRow("ODBC with a DSN") << "DSN=Sales;UID=u" << "odbc"
                                     << ConnectionSettings(S(DriverFamily::Generic).dsn("Sales").user("u"));
    QTest::newRow("OLE DB through the ODBC provider")
        << "Provider=MSDASQL.1;Persist Security Info=False;User ID=u;"
           "Extended Properties=\"DRIVER={MariaDB Unicode};SERVER=h;DATABASE=d;SOCKET=/run/mysqld.sock\""
        << "oledb" << ConnectionSettings(S(MY).driver("MariaDB Unicode").host("h").db("d").user("u").param("SOCKET", "/run/mysqld.sock", vocabulary::odbc));
}

void TestForms::readsPastedForms()
{
    QFETCH(QString, text);
    QFETCH(QString, formId);
    QFETCH(ConnectionSettings, expected);
    const Form *form = findForm(formId);
    QVERIFY(form);
    const FormResult result = form->read(text);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.settings, expected);
    const Form *recognised = recogniseForm(text);
    QCOMPARE(recognised ? recognised->id : QString(), formId);
}

void TestForms::refusesBrokenText_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");

    QTest::newRow("libpq URI: port not a number") << "libpq-uri" << "postgresql://u:s3cr3t@h:5x/db" << qsizetype(24);
    QTest::newRow("libpq URI: broken percent-encoding") << "libpq-uri" << "postgresql://u@h/s3cr3t%zz" << qsizetype(23);
    QTest::newRow("libpq URI: port list longer than host list") << "libpq-uri" << "postgresql://u:s3cr3t@a,b/d?port=1,2,3"
                                                                << qsizetype(28);
    QTest::newRow("libpq URI: two ports of the URL for the query's one host")
        << "libpq-uri" << "postgresql://u:s3cr3t@a:1,b:2/d?host=x" << qsizetype(32);
    QTest::newRow("libpq keywords: no closing quote") << "libpq-keywords" << "host=h password='s3cr3t" << qsizetype(16);
    QTest::newRow("libpq keywords: unknown keyword") << "libpq-keywords" << "host=h pasword=s3cr3t" << qsizetype(7);
    QTest::newRow("libpq keywords: no '='") << "libpq-keywords" << "host=h s3cr3t" << qsizetype(7);
    QTest::newRow("MySQL URI: IPv6 without ']'") << "mysql-uri" << "mysql://u:s3cr3t@[::1/db" << qsizetype(17);
    QTest::newRow("MySQL URI: a port out of range") << "mysql-uri" << "mysql://u@h:65536/d" << qsizetype(10);
    QTest::newRow("MySQL URI: a raw '@' in the password") << "mysql-uri" << "mysql://u:p@ss@h/d" << qsizetype(11);
    QTest::newRow("MySQL URI: a raw '#'") << "mysql-uri" << "mysql://u:p#x@h/d" << qsizetype(11);
    QTest::newRow("JDBC MySQL: a port out of range") << "jdbc" << "jdbc:mysql://h:70000/d" << qsizetype(13);
    QTest::newRow("JDBC MySQL: a user per host") << "jdbc" << "jdbc:mysql://u1@h1,u2@h2/d" << qsizetype(21);
    QTest::newRow("JDBC MySQL: a setting of one host") << "jdbc" << "jdbc:mysql://address=(host=h)(protocol=tcp)/d"
                                                       << qsizetype(13);
    QTest::newRow("JDBC MySQL: the user twice") << "jdbc" << "jdbc:mysql://u@h/d?user=v" << qsizetype(19);
    QTest::newRow("JDBC MySQL: load balancing") << "jdbc" << "jdbc:mysql:loadbalance://h1,h2/d" << qsizetype(11);
    QTest::newRow("JDBC SQLite: a pragma without a value") << "jdbc" << "jdbc:sqlite:s3cr3t.db?foreign_keys" << qsizetype(22);
    QTest::newRow("JDBC SQLite: a pragma with an empty value") << "jdbc" << "jdbc:sqlite:a.db?cache_size= &x=1" << qsizetype(17);
    QTest::newRow("JDBC SQLite: a setting without a name") << "jdbc" << "jdbc:sqlite:a.db?foreign_keys=1&=" << qsizetype(32);
    QTest::newRow("JDBC SQL Server: an [IPv6] authority") << "jdbc" << "jdbc:sqlserver://[::1]:1433" << qsizetype(17);
    QTest::newRow("SQLAlchemy SQL Server: odbc_connect with another database's driver")
        << "sqlalchemy" << "mssql+pyodbc:///?odbc_connect=DRIVER%3D%7BMariaDB+Unicode%7D%3BServer%3Dh" << qsizetype(17);
    QTest::newRow("JDBC SQL Server: no closing brace") << "jdbc" << "jdbc:sqlserver://h;password={s3cr3t" << qsizetype(28);
    QTest::newRow("JDBC: a driver the program does not know") << "jdbc" << "jdbc:oracle:thin:s3cr3t@h:1521:x" << qsizetype(0);
    QTest::newRow("JDBC: user before the host") << "jdbc" << "jdbc:postgresql://u:s3cr3t@h/db" << qsizetype(18);
    QTest::newRow("JDBC PostgreSQL: one query port for two hosts")
        << "jdbc" << "jdbc:postgresql://a,b/d?port=7&password=s3cr3t" << qsizetype(24);
    QTest::newRow("JDBC PostgreSQL: an empty query port") << "jdbc" << "jdbc:postgresql://h/d?password=s3cr3t&port="
                                                          << qsizetype(22);
    QTest::newRow("SQLAlchemy: hosts as host:port beside the URL's port")
        << "sqlalchemy" << "postgresql://u:s3cr3t@h:5432/d?host=a:1&host=b:2" << qsizetype(31);
    QTest::newRow("SQLAlchemy: the port twice in the query") << "sqlalchemy" << "postgresql://u:s3cr3t@h/d?port=1&port=2"
                                                             << qsizetype(26);
    QTest::newRow("SQLAlchemy MySQL: two hosts in the query")
        << "sqlalchemy" << "mysql+pymysql://u:s3cr3t@h/d?host=a&host=b" << qsizetype(29);
    QTest::newRow("SQLAlchemy: unknown dialect") << "sqlalchemy" << "oracle://u:s3cr3t@h" << qsizetype(0);
    QTest::newRow("SQLAlchemy: broken query") << "sqlalchemy" << "postgresql://u:s3cr3t@h/d?x=%G1" << qsizetype(26);
    QTest::newRow(".NET: keys of no one provider") << "dotnet" << "Server=h;Password=s3cr3t" << qsizetype(-1);
}

void TestForms::refusesBrokenText()
{
    QFETCH(QString, formId);
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    const FormResult result = findForm(formId)->read(text);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY2(!result.error.contains(u"s3cr3t"), qPrintable(result.error));
    QCOMPARE(result.errorPosition, position);
}

// A NUL, raw or escaped, would end a value wherever it goes as a C string, and some forms would
// write it raw: every reader in the list refuses it, where it stands.
void TestForms::refusesNulCharacters_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");

    const auto nulIn = [](const char *before, const char *after) {
        return QString::fromUtf8(before) + QChar(0) + QString::fromUtf8(after);
    };
    QTest::newRow("libpq URI: %00 in the password") << "libpq-uri" << "postgresql://u:s3cr3t%00@h/d" << qsizetype(21);
    QTest::newRow("libpq URI: %00 in the database") << "libpq-uri" << "postgresql://h/d%00b" << qsizetype(16);
    QTest::newRow("libpq URI: %00 in a query value")
        << "libpq-uri" << "postgresql://h/d?application_name=a%00" << qsizetype(35);
    QTest::newRow("MySQL URI: %00 in the user") << "mysql-uri" << "mysql://u%00@h/d" << qsizetype(9);
    QTest::newRow("JDBC PostgreSQL: %00 in the password")
        << "jdbc" << "jdbc:postgresql://h/d?password=s3cr3t%00" << qsizetype(37);
    QTest::newRow("SQLAlchemy: %00 in the password") << "sqlalchemy" << "mssql+pyodbc://u:s3cr3t%00@h/d" << qsizetype(23);
    QTest::newRow("SQLAlchemy SQLite: %00 in a query value") << "sqlalchemy" << "sqlite:///a.db?x=a%00" << qsizetype(18);
    QTest::newRow("ODBC: a raw NUL") << "odbc" << nulIn("DSN=x;PWD=s3cr3t", "") << qsizetype(16);
    QTest::newRow("OLE DB: a raw NUL") << "oledb" << nulIn("Provider=MSDASQL.1;Password=s3cr3t", "") << qsizetype(34);
    QTest::newRow("libpq keywords: a raw NUL") << "libpq-keywords" << nulIn("host=h dbname=a", "b") << qsizetype(15);
    QTest::newRow("libpq URI: a raw NUL") << "libpq-uri" << nulIn("postgresql://h/a", "b") << qsizetype(16);
    QTest::newRow("MySQL URI: a raw NUL") << "mysql-uri" << nulIn("mysql://h/a", "b") << qsizetype(11);
    QTest::newRow("JDBC SQLite: a raw NUL") << "jdbc" << nulIn("jdbc:sqlite:/a", "b") << qsizetype(14);
    QTest::newRow("SQLAlchemy: a raw NUL") << "sqlalchemy" << nulIn("sqlite:///a", "b") << qsizetype(11);
    QTest::newRow(".NET: a raw NUL") << "dotnet" << nulIn("Host=h;Username=u;Database=a", "b") << qsizetype(28);
}

void TestForms::refusesNulCharacters()
{
    QFETCH(QString, formId);
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    const FormResult result = findForm(formId)->read(text);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(u"NUL"), qPrintable(result.error));
    QVERIFY2(!result.error.contains(u"s3cr3t"), qPrintable(result.error));
    QCOMPARE(result.errorPosition, position);
}

void TestForms::recognisesForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formId");

    QTest::newRow("ODBC by DRIVER") << "DRIVER={SQLite3};Database=x" << "odbc";
    QTest::newRow("ODBC by DSN") << "dsn=Sales" << "odbc";
    QTest::newRow("OLE DB by Provider") << "Provider=MSDASQL.1;Data Source=x" << "oledb";
    QTest::newRow("Npgsql by its own spellings") << "Host=h;Username=u" << "dotnet";
    QTest::newRow("SqlClient or MySqlConnector: left alone") << "Server=h;Database=d;User Id=u;Password=p" << "";
    QTest::newRow("SqlClient or SQLite: left alone") << "Data Source=app.db" << "";
    QTest::newRow("SqlClient by its own spellings") << "Data Source=h;Initial Catalog=d;Integrated Security=SSPI"
                                                    << "dotnet";
    QTest::newRow("Npgsql's keys, but a value .NET refuses") << "Host=h;Username=u'" << "";
    // A pool's size or a keepalive that no provider's table here knows does not make the string
    // unreadable; one key of a provider's beside it says too little.
    QTest::newRow("Npgsql beside settings no table here knows")
        << "Host=h;Database=d;Username=u;Tcp Keepalive=true;Include Error Detail=true" << "dotnet";
    QTest::newRow("one key of Npgsql's beside an unknown one: left alone") << "Host=h;Foo=1" << "";
    QTest::newRow("libpq keywords") << "host=h dbname=d" << "libpq-keywords";
    QTest::newRow("one libpq keyword reads as ODBC's") << "host=h" << "";
    QTest::newRow("a ';' makes it ODBC's") << "host=a;b port=5" << "";
    QTest::newRow("libpq keywords with a quoted ';'") << "host=h password='a;b'" << "libpq-keywords";
    QTest::newRow("SQLAlchemy SQLite") << "sqlite:///x.db" << "sqlalchemy";
    QTest::newRow("SQLAlchemy with a driver") << "postgresql+psycopg2://h/d" << "sqlalchemy";
    QTest::newRow("PostgreSQL URI, any case") << "PostgreSQL://h/d" << "libpq-uri";
    QTest::newRow("JDBC") << "jdbc:sqlite:x" << "jdbc";
    QTest::newRow("MySQL URI") << "mysql://h" << "mysql-uri";
    QTest::newRow("empty") << "  " << "";
    QTest::newRow("prose") << "just some words" << "";
}

void TestForms::recognisesForms()
{
    QFETCH(QString, text);
    QFETCH(QString, formId);
    const Form *form = recogniseForm(text);
    QCOMPARE(form ? form->id : QString(), formId);
}

void TestForms::readsDotNetByTheProviderNamed_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ConnectionSettings>("expected"); // family Generic: refused

    const QString inDoubt = QStringLiteral("Server=h;Database=d;User ID=u;Password=p");
    QTest::newRow("SqlClient: keys that fit MySqlConnector too")
        << "dotnet-sqlclient" << inDoubt << ConnectionSettings(S(MS).host("h").db("d").user("u").password("p"));
    QTest::newRow("MySqlConnector: the same keys")
        << "dotnet-mysqlconnector" << inDoubt << ConnectionSettings(S(MY).host("h").db("d").user("u").password("p"));
    QTest::newRow("SqlClient: tcp:, an instance and a port")
        << "dotnet-sqlclient" << "Data Source=tcp:h\\inst,1500" << ConnectionSettings(S(MS).host("h\\inst", "1500"));
    QTest::newRow("SqlClient: the last alias of the server counts")
        << "dotnet-sqlclient" << "Addr=a;Network Address=b;Initial Catalog=c" << ConnectionSettings(S(MS).host("b").db("c"));
    QTest::newRow("SqlClient: an alias given empty takes the server away")
        << "dotnet-sqlclient" << "Server=a;Data Source=;Initial Catalog=c" << ConnectionSettings(S(MS).db("c"));
    QTest::newRow("SqlClient: a named pipe, refused")
        << "dotnet-sqlclient" << "Server=np:\\\\h\\pipe\\sql\\query" << ConnectionSettings();
    QTest::newRow("Npgsql: a key of SqlClient's, refused") << "dotnet-npgsql" << "Host=h;Encrypt=true"
                                                           << ConnectionSettings();
    QTest::newRow("Npgsql: a key no provider here knows, kept")
        << "dotnet-npgsql" << "Host=h;Kerberos Service Name=pg"
        << ConnectionSettings(S(PG).host("h").param("Kerberos Service Name", "pg", vocabulary::dotnet));
    QTest::newRow("Npgsql: no password where the value is empty")
        << "dotnet-npgsql" << "Host=h;Password=" << ConnectionSettings(S(PG).host("h"));
    QTest::newRow("Npgsql: an empty password in quotes")
        << "dotnet-npgsql" << "Host=h;Password=\"\"" << ConnectionSettings(S(PG).host("h").password(""));
    QTest::newRow("Npgsql: an IPv6 host in brackets, with its port")
        << "dotnet-npgsql" << "Host=[::1]:5433,h" << ConnectionSettings(S(PG).host("::1", "5433").host("h"));
    QTest::newRow("Npgsql: brackets without an address stand as written")
        << "dotnet-npgsql" << "Host=[]?x" << ConnectionSettings(S(PG).host("[]?x"));
    QTest::newRow("Npgsql: text after an address's brackets keeps them")
        << "dotnet-npgsql" << "Host=[::1]x" << ConnectionSettings(S(PG).host("[::1]x"));
    QTest::newRow("Microsoft.Data.Sqlite: Data Source is the file")
        << "dotnet-sqlite" << "Data Source=app.db;Cache=Shared"
        << ConnectionSettings(S(LITE).db("app.db").param("Cache", "Shared", vocabulary::dotnet));
    QTest::newRow("a value .NET refuses") << "dotnet-npgsql" << "Host=h;Username=u'" << ConnectionSettings();
}

void TestForms::readsDotNetByTheProviderNamed()
{
    QFETCH(QString, formId);
    QFETCH(QString, text);
    QFETCH(ConnectionSettings, expected);
    const FormResult read = findForm(formId)->read(text);
    QCOMPARE(read.ok, expected.family != DriverFamily::Generic);
    if (read.ok)
        QCOMPARE(read.settings, expected);
    else
        QVERIFY(!read.error.isEmpty());
}

void TestForms::carriesOptionsBetweenLibpqAndNpgsql_data()
{
    QTest::addColumn<QString>("fromId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("libpq keywords to Npgsql") << "libpq-keywords" << "host=h options='-c geqo=off'"
                                              << "dotnet-npgsql" << "Host=h;Options=-c geqo=off";
    QTest::newRow("Npgsql to a libpq URI") << "dotnet-npgsql" << "Host=h;Options=\"-c a=b\"" << "libpq-uri"
                                           << "postgresql://h?options=-c%20a%3Db";
    QTest::newRow("Npgsql to pgjdbc") << "dotnet-npgsql" << "Host=h;Options=-c a=b" << "jdbc"
                                      << "jdbc:postgresql://h/?options=-c%20a%3Db";
}

// libpq's options, Npgsql's Options and pgjdbc's options are the server's start-up options alike.
void TestForms::carriesOptionsBetweenLibpqAndNpgsql()
{
    QFETCH(QString, fromId);
    QFETCH(QString, text);
    QFETCH(QString, toId);
    QFETCH(QString, expected);
    const FormResult read = findForm(fromId)->read(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    const FormText written = findForm(toId)->write(read.settings, withPassword);
    QVERIFY(written.leftOut.isEmpty());
    QCOMPARE(written.text, expected);
}

void TestForms::roundTripsThroughOwnReader_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<Field>("field");
    // Whether the form must carry every value of the field (not only name what it cannot).
    QTest::addColumn<bool>("mustCarry");

    struct Target
    {
        const char *formId;
        DriverFamily family;
        QList<Field> carries;
    };
    const QList<Field> all = {Field::User, Field::Password, Field::Database, Field::Parameter};
    const QList<Target> targets = {
        {"libpq-uri", PG, all},
        {"libpq-keywords", PG, all},
        {"mysql-uri", MY, all},
        {"jdbc", PG, all},
        // MariaDB Connector/J 2 decodes nothing, so '&' and '?' cannot be carried; they are named.
        {"jdbc", MY, {}},
        {"jdbc", MS, all},
        {"jdbc", LITE, {}},
        {"sqlalchemy", PG, {Field::User, Field::Password, Field::Parameter}},
        {"sqlalchemy", MY, {Field::User, Field::Password, Field::Parameter}},
        {"sqlalchemy", MS, {Field::User, Field::Password, Field::Parameter}},
        {"sqlalchemy", LITE, {}},
        {"dotnet", PG, all},
        {"dotnet", MY, all},
        {"dotnet", MS, all},
        {"dotnet", LITE, {Field::Database}},
        {"dotnet-npgsql", PG, all},
        {"dotnet-mysqlconnector", MY, all},
        {"dotnet-sqlclient", MS, all},
        {"dotnet-sqlite", LITE, {Field::Database}},
        // The drivers' own limits (psqlODBC's braces, MariaDB's trimming) are named, not carried.
        {"odbc", PG, {}},
        {"odbc", MY, {}},
        {"odbc", MS, {}},
        {"odbc", LITE, {}},
        {"oledb", PG, {}},
    };
    const auto fieldName = [](Field f) {
        switch (f) {
        case Field::User:
            return "user";
        case Field::Password:
            return "password";
        case Field::Database:
            return "database";
        case Field::Parameter:
            break;
        }
        return "parameter";
    };
    QList<std::pair<QByteArray, QString>> values;
    for (const auto &[name, value] : formstest::hostileValues())
        values.append({name, value});
    values.append({"empty", QString()});
    int n = 0;
    for (const QString &value : formstest::generatedValues(24, 20261216))
        values.append({"generated " + QByteArray::number(++n), value});

    for (const Target &target : targets) {
        // sqlite-jdbc's pragmas are the one kind of setting an SQLite form here carries.
        const bool sqlitePragmas = target.family == LITE && QByteArray(target.formId) == "jdbc";
        const QList<Field> fields = target.family != LITE ? all
            : sqlitePragmas                             ? QList<Field>{Field::Database, Field::Parameter}
                                                        : QList<Field>{Field::Database};
        for (const Field field : fields) {
            for (const auto &[name, value] : values) {
                // An empty user or database is no value at all; an empty password is.
                if (value.isEmpty() && field != Field::Password)
                    continue;
                ConnectionSettings settings = baseSettings(target.family);
                // An ODBC string names its driver, and reading it back keeps the name; so does pyodbc's URL.
                if (QByteArray(target.formId) == "odbc" || QByteArray(target.formId) == "oledb"
                    || (QByteArray(target.formId) == "sqlalchemy" && target.family == MS))
                    settings.driver = defaultDriverName(target.family);
                setField(settings, field, value, QString::fromLatin1(target.formId));
                QTest::addRow("%s %s, %s: %s", target.formId, qPrintable(databaseName(target.family)),
                              fieldName(field), name.constData())
                    << QString::fromLatin1(target.formId) << settings << field << target.carries.contains(field);
            }
        }
    }
}

void TestForms::roundTripsThroughOwnReader()
{
    QFETCH(QString, formId);
    QFETCH(ConnectionSettings, settings);
    QFETCH(Field, field);
    QFETCH(bool, mustCarry);
    const Form *form = findForm(formId);
    const FormText written = form->write(settings, withPassword);
    if (mustCarry) {
        QVERIFY2(written.leftOut.isEmpty(),
                 qPrintable(written.leftOut.value(0).name + QStringLiteral(": ") + written.leftOut.value(0).reason));
    }
    if (written.text.isEmpty()) {
        QVERIFY(!written.leftOut.isEmpty());
        return;
    }
    const FormResult read = form->read(written.text);
    QVERIFY2(read.ok, qPrintable(read.error + QStringLiteral(" in ") + written.text));
    ConnectionSettings expected = settings;
    if (!written.leftOut.isEmpty()) {
        // Only the field that holds the hard value may be left out; the rest must come back.
        copyField(expected, read.settings, field);
        for (const Omission &omission : written.leftOut) {
            const QString value = field == Field::Password ? *settings.password : QString();
            QVERIFY(value.size() < 3 || !(omission.name + omission.reason).contains(value));
        }
    }
    QCOMPARE(read.settings, expected);
}

void TestForms::writesPasswordOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<ConnectionSettings>("settings");
    for (const Form &form : forms()) {
        for (const DriverFamily family : {PG, MY, MS}) {
            if (!formSupports(form, family))
                continue;
            ConnectionSettings settings = baseSettings(family);
            settings.password = QStringLiteral("Pa55-word");
            QTest::addRow("%s, %s", qPrintable(form.id), qPrintable(databaseName(family))) << form.id << settings;
            settings.password = QString();
            QTest::addRow("%s, %s, empty password", qPrintable(form.id), qPrintable(databaseName(family)))
                << form.id << settings;
        }
    }
}

void TestForms::writesPasswordOnlyWhenAsked()
{
    QFETCH(QString, formId);
    QFETCH(ConnectionSettings, settings);
    const Form *form = findForm(formId);
    const FormText without = form->write(settings, WriteOptions{false});
    QVERIFY(!without.text.isEmpty());
    QVERIFY(!without.text.contains(u"Pa55-word"));
    QCOMPARE(form->read(without.text).settings.password, std::nullopt);
    const FormText with = form->write(settings, withPassword);
    QCOMPARE(form->read(with.text).settings.password, settings.password);
}

void TestForms::namesWhatAFormCannotSay_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<bool>("written");

    const ConnectionSettings twoHosts = S(PG).host("a", "5432").host("b", "5433").db("d");
    QTest::newRow("SQLAlchemy takes one host for MySQL")
        << "sqlalchemy" << ConnectionSettings(S(MY).host("a", "3306").host("b", "3307").db("d")) << QStringList{"Host 2"}
        << true;
    QTest::newRow("SQLAlchemy: libpq's host list cannot hold ','")
        << "sqlalchemy" << ConnectionSettings(S(PG).host("a").host("b,c").host("d").db("d")) << QStringList{"Host 2"}
        << true;
    QTest::newRow("JDBC SQLite: a pragma value the driver would cut or trim")
        << "jdbc"
        << ConnectionSettings(S(LITE).db("a.db").param("date_string_format", "a=b", vocabulary::jdbc)
                                  .param("busy_timeout", "1&x", vocabulary::jdbc).param("cache_size", " 1", vocabulary::jdbc)
                                  .param("user_version", "", vocabulary::jdbc).param("foreign_keys", "on", vocabulary::jdbc))
        << QStringList{"date_string_format", "busy_timeout", "cache_size", "user_version"} << true;
    QTest::newRow("JDBC SQLite: not a pragma") << "jdbc"
        << ConnectionSettings(S(LITE).db("a.db").param("mode", "ro", vocabulary::jdbc)) << QStringList{"mode"} << true;
    QTest::newRow("a libpq setting pgjdbc has no name for")
        << "jdbc" << ConnectionSettings(S(PG).host("h").param("options", "-c x=1").param("keepalives", "1", vocabulary::libpq))
        << QStringList{"keepalives"} << true;
    QTest::newRow("ODBC takes one server") << "odbc" << twoHosts << QStringList{"Host 2"} << true;
    QTest::newRow("JDBC SQL Server takes one server")
        << "jdbc" << ConnectionSettings(S(MS).host("a").host("b")) << QStringList{"Host 2"} << true;
    QTest::newRow("MySqlConnector takes one port for all")
        << "dotnet" << ConnectionSettings(S(MY).host("a", "3306").host("b", "3307")) << QStringList{"Host 2"} << true;
    QTest::newRow("psqlODBC's own keyword has no place in a URI")
        << "libpq-uri" << ConnectionSettings(S(PG).host("h").param("UseDeclareFetch", "1", vocabulary::odbc))
        << QStringList{"UseDeclareFetch"} << true;
    QTest::newRow("an unknown libpq keyword is not written")
        << "libpq-keywords" << ConnectionSettings(S(PG).host("h").param("nonsense", "1", vocabulary::libpq))
        << QStringList{"nonsense"} << true;
    QTest::newRow("a DSN has no place in a URL")
        << "jdbc" << ConnectionSettings(S(PG).host("h").unmapped("DSN")) << QStringList{"DSN"} << true;
    QTest::newRow("JDBC has no socket folders") << "jdbc" << ConnectionSettings(S(PG).host("/run/postgresql").db("d"))
                                                << QStringList{"Host 1"} << true;
    QTest::newRow("libpq hosts cannot hold ','") << "libpq-uri" << ConnectionSettings(S(PG).host("a,b").db("d"))
                                                 << QStringList{"Host 1"} << true;
    QTest::newRow("a common setting MariaDB's JDBC driver spells otherwise")
        << "jdbc" << ConnectionSettings(S(MY).host("h").param("connect_timeout", "5")) << QStringList{"connect_timeout"}
        << true;
    QTest::newRow("SQLAlchemy cannot end a database at '?'")
        << "sqlalchemy" << ConnectionSettings(S(PG).host("h").db("a?b")) << QStringList{"Database"} << false;
    QTest::newRow("libpq forms are PostgreSQL's") << "libpq-keywords" << ConnectionSettings(S(MY).host("h"))
                                                  << QStringList{"MariaDB/MySQL"} << false;
    QTest::newRow("psqlODBC cannot take ';' in a user name")
        << "odbc" << ConnectionSettings(S(PG).host("h").user("a;b")) << QStringList{"Username"} << true;
    QTest::newRow("libpq keywords cannot carry a NUL")
        << "libpq-keywords" << ConnectionSettings(S(PG).host("h").password(QStringLiteral("a") + QChar(0) + u'b'))
        << QStringList{"password"} << true;
    QTest::newRow(".NET keys that fit several providers are named")
        << "dotnet" << ConnectionSettings(S(MY).db("d").password("p")) << QStringList{"Provider"} << true;
    // sqlite-jdbc splits its URL at the first '?' and reads "file:" and ":resource:" names as
    // something else than a file: such a name would open another file, so it is not written.
    QTest::newRow("JDBC SQLite: '?' in the file name")
        << "jdbc" << ConnectionSettings(S(LITE).db("/srv/a?journal_mode=WAL.db")) << QStringList{"Database"} << false;
    QTest::newRow("JDBC SQLite: a file name that starts with file:")
        << "jdbc" << ConnectionSettings(S(LITE).db("file:a.db")) << QStringList{"Database"} << false;
    QTest::newRow("JDBC SQLite: a file name that starts with :resource:")
        << "jdbc" << ConnectionSettings(S(LITE).db(":resource:a.db")) << QStringList{"Database"} << false;
    QTest::newRow("JDBC SQLite: '#' and ':' are a file name's like any other")
        << "jdbc" << ConnectionSettings(S(LITE).db("/srv/a#b:file:.db")) << QStringList() << true;
    QTest::newRow("no database, no JDBC URL") << "jdbc" << ConnectionSettings(S(DriverFamily::Generic).host("h"))
                                              << QStringList{"an unknown database"} << false;
}

void TestForms::namesWhatAFormCannotSay()
{
    QFETCH(QString, formId);
    QFETCH(ConnectionSettings, settings);
    QFETCH(QStringList, leftOut);
    QFETCH(bool, written);
    const FormText text = findForm(formId)->write(settings, withPassword);
    QStringList names;
    for (const Omission &omission : text.leftOut) {
        names << omission.name;
        QVERIFY(!omission.reason.isEmpty());
    }
    QCOMPARE(names, leftOut);
    QCOMPARE(!text.text.isEmpty(), written);
}

void TestForms::quotesDotNetValuesByDocumentedRules_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "plain" << "Password=plain";
    QTest::newRow("';' in double quotes") << "a;b" << "Password=\"a;b\"";
    QTest::newRow("double quotes in single quotes") << "say \"hi\"" << "Password='say \"hi\"'";
    QTest::newRow("single quote in double quotes") << "it's" << "Password=\"it's\"";
    QTest::newRow("both quotes: double quotes doubled") << "a'b\"c" << "Password=\"a'b\"\"c\"";
    QTest::newRow("blanks at the ends kept by quotes") << " x " << "Password=\" x \"";
    QTest::newRow("empty") << "" << "Password=\"\"";
    QTest::newRow("leading '=' quoted") << "=a" << "Password=\"=a\"";
    QTest::newRow("'=' inside needs nothing") << "a=b" << "Password=a=b";
}

void TestForms::quotesDotNetValuesByDocumentedRules()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    ConnectionSettings settings = S(PG).user("u");
    settings.password = value;
    const FormText text = writeDotNet(settings, withPassword);
    QCOMPARE(text.text, "Username=u;" + expected);
    QCOMPARE(readDotNet(text.text).settings.password, std::optional(value));
}

void TestForms::mapsSettingsToDriverKeywords_data()
{
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<QString>("odbc");

    QTest::newRow("psqlODBC") << ConnectionSettings(S(PG).host("h", "5433").db("d").user("u").password("p").tls(
        TlsMode::Require))
                              << "DRIVER=PostgreSQL Unicode;Servername=h;Port=5433;Database=d;Username=u;Password=p;"
                                 "SSLmode=require";
    QTest::newRow("MariaDB, socket folder as host")
        << ConnectionSettings(S(MY).host("/run/mysqld/mysqld.sock").db("d").user("u").param("connect_timeout", "5"))
        << "DRIVER=MariaDB Unicode;SOCKET=/run/mysqld/mysqld.sock;DATABASE=d;UID=u;CONN_TIMEOUT=5";
    QTest::newRow("FreeTDS") << ConnectionSettings(S(MS).host("sql", "1433").db("Sales").user("sa").param(
        "application_name", "q"))
                             << "DRIVER=FreeTDS;Server=sql;Port=1433;Database=Sales;UID=sa;APP=q";
    QTest::newRow("SQLite3") << ConnectionSettings(S(LITE).db("/srv/app.db")) << "DRIVER=SQLite3;Database=/srv/app.db";
}

void TestForms::mapsSettingsToDriverKeywords()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, odbc);
    const OdbcMapping mapping = odbcPropertiesFor(settings, QString(), withPassword);
    QVERIFY(mapping.leftOut.isEmpty());
    QCOMPARE(writeOdbc(mapping.properties), odbc);
    // The driver chosen for the family is read back as named.
    ConnectionSettings named = settings;
    named.driver = defaultDriverName(settings.family);
    QCOMPARE(settingsFromOdbc(mapping.properties, settings.family), named);
}

// Written as ODBC, a string keeps the data source and the driver it named, installed or not
// (another driver of the family is another driver), and its keywords as they are; libpq's
// settings that psqlODBC has no keyword for go into pqopt.
void TestForms::convertsToOdbcKeepingWhatItNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("leftOut");

    QTest::newRow("a data source") << "DSN=sales;UID=u" << "odbc" << "DSN=sales;UID=u" << QStringList();
    QTest::newRow("a file data source, as ODBC and OLE DB")
        << "FILEDSN=/etc/odbc/sales.dsn;UID=u" << "oledb"
        << "Provider=MSDASQL.1;Persist Security Info=True;Extended Properties=\"FILEDSN=/etc/odbc/sales.dsn;UID=u\""
        << QStringList();
    QTest::newRow("a driver not installed here, unknown keywords")
        << "DRIVER={Acme ODBC 9};SERVER=h;UID=u;Flavour={a;b};x.y=1" << "odbc"
        << "DRIVER=Acme ODBC 9;SERVER=h;UID=u;Flavour={a;b};x.y=1" << QStringList();
    QTest::newRow("SQLite's driver is not SQLite3's")
        << "DRIVER={SQLite};Database=/srv/a.db" << "odbc" << "DRIVER=SQLite;Database=/srv/a.db" << QStringList();
    QTest::newRow("psqlODBC's ANSI driver is not its Unicode one")
        << "DRIVER={PostgreSQL ANSI};Servername=h;Database=d" << "odbc"
        << "DRIVER=PostgreSQL ANSI;Servername=h;Database=d" << QStringList();
    QTest::newRow("SQL Server's driver is not FreeTDS")
        << "Driver={SQL Server};Server=h;Database=d" << "odbc" << "DRIVER=SQL Server;Server=h;Database=d;"
        << QStringList();
    QTest::newRow("OLE DB: the Data Source") << "Provider=MSDASQL.1;Data Source=sales;User ID=u" << "odbc"
                                             << "DSN=sales;UID=u" << QStringList();
    QTest::newRow("OLE DB: the Provider string's driver")
        << "Provider=MSDASQL;Extended Properties=\"DRIVER={PostgreSQL ANSI};Servername=h\"" << "oledb"
        << "Provider=MSDASQL.1;Persist Security Info=True;Extended Properties=\"DRIVER=PostgreSQL ANSI;Servername=h\""
        << QStringList();
    QTest::newRow("a URI: the family's driver, the CA file in pqopt")
        << "postgresql://h/db?sslrootcert=/etc/ca.pem&sslmode=verify-full" << "odbc"
        << "DRIVER=PostgreSQL Unicode;Servername=h;Database=db;SSLmode=verify-full;pqopt=sslrootcert=/etc/ca.pem"
        << QStringList();
    QTest::newRow("a URI: libpq's settings, quoted as libpq reads them")
        << "postgresql://h/db?application_name=my%20app&connect_timeout=5&sslcert=/c.pem" << "odbc"
        << "DRIVER=PostgreSQL Unicode;Servername=h;Database=db;pqopt=application_name='my app' connect_timeout=5 "
           "sslcert=/c.pem"
        << QStringList();
    QTest::newRow("pqopt's libpq settings into a libpq URI")
        << "DRIVER={PostgreSQL Unicode};Servername=h;Database=db;pqopt={options='-c search_path=x' keepalives=1 "
           "target_session_attrs=any sslrootcert=/ca.pem}"
        << "libpq-uri" << "postgresql://h/db?options=-c%20search_path%3Dx&keepalives=1&target_session_attrs=any&sslrootcert=%2Fca.pem"
        << QStringList();
    QTest::newRow("pqopt's libpq settings into libpq keywords")
        << "DRIVER={PostgreSQL Unicode};Servername=h;pqopt={application_name='a b' connect_timeout=5}"
        << "libpq-keywords" << "host=h application_name='a b' connect_timeout=5" << QStringList();
    QTest::newRow("pqopt's options into pgjdbc's")
        << "DRIVER={PostgreSQL Unicode};Servername=h;Database=db;pqopt={options='-c a=b' keepalives=1}" << "jdbc"
        << "jdbc:postgresql://h/db?options=-c%20a%3Db" << QStringList{"keepalives"};
    QTest::newRow("pqopt kept, with what stays in it, ODBC to ODBC")
        << "DRIVER={PostgreSQL Unicode};Servername=h;pqopt={host=o keepalives=1};UseDeclareFetch=1" << "odbc"
        << "DRIVER=PostgreSQL Unicode;Servername=h;pqopt=host=o keepalives=1;UseDeclareFetch=1" << QStringList();
    QTest::newRow("libpq's options into pgjdbc's") << "postgresql://h/db?options=-c%20a%3Db%20-c%20x%3Dy" << "jdbc"
        << "jdbc:postgresql://h/db?options=-c%20a%3Db%20-c%20x%3Dy" << QStringList();
    QTest::newRow("pgjdbc's options into libpq's") << "jdbc:postgresql://h/db?options=-c+a%3Db" << "libpq-uri"
        << "postgresql://h/db?options=-c%20a%3Db" << QStringList();
    QTest::newRow("pgjdbc's options into pqopt") << "jdbc:postgresql://h/db?options=-c+a%3Db" << "odbc"
        << "DRIVER=PostgreSQL Unicode;Servername=h;Database=db;pqopt=options='-c a=b'" << QStringList();
    QTest::newRow("a SQL Server instance from JDBC into ODBC")
        << "jdbc:sqlserver://h;instanceName=inst;databaseName=d" << "odbc" << "DRIVER=FreeTDS;Server=h\\inst;Database=d;"
        << QStringList();
    QTest::newRow("a SQL Server instance from ODBC into JDBC")
        << "DRIVER={FreeTDS};Server=h\\inst;Port=1500;Database=d" << "jdbc" << "jdbc:sqlserver://h\\inst:1500;databaseName=d"
        << QStringList();
    QTest::newRow("a SQL Server instance into SQLAlchemy's host")
        << "DRIVER={FreeTDS};Server=h\\inst;Database=d" << "sqlalchemy" << "mssql+pyodbc://h\\inst/d?driver=FreeTDS"
        << QStringList();
    QTest::newRow("a SQL Server instance and port into SQLAlchemy's odbc_connect")
        << "jdbc:sqlserver://h\\inst:1500;databaseName=d" << "sqlalchemy"
        << "mssql+pyodbc:///?odbc_connect=DRIVER%253DFreeTDS%253BServer%253Dh%255Cinst%253BPort%253D1500%253BDatabase%253Dd%253B"
        << QStringList();
    QTest::newRow("SQLAlchemy names SQL Server's driver to pyodbc as the string did")
        << "Driver={SQL Server};Server=h;Database=d" << "sqlalchemy" << "mssql+pyodbc://h/d?driver=SQL%20Server"
        << QStringList();
    QTest::newRow("a file data source has no place in a URI")
        << "FILEDSN=/etc/odbc/sales.dsn;DRIVER={PostgreSQL Unicode};Servername=h" << "libpq-uri"
        << "postgresql://h" << QStringList{"FILEDSN"};
}

void TestForms::convertsToOdbcKeepingWhatItNames()
{
    QFETCH(QString, text);
    QFETCH(QString, formId);
    QFETCH(QString, written);
    QFETCH(QStringList, leftOut);
    const Form *source = recogniseForm(text);
    QVERIFY(source);
    const FormResult read = source->read(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    const FormText out = findForm(formId)->write(read.settings, withPassword);
    QStringList names;
    for (const Omission &omission : out.leftOut)
        names << omission.name;
    QCOMPARE(names, leftOut);
    QCOMPARE(out.text, written);
}

// Persist Security Info says what "Allow saving password" said, password or none, as the sheet's
// data-link files say it: the OLE DB string read back keeps the user's choice.
void TestForms::oleDbPersistsSecurityInfoWhenThePasswordMayBeSaved_data()
{
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<bool>("includePassword");
    QTest::addColumn<QString>("written");

    const ConnectionSettings withOne = S(LITE).driver("SQLite3").db("/a.db").password("pw");
    const ConnectionSettings withNone = S(LITE).driver("SQLite3").db("/a.db");
    const QString inner = QStringLiteral("Extended Properties=\"DRIVER=SQLite3;Database=/a.db");
    QTest::newRow("a password, saved") << withOne << true
                                       << "Provider=MSDASQL.1;Persist Security Info=True;" + inner + ";PWD=pw\"";
    QTest::newRow("a password, not saved") << withOne << false
                                           << "Provider=MSDASQL.1;Persist Security Info=False;" + inner + "\"";
    QTest::newRow("no password, saving allowed") << withNone << true
                                                 << "Provider=MSDASQL.1;Persist Security Info=True;" + inner + "\"";
    QTest::newRow("no password, saving not allowed")
        << withNone << false << "Provider=MSDASQL.1;Persist Security Info=False;" + inner + "\"";
}

void TestForms::oleDbPersistsSecurityInfoWhenThePasswordMayBeSaved()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(bool, includePassword);
    QFETCH(QString, written);
    QCOMPARE(findForm(u"oledb")->write(settings, WriteOptions{includePassword}).text, written);
}

// A key's password goes into pqopt as any libpq setting does, and so only when the password is
// asked for; it is named, never shown, when it is left out.
void TestForms::leavesSecretsOutOfPqoptUnlessAsked()
{
    const FormResult read = findForm(u"libpq-uri")->read(u"postgresql://h/db?sslkey=/k.pem&sslpassword=s3cr3t");
    QVERIFY2(read.ok, qPrintable(read.error));
    const Form *odbc = findForm(u"odbc");
    const FormText without = odbc->write(read.settings, WriteOptions{false});
    QCOMPARE(without.text, "DRIVER=PostgreSQL Unicode;Servername=h;Database=db;pqopt=sslkey=/k.pem");
    QCOMPARE(without.secretsLeftOut, QStringList{"sslpassword in pqopt"});
    const FormText with = odbc->write(read.settings, withPassword);
    QCOMPARE(with.text, "DRIVER=PostgreSQL Unicode;Servername=h;Database=db;pqopt=sslpassword=s3cr3t sslkey=/k.pem");
    QVERIFY(with.secretsLeftOut.isEmpty());
}

void TestForms::writesHostListsAsTheirReadersTakeThem_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<QString>("expected");
    QTest::newRow("MySQL URI: several hosts in brackets")
        << "mysql-uri" << ConnectionSettings(S(MY).host("h1", "3306").host("::1").db("d")) << "mysql://[h1:3306,[::1]]/d";
    QTest::newRow("MySQL URI: one host bare") << "mysql-uri" << ConnectionSettings(S(MY).host("h1", "3306").db("d"))
                                              << "mysql://h1:3306/d";
    // An IPv6 zone: libpq and MySQL decode the bracketed host (RFC 6874's %25), the JDBC
    // drivers and SQLAlchemy take it as it stands.
    QTest::newRow("libpq URI: an IPv6 zone") << "libpq-uri" << ConnectionSettings(S(PG).host("fe80::1%eth0", "5433").db("d"))
                                             << "postgresql://[fe80::1%25eth0]:5433/d";
    QTest::newRow("MySQL URI: an IPv6 zone") << "mysql-uri" << ConnectionSettings(S(MY).host("fe80::1%eth0").db("d"))
                                             << "mysql://[fe80::1%25eth0]/d";
    QTest::newRow("JDBC PostgreSQL: an IPv6 zone") << "jdbc" << ConnectionSettings(S(PG).host("fe80::1%eth0", "5433").db("d"))
                                                   << "jdbc:postgresql://[fe80::1%eth0]:5433/d";
    QTest::newRow("JDBC MariaDB: an IPv6 zone") << "jdbc" << ConnectionSettings(S(MY).host("fe80::1%eth0", "3307").db("d"))
                                                << "jdbc:mariadb://[fe80::1%eth0]:3307/d";
    // MySQL Connector/J decodes every part of its URL (its "Connection URL Syntax"), the zone's
    // '%' too; the user goes before the hosts.
    QTest::newRow("JDBC MySQL: a host list, a user with '@'")
        << "jdbc-mysql" << ConnectionSettings(S(MY).host("h1", "3306").host("h2").db("d b").user("a@b"))
        << "jdbc:mysql://a%40b@h1:3306,h2/d%20b";
    QTest::newRow("JDBC MySQL: an IPv6 zone") << "jdbc-mysql"
                                              << ConnectionSettings(S(MY).host("fe80::1%eth0", "3307").db("d"))
                                              << "jdbc:mysql://[fe80::1%25eth0]:3307/d";
    QTest::newRow("SQLAlchemy PostgreSQL: an IPv6 zone")
        << "sqlalchemy" << ConnectionSettings(S(PG).host("fe80::1%eth0").db("d")) << "postgresql+psycopg2://[fe80::1%eth0]/d";
    QTest::newRow("SQLAlchemy PostgreSQL: several hosts as host:port in the query")
        << "sqlalchemy" << ConnectionSettings(S(PG).host("h1", "5432").host("/run/pg sock").host("h3").db("d").user("u"))
        << "postgresql+psycopg2://u@/d?host=h1%3A5432&host=%2Frun%2Fpg%20sock&host=h3";
    QTest::newRow("SQLAlchemy PostgreSQL: several hosts, one IPv6, as lists")
        << "sqlalchemy" << ConnectionSettings(S(PG).host("::1", "5432").host("h2").db("d"))
        << "postgresql+psycopg2:///d?host=%3A%3A1%2Ch2&port=5432%2C";
    QTest::newRow("SQLAlchemy PostgreSQL: several hosts, the default among them, as lists")
        << "sqlalchemy" << ConnectionSettings(S(PG).host("h1").host("").host("h3", "5").db("d"))
        << "postgresql+psycopg2:///d?host=h1%2C%2Ch3&port=%2C%2C5";
    QTest::newRow("SQLAlchemy SQLite: in memory") << "sqlalchemy" << ConnectionSettings(S(LITE).db(":memory:"))
                                                  << "sqlite://";
    QTest::newRow("JDBC SQLite: pragmas") << "jdbc"
        << ConnectionSettings(S(LITE).db("/srv/a#b.db").param("foreign_keys", "true", vocabulary::jdbc)
                                  .param("date_string_format", "yyyy-MM-dd HH:mm", vocabulary::jdbc))
        << "jdbc:sqlite:/srv/a#b.db?foreign_keys=true&date_string_format=yyyy-MM-dd HH:mm";
    QTest::newRow("SQLAlchemy SQL Server: a data source")
        << "sqlalchemy" << ConnectionSettings(S(MS).dsn("sales").host("", "1433").user("u")) << "mssql+pyodbc://u@sales:1433";
    QTest::newRow("SQLAlchemy SQL Server: a data source named like an IPv6 address")
        << "sqlalchemy" << ConnectionSettings(S(MS).dsn("::1").user("u")) << "mssql+pyodbc://u@[::1]";
    QTest::newRow("SQLAlchemy SQL Server: a server without a database")
        << "sqlalchemy" << ConnectionSettings(S(MS).driver("FreeTDS").host("h").user("u"))
        << "mssql+pyodbc:///?odbc_connect=DRIVER%253DFreeTDS%253BServer%253Dh%253BUID%253Du%253B";
}

void TestForms::writesHostListsAsTheirReadersTakeThem()
{
    QFETCH(QString, formId);
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, expected);
    const FormText written = findForm(formId)->write(settings, WriteOptions{});
    QCOMPARE(written.text, expected);
    QVERIFY(written.leftOut.isEmpty());
    const FormResult read = findForm(formId)->read(written.text);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.settings, settings);
}

// MariaDB Connector/J 2.7 takes an address in brackets without a port as port 0, and we refuse
// to read one: the default port it means is written out.
void TestForms::writesMariaDbsDefaultPortAfterAnIpv6Address()
{
    const ConnectionSettings settings = S(MY).host("2001:db8::1").host("h").db("d");
    const FormText written = findForm(u"jdbc")->write(settings, WriteOptions{});
    QCOMPARE(written.text, "jdbc:mariadb://[2001:db8::1]:3306,h/d");
    QVERIFY(!findForm(u"jdbc")->read(u"jdbc:mariadb://[2001:db8::1],h/d").ok);
}

void TestForms::namesTheLibpqKeywordMeant_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("URI, a letter missing") << "libpq-uri" << "postgresql://h/d?sslmod=require"
                                           << "\u201csslmod\u201d is not a libpq keyword; did you mean sslmode?";
    QTest::newRow("keywords, a letter missing") << "libpq-keywords" << "host=h dbnam=x"
                                                << "\u201cdbnam\u201d is not a libpq keyword; did you mean dbname?";
    QTest::newRow("nothing near") << "libpq-uri" << "postgresql://h/d?frobnicate=1"
                                  << "\u201cfrobnicate\u201d is not a libpq keyword.";
}

// libpq refuses a keyword it does not know, and so do we, naming the keyword it most likely
// misspells.
void TestForms::namesTheLibpqKeywordMeant()
{
    QFETCH(QString, formId);
    QFETCH(QString, text);
    QFETCH(QString, said);
    const FormResult read = findForm(formId)->read(text);
    QVERIFY(!read.ok);
    QCOMPARE(read.error, said);
}

void TestForms::listsEveryFormOnce()
{
    QStringList ids;
    for (const Form &form : forms()) {
        QVERIFY(form.read && form.write && !form.title.isEmpty());
        ids << form.id;
    }
    QCOMPARE(ids, (QStringList{"odbc", "oledb", "libpq-uri", "libpq-keywords", "mysql-uri", "jdbc", "jdbc-mysql", "sqlalchemy",
                               "dotnet", "dotnet-npgsql", "dotnet-mysqlconnector", "dotnet-sqlclient",
                               "dotnet-sqlite"}));
    QCOMPARE(findForm(u"nonesuch"), nullptr);
}

QTEST_GUILESS_MAIN(TestForms)
#include "tst_forms.moc"
