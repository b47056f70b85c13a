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
// that the URL names too, which each reads in its own way.
class TestFormsParsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void weReadSqlAlchemyUrlsAsTheirDialectsDo_data();
    void weReadSqlAlchemyUrlsAsTheirDialectsDo();
    void weReadJdbcUrlsAsTheirDriversDo_data();
    void weReadJdbcUrlsAsTheirDriversDo();
    void pyodbcGetsTheSameStringFromOurUrl_data();
    void pyodbcGetsTheSameStringFromOurUrl();
    void sqlAlchemyReadsWhatWeWrite_data();
    void sqlAlchemyReadsWhatWeWrite();
    void pgjdbcReadsTheOptionsWeWrite_data();
    void pgjdbcReadsTheOptionsWeWrite();
    void sqliteJdbcReadsOurUrlsAsWeDo_data();
    void sqliteJdbcReadsOurUrlsAsWeDo();

private:
    QMap<QString, QJsonObject> m_sqlalchemy;
    // Each pyodbc URL's reading by SQLAlchemy, and that of the URL we write for what we read.
    QMap<QString, std::pair<QJsonObject, QJsonObject>> m_pyodbc;
    QMap<QString, QMap<QString, QString>> m_jdbc;
    // Settings written as a URL, by case: the text, and the dialect's or the driver's reading of it.
    QMap<QString, std::pair<FormText, QJsonObject>> m_sqlalchemyWritten;
    QMap<QString, std::pair<QString, QMap<QString, QString>>> m_jdbcWritten;
};

