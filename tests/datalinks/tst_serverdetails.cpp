#include "ConnectionTest.h"
#include "DriverKeywords.h"
#include "FixtureInfo.h"
#include "OdbcCatalogue.h"
#include "SilentListener.h"
#include "TdsLoginRecorder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::FailureCause)
Q_DECLARE_METATYPE(datalinks::ConnectionFacts::Known)

// What Test Connection says about the server, against the throwaway PostgreSQL and MariaDB servers
// that pg-start.sh and mariadb-start.sh started on loopback, and FreeTDS where no server is needed:
// what a connection was, at which layer one failed, and the databases the server offers.
// The helper runs under a German locale, so that a layer read from a message's words would show.
class TestServerDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layers_data();
    void layers();
    void facts_data();
    void facts();
    void catalogues_data();
    void catalogues();
    void listingKeepsTheTimeoutAndCancel();
    void throughDataSource_data();
    void throughDataSource();
    void freeTdsThroughDataSource();
    void dataSourceLayers_data();
    void dataSourceLayers();

private:
    // Makes the user's odbc.ini hold one data source of that kind, named after it, at host:port.
    void writeDataSource(const QString &kind, const QString &host, const QString &port, const QString &database);
    // Connecting through that data source, with the log-on typed beside it. (unixODBC keeps what
    // it read of odbc.ini while the file's time, in whole seconds, stays the same, so each kind
    // has a name of its own: the family is looked up by name in this process.)
    PropertyList throughDataSource(const QString &kind) const;
    QTemporaryDir m_dataSources;
    PropertyList server(const QString &kind, const QString &host, const QString &port) const;
    QString port(const QString &kind, const QString &key) const;
    QMap<QString, QString> m_postgres;
    QMap<QString, QString> m_mariadb;
};

void TestServerDetails::initTestCase()
{
    m_postgres = readFixtureInfo(qEnvironmentVariable("QUORLIN_PG_INFO"));
    m_mariadb = readFixtureInfo(qEnvironmentVariable("QUORLIN_MARIADB_INFO"));
    QVERIFY2(m_postgres.value(QStringLiteral("port")).toInt() > 0, "the PostgreSQL fixture did not start");
    QVERIFY2(m_mariadb.value(QStringLiteral("plain_port")).toInt() > 0, "the MariaDB fixture did not start");
    // libpq and the server speak German where they can; the layers must not depend on it.
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANGUAGE", "de");
    // The user's data sources, written by each test that needs one; set before unixODBC is first
    // asked, since it settles the file for the life of the process.
    QVERIFY(m_dataSources.isValid());
    qputenv("ODBCINI", QFile::encodeName(m_dataSources.filePath(QStringLiteral("odbc.ini"))));
}

void TestServerDetails::writeDataSource(const QString &kind, const QString &host, const QString &port,
                                        const QString &database)
{
    QFile file(m_dataSources.filePath(QStringLiteral("odbc.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString section =
        kind == QLatin1String("postgres")
            ? QStringLiteral("[Quorlin-postgres]\nDriver=PostgreSQL Unicode\nServername=%1\nPort=%2\nDatabase=%3\n")
        : kind == QLatin1String("mariadb")
            ? QStringLiteral("[Quorlin-mariadb]\nDriver=MariaDB Unicode\nSERVER=%1\nPORT=%2\nTCPIP=1\nDATABASE=%3\n")
            : QStringLiteral("[Quorlin-freetds]\nDriver=FreeTDS\nServer=%1\nPort=%2\nTDS_Version=7.4\nDatabase=%3\n");
    file.write(section.arg(host, port, database).toUtf8());
}

PropertyList TestServerDetails::throughDataSource(const QString &kind) const
{
    if (kind == QLatin1String("postgres"))
        return {{"DSN", "Quorlin-postgres"}, {"Username", m_postgres.value(QStringLiteral("user"))},
                {"Password", m_postgres.value(QStringLiteral("password"))}};
    if (kind == QLatin1String("mariadb"))
        return {{"DSN", "Quorlin-mariadb"}, {"UID", m_mariadb.value(QStringLiteral("user"))},
                {"PWD", m_mariadb.value(QStringLiteral("password"))}};
    return {{"DSN", "Quorlin-freetds"}, {"UID", "sa"}, {"PWD", "not-the-password"}};
}

QString TestServerDetails::port(const QString &kind, const QString &key) const
{
    if (kind == QLatin1String("freetds"))
        return m_postgres.value(key);
    return (kind == QLatin1String("postgres") ? m_postgres : m_mariadb).value(key);
}

PropertyList TestServerDetails::server(const QString &kind, const QString &host, const QString &port) const
{
    if (kind == QLatin1String("postgres")) {
        return {{"DRIVER", "PostgreSQL Unicode"}, {"Servername", host}, {"Port", port},
                {"Database", m_postgres.value(QStringLiteral("database"))},
                {"Username", m_postgres.value(QStringLiteral("user"))},
                {"Password", m_postgres.value(QStringLiteral("password"))}};
    }
    if (kind == QLatin1String("mariadb")) {
        return {{"DRIVER", "MariaDB Unicode"}, {"SERVER", host}, {"PORT", port}, {"TCPIP", "1"},
                {"DATABASE", m_mariadb.value(QStringLiteral("database"))},
                {"UID", m_mariadb.value(QStringLiteral("user"))}, {"PWD", m_mariadb.value(QStringLiteral("password"))}};
    }
    return {{"DRIVER", "FreeTDS"}, {"Server", host}, {"Port", port}, {"TDS_Version", "7.4"}, {"UID", "sa"},
            {"PWD", "not-the-password"}};
}

void TestServerDetails::layers_data()
{
    QTest::addColumn<QString>("kind");     // postgres, mariadb or freetds
    QTest::addColumn<QString>("host");
    // A key of the fixture's info, or "closed" (a port nothing listens on), "silent" (one that
    // accepts and never speaks), "other:KEY" (the other server's port KEY).
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("change");   // "", "password" (a wrong one) or "database" (a missing one)
    QTest::addColumn<FailureCause>("cause");

    using C = FailureCause;
    for (const char *kind : {"postgres", "mariadb", "freetds"}) {
        const QString k = QString::fromLatin1(kind);
        const QByteArray name(kind);
        QTest::newRow(name + ": host name that does not resolve")
            << k << "nonexistent.invalid" << (k == u"mariadb" ? "plain_port" : "port") << "" << C::HostNotFound;
        QTest::newRow(name + ": closed port") << k << "127.0.0.1" << "closed" << "" << C::Refused;
        QTest::newRow(name + ": port that never answers") << k << "127.0.0.1" << "silent" << "" << C::NoAnswer;
    }
    QTest::newRow("postgres: MariaDB's port") << "postgres" << "127.0.0.1" << "other:plain_port" << "" << C::OtherProtocol;
    QTest::newRow("mariadb: PostgreSQL's port") << "mariadb" << "127.0.0.1" << "other:port" << "" << C::OtherProtocol;
    QTest::newRow("freetds: PostgreSQL's port") << "freetds" << "127.0.0.1" << "port" << "" << C::OtherProtocol;
    QTest::newRow("postgres: wrong password") << "postgres" << "127.0.0.1" << "port" << "password" << C::LogOnRefused;
    QTest::newRow("mariadb: wrong password") << "mariadb" << "127.0.0.1" << "plain_port" << "password" << C::LogOnRefused;
    QTest::newRow("postgres: missing database")
        << "postgres" << "127.0.0.1" << "port" << "database" << C::DatabaseUnavailable;
    QTest::newRow("mariadb: missing database")
        << "mariadb" << "127.0.0.1" << "plain_port" << "database" << C::DatabaseUnavailable;
    QTest::newRow("postgres: TLS required, server without it")
        << "postgres" << "127.0.0.1" << "port" << "tls" << C::Tls;
}

void TestServerDetails::layers()
{
    QFETCH(QString, kind);
    QFETCH(QString, host);
    QFETCH(QString, where);
    QFETCH(QString, change);
    QFETCH(FailureCause, cause);

    const SilentListener silent;
    QString portNumber;
    if (where == QLatin1String("closed")) {
        const SilentListener probe;
        portNumber = QString::number(probe.port()); // closed again when probe goes
    } else if (where == QLatin1String("silent")) {
        portNumber = QString::number(silent.port());
    } else if (where.startsWith(QLatin1String("other:"))) {
        const QString key = where.mid(6);
        portNumber = (kind == QLatin1String("postgres") ? m_mariadb : m_postgres).value(key);
    } else {
        portNumber = port(kind, where);
    }
    PropertyList properties = server(kind, host, portNumber);
    const QString password = properties.value(kind == QLatin1String("postgres") ? u"Password" : u"PWD");
    if (change == QLatin1String("password"))
        properties.set(kind == QLatin1String("postgres") ? QStringLiteral("Password") : QStringLiteral("PWD"),
                       QStringLiteral("wrong-") + password);
    else if (change == QLatin1String("database"))
        properties.set(kind == QLatin1String("postgres") ? QStringLiteral("Database") : QStringLiteral("DATABASE"),
                       QStringLiteral("no_such_database"));
    else if (change == QLatin1String("tls"))
        properties.set(QStringLiteral("SSLmode"), QStringLiteral("require"));

    QElapsedTimer clock;
    clock.start();
    const TestResult r = testConnection(properties, 2);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.cause == cause, qPrintable(QStringLiteral("cause %1: %2\n%3")
                                              .arg(int(r.cause))
                                              .arg(r.explanation, r.message)));
    // The explanation goes above the driver's words, which stay.
    const QString text = failureText(r);
    QVERIFY2(text.startsWith(r.explanation) && text.contains(r.message), qPrintable(text));
    QVERIFY(!text.contains(password) || password.isEmpty());
    // The login timeout of 2 s, the probe's second, and a loaded machine's start-up.
    QVERIFY2(elapsed < 6000, qPrintable(QString::number(elapsed)));
    qInfo("%lld ms: %s", elapsed, qPrintable(text));
}

void TestServerDetails::facts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("portKey");
    QTest::addColumn<QString>("settings"); // "key=value;..." added, %ca put in
    QTest::addColumn<ConnectionFacts::Known>("encrypted");
    QTest::addColumn<ConnectionFacts::Known>("verified");
    QTest::addColumn<QString>("dbms");

    using K = ConnectionFacts::Known;
    QTest::newRow("PostgreSQL without TLS") << "postgres" << "127.0.0.1" << "port" << "SSLmode=disable" << K::No << K::Unknown
                                            << "PostgreSQL";
    // psqlODBC then answers SQL_DATABASE_NAME with nothing; the server's own name of it counts.
    QTest::newRow("PostgreSQL, the server's default database") << "postgres" << "127.0.0.1" << "port"
                                                               << "Database=;SSLmode=disable" << K::No << K::Unknown
                                                               << "PostgreSQL";
    QTest::newRow("PostgreSQL with TLS, verified") << "postgres" << "localhost" << "tls_port"
                                                   << "SSLmode=verify-full;pqopt={sslrootcert=%ca}" << K::Yes << K::Yes
                                                   << "PostgreSQL";
    QTest::newRow("PostgreSQL with TLS, not verified")
        << "postgres" << "127.0.0.1" << "tls_port" << "SSLmode=require" << K::Yes << K::No << "PostgreSQL";
    QTest::newRow("MariaDB without TLS") << "mariadb" << "127.0.0.1" << "plain_port" << "" << K::No << K::Unknown
                                         << "MariaDB";
    QTest::newRow("MariaDB with TLS, verified")
        << "mariadb" << "localhost" << "port" << "SSLVERIFY=1;SSLCA=%ca" << K::Yes << K::Yes << "MariaDB";
    QTest::newRow("MariaDB with TLS, not verified")
        << "mariadb" << "127.0.0.1" << "port" << "FORCETLS=1" << K::Yes << K::No << "MariaDB";
}

void TestServerDetails::facts()
{
    QFETCH(QString, kind);
    QFETCH(QString, host);
    QFETCH(QString, portKey);
    QFETCH(QString, settings);
    QFETCH(ConnectionFacts::Known, encrypted);
    QFETCH(ConnectionFacts::Known, verified);
    QFETCH(QString, dbms);
    const QMap<QString, QString> &info = kind == QLatin1String("postgres") ? m_postgres : m_mariadb;
    PropertyList properties = server(kind, host, info.value(portKey));
    settings.replace(QLatin1String("%ca"), info.value(QStringLiteral("ca")));
    const ParseResult extra = parseOdbc(settings);
    QVERIFY(extra.ok);
    for (const Property &p : extra.properties)
        properties.set(p.keyword, p.value);

    const TestResult r = testConnection(properties, 10);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
    const ConnectionFacts &f = r.facts;
    QVERIFY2(f.dbmsName.contains(dbms, Qt::CaseInsensitive), qPrintable(f.dbmsName));
    QVERIFY(!f.dbmsVersion.isEmpty());
    QVERIFY(!f.driverName.isEmpty());
    QVERIFY(!f.driverVersion.isEmpty());
    QCOMPARE(f.database, info.value(QStringLiteral("database")));
    QVERIFY2(f.user.startsWith(info.value(QStringLiteral("user"))), qPrintable(f.user));
    QCOMPARE(f.encrypted, encrypted);
    QCOMPARE(f.tlsProtocol.startsWith(QLatin1String("TLS")), encrypted == ConnectionFacts::Known::Yes);
    QCOMPARE(f.tlsCipher.isEmpty(), encrypted != ConnectionFacts::Known::Yes);
    QCOMPARE(f.certificateVerified, verified);
    QVERIFY(f.logOnMilliseconds >= 0 && f.logOnMilliseconds < 10000);
    qInfo("%s", qPrintable(connectionFactLines(f).join(u'\n')));
}

void TestServerDetails::catalogues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("portKey");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // PostgreSQL: template0 takes no connections, quorlin_hidden not from this user.
    QTest::newRow("PostgreSQL") << "postgres" << "port" << QStringList{"postgres", "quorlin"}
                                << QStringList{"template0", "quorlin_hidden"};
    // MariaDB shows only the databases the user has a privilege on.
    QTest::newRow("MariaDB") << "mariadb" << "plain_port" << QStringList{"quorlin"} << QStringList{"mysql"};
}