namespace {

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

// Settings that our SQLAlchemy writer puts where the dialects look: several PostgreSQL hosts,
// hostile names among them, and SQLite's in-memory database.
QList<std::pair<QString, ConnectionSettings>> sqlalchemyCases()
{
    QList<std::pair<QString, ConnectionSettings>> cases;
    for (const auto &[name, value] : formstest::hostileValues()) {
        ConnectionSettings s;
        s.family = DriverFamily::PostgreSQL;
        s.database = QStringLiteral("d");
        s.hosts = {{value, QStringLiteral("5432")}, {QStringLiteral("h2"), QString()},
                   {QStringLiteral("/run/pg sock"), QStringLiteral("5433")}};
        cases.append({QStringLiteral("several hosts, one %1").arg(QString::fromLatin1(name)), s});
    }
    ConnectionSettings s;
    s.family = DriverFamily::PostgreSQL;
    s.hosts = {{QStringLiteral("::1"), QStringLiteral("5432")}, {QStringLiteral("fe80::1%eth0"), QString()}};
    cases.append({QStringLiteral("several IPv6 hosts"), s});
    s.hosts = {{QStringLiteral("h1"), QString()}, {QString(), QString()}, {QStringLiteral("h3"), QStringLiteral("5")}};
    cases.append({QStringLiteral("the default host among several"), s});
    s = ConnectionSettings();
    s.family = DriverFamily::SQLite;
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

// The value of date_string_format in each: a hostile one.
QList<ConnectionSettings> sqlitePragmaSettings()
{
    QList<ConnectionSettings> cases;
    for (const auto &[name, value] : formstest::hostileValues()) {
        ConnectionSettings s;
        s.family = DriverFamily::SQLite;
        s.database = QStringLiteral("/srv/a#b.db");
        s.parameters = {{QStringLiteral("date_string_format"), value, vocabulary::jdbc.toString()},
                        {QStringLiteral("foreign_keys"), QStringLiteral("on"), vocabulary::jdbc.toString()}};
        cases.append(s);
    }
    return cases;
}

// libpq's options as pgjdbc receives them from the URL we write.
QStringList optionValues()
{
    QStringList values = {QStringLiteral("-c search_path=a,b -c statement_timeout=5min")};
    for (const auto &[name, value] : formstest::hostileValues())
        values.append(value);
    return values;
}

// A host and port list as a library receives them: one port stands for every host, and a list
// that is not given is one empty entry (the default).
std::pair<QStringList, QStringList> pairedLists(const QString &hostList, const QString &portList)
{
    const QStringList hosts = hostList.split(u',');
    QStringList ports = portList.split(u',');
    if (ports.size() == 1)
        ports = QStringList(hosts.size(), ports.constFirst());
    return {hosts, ports};
}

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

QByteArray runChecker(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("%s", process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace

void TestFormsParsers::initTestCase()
{
    QByteArray input;
    for (const QString &url : sqlalchemyUrls)
        input += QJsonDocument(QJsonObject{{"url", url}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    const QList<QByteArray> lines = runChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                               {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input)
                                        .split('\n');
    QVERIFY(lines.size() > sqlalchemyUrls.size());
    for (qsizetype i = 0; i < sqlalchemyUrls.size(); ++i)
        m_sqlalchemy.insert(sqlalchemyUrls.at(i), QJsonDocument::fromJson(lines.at(i)).object());

    input.clear();
    QStringList written;
    for (const QString &url : pyodbcUrls) {
        const FormResult ours = findForm(QStringLiteral("sqlalchemy"))->read(url);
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
        m_sqlalchemyWritten.insert(name, {text, {}});
        input += QJsonDocument(QJsonObject{{"url", text.text}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    }
    const QList<QByteArray> writtenLines = runChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                                      {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input)
                                               .split('\n');
    QVERIFY(writtenLines.size() > cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i)
        m_sqlalchemyWritten[cases.at(i).first].second = QJsonDocument::fromJson(writtenLines.at(i)).object();

    input.clear();
    QStringList jdbcInput = jdbcUrls;
    jdbcInput += sqliteUrls;
    for (const ConnectionSettings &settings : sqlitePragmaSettings())
        jdbcInput.append(findForm(QStringLiteral("jdbc"))->write(settings, WriteOptions{true}).text);
    for (const QString &value : optionValues()) {
        ConnectionSettings settings;
        settings.family = DriverFamily::PostgreSQL;
        settings.hosts = {{QStringLiteral("h"), QString()}};
        settings.database = QStringLiteral("d");
        settings.parameters = {{QStringLiteral("options"), value, QString()}};
        jdbcInput.append(findForm(QStringLiteral("jdbc"))->write(settings, WriteOptions{true}).text);
    }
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
        for (const QByteArray &pair : jdbcLines.at(i).split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0)
                read.insert(QString::fromUtf8(pair.first(eq)), QString::fromUtf8(QByteArray::fromBase64(pair.sliced(eq + 1))));
        }
        const qsizetype written = jdbcUrls.size() + sqliteUrls.size() + sqlitePragmaSettings().size();
        if (i < written)
            m_jdbc.insert(jdbcInput.at(i), read);
        else
            m_jdbcWritten.insert(optionValues().at(i - written), {jdbcInput.at(i), read});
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
    QVERIFY2(!read.isEmpty() && !read.contains(QStringLiteral("error")), qPrintable(url));
    const FormResult ours = findForm(QStringLiteral("sqlalchemy"))->read(url);
    QCOMPARE(ours.ok, !read.contains(QStringLiteral("connectError")));
    if (!ours.ok)
        return;
    const QJsonObject connect = read.value(QStringLiteral("connect")).toObject();
    if (ours.settings.family == DriverFamily::SQLite) {
        QCOMPARE(ours.settings.database, connect.value(QStringLiteral("file")).toString());
        return;
    }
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
    QVERIFY(m_jdbc.contains(url));
    const QMap<QString, QString> read = m_jdbc.value(url);
    const FormResult ours = findForm(QStringLiteral("jdbc"))->read(url);
    QCOMPARE(ours.ok, !read.contains(QStringLiteral("error")));
    if (!ours.ok)
        return;
    if (ours.settings.family == DriverFamily::PostgreSQL) {
        // No host, or an empty one, is the driver's default, which pgjdbc names.
        ConnectionSettings settings = ours.settings;
        if (settings.hosts.isEmpty())
            settings.hosts = {HostPort()};
        for (HostPort &host : settings.hosts) {
            if (host.host.isEmpty())
                host.host = QStringLiteral("localhost");
        }
        const auto [ourHosts, ourPorts] = ourLists(settings, QStringLiteral("5432"));
        QCOMPARE(ourHosts.join(u','), read.value(QStringLiteral("PGHOST")));
        QCOMPARE(ourPorts.join(u','), read.value(QStringLiteral("PGPORT")));
        QCOMPARE(parameterValue(ours.settings, u"options").value_or(QString()), read.value(QStringLiteral("options")));
    } else {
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
    const QJsonObject odbc = original.value(QStringLiteral("connect")).toObject().value(QStringLiteral("odbc")).toObject();
    QVERIFY2(!odbc.isEmpty(), qPrintable(QJsonDocument(original).toJson()));
    const FormResult ours = findForm(QStringLiteral("sqlalchemy"))->read(url);
    QVERIFY2(ours.ok, qPrintable(ours.error));
    const ConnectionSettings &settings = ours.settings;
    const HostPort host = settings.hosts.value(0);
    QCOMPARE(settings.dataSource, odbc.value(QStringLiteral("dsn")).toString());
    QCOMPARE(host.host, odbc.value(QStringLiteral("server")).toString());
    QCOMPARE(host.port, odbc.value(QStringLiteral("port")).toString());
    QCOMPARE(settings.database, odbc.value(QStringLiteral("database")).toString());
    QCOMPARE(settings.user, odbc.value(QStringLiteral("uid")).toString());
    QCOMPARE(settings.password.value_or(QString()), odbc.value(QStringLiteral("pwd")).toString());
    const QJsonObject again = ofOurs.value(QStringLiteral("connect")).toObject().value(QStringLiteral("odbc")).toObject();
    QCOMPARE(again, odbc);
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
    QVERIFY2(!written.text.isEmpty(), qPrintable(written.leftOut.value(0).reason));
    const QJsonObject connect = read.value(QStringLiteral("connect")).toObject();
    QVERIFY2(!connect.isEmpty(), qPrintable(written.text + QJsonDocument(read).toJson()));
    if (settings.family == DriverFamily::SQLite) {
        QVERIFY(written.leftOut.isEmpty());
        QCOMPARE(connect.value(QStringLiteral("file")).toString(),
                 settings.database.isEmpty() ? QStringLiteral(":memory:") : settings.database);
        return;
    }
    QList<HostPort> carried;
    QStringList leftOut;
    for (qsizetype i = 0; i < settings.hosts.size(); ++i) {
        if (settings.hosts.at(i).host.contains(u','))
            leftOut << QStringLiteral("Host %1").arg(i + 1);
        else
            carried << settings.hosts.at(i);
    }
    QStringList names;
    for (const Omission &omission : written.leftOut)
        names << omission.name;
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
    QVERIFY2(url.contains(u"options="), qPrintable(url));
    QCOMPARE(read.value(QStringLiteral("options")), value);
}

void TestFormsParsers::sqliteJdbcReadsOurUrlsAsWeDo_data()
{
    QTest::addColumn<QString>("url");
    // For a URL we wrote: the value we wrote; null for a pasted one, or when we named it as left out.
    QTest::addColumn<QString>("written");
    for (const QString &url : sqliteUrls)
        QTest::newRow(qPrintable(url)) << url << QString();
    for (const ConnectionSettings &settings : sqlitePragmaSettings()) {
        const FormText text = findForm(QStringLiteral("jdbc"))->write(settings, WriteOptions{true});
        const bool carried = text.leftOut.isEmpty();
        QTest::newRow(qPrintable(QStringLiteral("written: ") + text.text))
            << text.text << (carried ? settings.parameters.constFirst().value : QString());
    }
}

// sqlite-jdbc's reading of the settings after a file name (SQLiteConnection's
// extractPragmasFromFilename, asked directly): the file it opens and the pragmas it sets are our
// database and parameters; what it refuses, we refuse. A URL we write for pragmas gives them back,
// or names the one it cannot say.
void TestFormsParsers::sqliteJdbcReadsOurUrlsAsWeDo()
{
    QFETCH(QString, url);
    QFETCH(QString, written);
    const QMap<QString, QString> read = m_jdbc.value(url);
    if (read.contains(QStringLiteral("unavailable")))
        QSKIP("sqlite-jdbc is not installed (Debian: libxerial-sqlite-jdbc-java)");
    QVERIFY(!read.isEmpty());
    const FormResult ours = findForm(QStringLiteral("jdbc"))->read(url);
    QCOMPARE(ours.ok, !read.contains(QStringLiteral("error")));
    if (!ours.ok)
        return;
    QCOMPARE(ours.settings.database, read.value(QStringLiteral("file")));
    QMap<QString, QString> pragmas;
    for (auto it = read.begin(); it != read.end(); ++it) {
        if (it.key().startsWith(u"pragma."))
            pragmas.insert(it.key().sliced(7), it.value());
    }
    QMap<QString, QString> ourPragmas;
    for (const Parameter &p : ours.settings.parameters)
        ourPragmas.insert(p.key, p.value);
    QCOMPARE(ourPragmas, pragmas);
    if (!written.isNull())
        QCOMPARE(pragmas.value(QStringLiteral("date_string_format")), written);
}

QTEST_GUILESS_MAIN(TestFormsParsers)
#include "tst_forms_parsers.moc"