void TestServerDetails::catalogues()
{
    QFETCH(QString, kind);
    QFETCH(QString, portKey);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const TestResult r = listCatalogs(server(kind, QStringLiteral("127.0.0.1"), port(kind, portKey)), 10);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
    for (const QString &name : present)
        QVERIFY2(r.catalogs.contains(name), qPrintable(r.catalogs.join(u',')));
    for (const QString &name : absent)
        QVERIFY2(!r.catalogs.contains(name), qPrintable(r.catalogs.join(u',')));

    // A failure to list says why, as Test Connection does.
    PropertyList wrong = server(kind, QStringLiteral("127.0.0.1"), port(kind, portKey));
    wrong.set(kind == QLatin1String("postgres") ? QStringLiteral("Password") : QStringLiteral("PWD"),
              QStringLiteral("wrong"));
    const TestResult refused = listCatalogs(wrong, 10);
    QCOMPARE(refused.status, TestResult::Status::Failure);
    QVERIFY(refused.catalogs.isEmpty());
    QVERIFY2(refused.cause == FailureCause::LogOnRefused, qPrintable(refused.message));
}

void TestServerDetails::listingKeepsTheTimeoutAndCancel()
{
    const SilentListener silent;
    QElapsedTimer clock;
    clock.start();
    const TestResult timedOut =
        listCatalogs(server(QStringLiteral("postgres"), QStringLiteral("127.0.0.1"), QString::number(silent.port())), 1);
    QCOMPARE(timedOut.status, TestResult::Status::Failure);
    QVERIFY2(timedOut.cause == FailureCause::NoAnswer, qPrintable(timedOut.message));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));

    // Cancel while the listing waits on the server: its connection is at the listener (a
    // listener of its own, which no earlier connection waits at).
    const SilentListener hanging;
    ConnectionTest listing;
    QSignalSpy finished(&listing, &ConnectionTest::finished);
    listing.startCatalogList(server(QStringLiteral("postgres"), QStringLiteral("127.0.0.1"), QString::number(hanging.port())),
                             30);
    QTRY_VERIFY_WITH_TIMEOUT(hanging.hasPendingConnection(), 10000);
    QVERIFY(finished.isEmpty());
    clock.restart();
    listing.cancel();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<TestResult>().status, TestResult::Status::Cancelled);
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!listing.isRunning());

    // SQLite has no list: said at once, nothing started.
    const TestResult sqlite = listCatalogs({{"DRIVER", "SQLite3"}, {"Database", "/tmp/x.db"}}, 5);
    QCOMPARE(sqlite.status, TestResult::Status::Failure);
    QVERIFY(sqlite.catalogs.isEmpty());
}

void TestServerDetails::throughDataSource_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("portKey");
    QTest::addColumn<QString>("ownDatabase"); // the data source's
    QTest::addColumn<QString>("chosen");      // another the user may open
    QTest::newRow("PostgreSQL") << "postgres" << "port" << "postgres" << "quorlin";
    QTest::newRow("MariaDB") << "mariadb" << "plain_port" << "information_schema" << "quorlin";
}

// The databases listed through a data source with the log-on typed beside it, and one of them
// chosen in place of the data source's own, written under the keyword the sheet writes.
void TestServerDetails::throughDataSource()
{
    QFETCH(QString, kind);
    QFETCH(QString, portKey);
    QFETCH(QString, ownDatabase);
    QFETCH(QString, chosen);
    writeDataSource(kind, QStringLiteral("127.0.0.1"), port(kind, portKey), ownDatabase);
    const PropertyList properties = throughDataSource(kind);
    const DriverFamily family = familyForProperties(properties);
    QCOMPARE(family, kind == QLatin1String("postgres") ? DriverFamily::PostgreSQL : DriverFamily::MariaDB);

    const TestResult listed = listCatalogs(properties, 10);
    QVERIFY2(listed.status == TestResult::Status::Success, qPrintable(failureText(listed)));
    QVERIFY2(listed.catalogs.contains(ownDatabase) && listed.catalogs.contains(chosen),
             qPrintable(listed.catalogs.join(u',')));

    // Nothing chosen: the data source's own database.
    const TestResult own = testConnection(properties, 10);
    QVERIFY2(own.status == TestResult::Status::Success, qPrintable(failureText(own)));
    QCOMPARE(own.facts.database, ownDatabase);

    PropertyList choice = properties;
    choice.set(keywordForRole(family, KeywordRole::Database), chosen);
    const TestResult overridden = testConnection(choice, 10);
    QVERIFY2(overridden.status == TestResult::Status::Success, qPrintable(failureText(overridden)));
    QCOMPARE(overridden.facts.database, chosen);
}

// FreeTDS, without a server: the database its log-on asks for, through a data source naming one,
// with and without another chosen beside DSN=.
void TestServerDetails::freeTdsThroughDataSource()
{
    const QString kind = QStringLiteral("freetds");
    for (const QString &chosen : {QString(), QStringLiteral("beta")}) {
        const TdsLoginRecorder server;
        writeDataSource(kind, QStringLiteral("127.0.0.1"), QString::number(server.port()), QStringLiteral("alpha"));
        PropertyList properties = throughDataSource(kind);
        const DriverFamily family = familyForProperties(properties);
        QCOMPARE(family, DriverFamily::FreeTDS);
        if (!chosen.isEmpty())
            properties.set(keywordForRole(family, KeywordRole::Database), chosen);
        const TestResult r = testConnection(properties, 2);
        QCOMPARE(r.status, TestResult::Status::Failure); // the recorder hangs up after the log-on
        QTRY_COMPARE_WITH_TIMEOUT(server.database(), chosen.isEmpty() ? QStringLiteral("alpha") : chosen, 2000);
    }
}

void TestServerDetails::dataSourceLayers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("host");     // of the data source
    QTest::addColumn<QString>("where");    // its port: "closed", or a key of the fixture's info
    QTest::addColumn<QString>("database"); // its database
    QTest::addColumn<QString>("typedPort"); // "", or "closed": a port in the string, beside DSN=
    QTest::addColumn<FailureCause>("cause");
    // What the explanation names: the address it found the fault at, or the database; %closed
    // stands for the closed port.
    QTest::addColumn<QString>("named");

    using C = FailureCause;
    for (const char *kind : {"postgres", "mariadb", "freetds"}) {
        const QString k = QString::fromLatin1(kind);
        const QByteArray name(kind);
        const QString serverPort = k == u"mariadb" ? QStringLiteral("plain_port") : QStringLiteral("port");
        QTest::newRow(name + ": the data source's port is closed")
            << k << "127.0.0.1" << "closed" << "quorlin" << "" << C::Refused << "\u201c127.0.0.1\u201d port %closed";
        QTest::newRow(name + ": the data source's host does not resolve")
            << k << "nonexistent.invalid" << serverPort << "quorlin" << "" << C::HostNotFound
            << "\u201cnonexistent.invalid\u201d";
        // The string's port wins over the data source's, for the driver and for the probe alike.
        QTest::newRow(name + ": a closed port typed over the data source's")
            << k << "127.0.0.1" << serverPort << "quorlin" << "closed" << C::Refused << "\u201c127.0.0.1\u201d port %closed";
        if (k == u"freetds")
            continue; // no server to refuse a database
        QTest::newRow(name + ": the data source's database is missing")
            << k << "127.0.0.1" << serverPort << "no_such_database" << "" << C::DatabaseUnavailable
            << "\u201cno_such_database\u201d";
    }
}

// Why a connection through a data source failed, found at the address the data source gives.
void TestServerDetails::dataSourceLayers()
{
    QFETCH(QString, kind);
    QFETCH(QString, host);
    QFETCH(QString, where);
    QFETCH(QString, database);
    QFETCH(QString, typedPort);
    QFETCH(FailureCause, cause);
    QFETCH(QString, named);

    QString closedPort;
    {
        const SilentListener probe;
        closedPort = QString::number(probe.port()); // closed again when probe goes
    }
    writeDataSource(kind, host, where == QLatin1String("closed") ? closedPort : port(kind, where), database);
    PropertyList properties = throughDataSource(kind);
    if (typedPort == QLatin1String("closed"))
        properties.set(kind == QLatin1String("postgres") ? QStringLiteral("Port") : QStringLiteral("PORT"), closedPort);

    const TestResult r = testConnection(properties, 2);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.cause == cause, qPrintable(QStringLiteral("cause %1: %2\n%3").arg(int(r.cause)).arg(r.explanation, r.message)));
    named.replace(QLatin1String("%closed"), closedPort);
    QVERIFY(!named.isEmpty());
    QVERIFY2(r.explanation.contains(named), qPrintable(r.explanation));
}

QTEST_GUILESS_MAIN(TestServerDetails)
#include "tst_serverdetails.moc"
