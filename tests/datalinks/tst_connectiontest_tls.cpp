/*
 * Shows, row by row, what TLS settings do to a connection through either ODBC driver. A row of
 * tls_data() names a fixture, one of its ports, a host, settings in ODBC syntax and the expected
 * outcome. tls() puts the certificate paths in, lays the settings over the basic properties and
 * runs testConnection(). Ports and paths come from the two maps that initTestCase() fills first. A
 * failure is judged by explainConnectionFailure()'s wording and, where the row gives one, by a
 * fragment of the driver's message.
 */
#include "ConnectionTest.h"
#include "FixtureInfo.h"
#include "SheetRules.h"

#include <QFileInfo>
#include <QTest>

using namespace datalinks;

// TLS through the real drivers, against the throwaway servers the fixtures started: PostgreSQL
// through psqlODBC and MariaDB through Connector/ODBC, each once with TLS on a certificate from a
// throwaway CA (issued to "localhost" only) and once without TLS. Each setting the sheet offers
// is shown to reach the driver, and each failure to be told in words.
class TestConnectionTestTls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tls_data();
    void tls();

private:
    // The two fixtures name their ports differently. For PostgreSQL "tls_port" has TLS and "port"
    // has none; for MariaDB "port" has TLS and "plain_port" has none.
    QMap<QString, QString> m_postgres;
    QMap<QString, QString> m_mariadb;
};

void TestConnectionTestTls::initTestCase()
{
    m_postgres = readFixtureInfo(qEnvironmentVariable("QUORLIN_PG_INFO"));
    m_mariadb = readFixtureInfo(qEnvironmentVariable("QUORLIN_MARIADB_INFO"));
    // These keys belong to the second server of each fixture, which the rows need besides "port".
    // A missing key counts as port 0 and fails.
    QVERIFY2(m_postgres.value(QStringLiteral("tls_port")).toInt() > 0,
             "the PostgreSQL fixture did not start (see datalinks_postgres_start)");
    QVERIFY2(m_mariadb.value(QStringLiteral("plain_port")).toInt() > 0,
             "the MariaDB fixture did not start (see datalinks_mariadb_start)");
    // A missing CA file would make the rows about an untrusted certificate fail for the wrong
    // reason, so both files are checked first. The list holds pointers to avoid copying the maps.
    for (const auto *info : {&m_postgres, &m_mariadb}) {
        QVERIFY(QFileInfo::exists(info->value(QStringLiteral("ca"))));
        QVERIFY(QFileInfo::exists(info->value(QStringLiteral("other_ca"))));
    }
}

void TestConnectionTestTls::tls_data()
{
    QTest::addColumn<QString>("server");   // "postgres" or "mariadb"
    QTest::addColumn<QString>("portKey");  // which of the fixture's servers
    QTest::addColumn<QString>("host");
    // Added to the server's usual properties: ODBC syntax, with %ca, %other_ca and %dir (the
    // folder of the certificates) put in.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("verdict");  // empty: success
    QTest::addColumn<QString>("driverSays"); // a fragment of the driver's message, or empty

    // pqopt hands options on to libpq, and the braces keep its text together as one ODBC value.
    // The rows that follow change one thing at a time, so that the change explains the different
    // outcome.
    QTest::newRow("psqlODBC verify-full, right CA")
        << "postgres" << "tls_port" << "localhost" << "SSLmode=verify-full;pqopt={sslrootcert=%ca}" << "" << "";
    QTest::newRow("psqlODBC verify-full, another CA")
        << "postgres" << "tls_port" << "localhost" << "SSLmode=verify-full;pqopt={sslrootcert=%other_ca}"
        << "certificate was not trusted" << "";
    QTest::newRow("psqlODBC verify-ca, another CA")
        << "postgres" << "tls_port" << "localhost" << "SSLmode=verify-ca;pqopt={sslrootcert=%other_ca}"
        << "certificate was not trusted" << "";
    // The same server as above, reached by address: the certificate names only "localhost", so
    // verify-full must refuse it. The next row shows that verify-ca accepts the same address.
    QTest::newRow("psqlODBC verify-full, host name not in the certificate")
        << "postgres" << "tls_port" << "127.0.0.1" << "SSLmode=verify-full;pqopt={sslrootcert=%ca}"
        << "another host name" << "";
    QTest::newRow("psqlODBC verify-ca ignores the host name")
        << "postgres" << "tls_port" << "127.0.0.1" << "SSLmode=verify-ca;pqopt={sslrootcert=%ca}" << "" << "";
    // With require, libpq fails when the server has no TLS, where its default mode would go on in
    // clear.
    QTest::newRow("psqlODBC require, server without TLS")
        << "postgres" << "port" << "localhost" << "SSLmode=require" << "does not offer TLS" << "";
    QTest::newRow("psqlODBC disable, server with TLS")
        << "postgres" << "tls_port" << "localhost" << "SSLmode=disable" << "" << "";
    // The key file is missing on purpose: its name in the driver's message proves that the setting
    // arrived. Because the name holds a blank, libpq needs the single quotes inside the ODBC
    // braces.
    QTest::newRow("psqlODBC client certificate and key are read")
        << "postgres" << "tls_port" << "localhost"
        << "SSLmode=require;pqopt={sslcert=%dir/server.crt sslkey='%dir/no such.key'}" << "file of the settings cannot be read"
        << "no such.key";

    QTest::newRow("MariaDB verification, right CA")
        << "mariadb" << "port" << "localhost" << "SSLVERIFY=1;SSLCA=%ca" << "" << "";
    QTest::newRow("MariaDB verification, another CA")
        << "mariadb" << "port" << "localhost" << "SSLVERIFY=1;SSLCA=%other_ca" << "certificate was not trusted" << "";
    QTest::newRow("MariaDB verification, host name not in the certificate")
        << "mariadb" << "port" << "127.0.0.1" << "SSLVERIFY=1;SSLCA=%ca" << "another host name" << "";
    QTest::newRow("MariaDB verification, server without TLS")
        << "mariadb" << "plain_port" << "localhost" << "SSLVERIFY=1;SSLCA=%ca" << "does not offer TLS" << "";
    // The installed driver reads FORCETLS as "use TLS when offered", as the sheet's note says.
    QTest::newRow("MariaDB FORCETLS, server without TLS, connects in clear")
        << "mariadb" << "plain_port" << "localhost" << "FORCETLS=1" << "" << "";
    // Here certificate and key have ODBC keywords of their own, so no nested quoting is needed.
    // Again the missing key's name must come back in the message.
    QTest::newRow("MariaDB client certificate and key are read")
        << "mariadb" << "port" << "localhost" << "SSLCERT=%dir/server.crt;SSLKEY=%dir/no-such.key"
        << "file of the settings cannot be read" << "no-such.key";
}

void TestConnectionTestTls::tls()
{
    QFETCH(QString, server);
    QFETCH(QString, portKey);
    QFETCH(QString, host);
    QFETCH(QString, settings);
    QFETCH(QString, verdict);
    QFETCH(QString, driverSays);
    // Any other name in the server column takes the MariaDB branch.
    const bool postgres = server == QLatin1String("postgres");
    const QMap<QString, QString> &info = postgres ? m_postgres : m_mariadb;
    const QString ca = info.value(QStringLiteral("ca"));
    // %dir is the CA file's folder: with the CA at /tmp/x/ca.crt, "%dir/server.crt" becomes
    // "/tmp/x/server.crt". The fixture must therefore keep the server's certificate beside the CA.
    settings.replace(QLatin1String("%other_ca"), info.value(QStringLiteral("other_ca")))
        .replace(QLatin1String("%ca"), ca)
        .replace(QLatin1String("%dir"), QFileInfo(ca).absolutePath());

    PropertyList properties;
    const QString port = info.value(portKey);
    if (postgres) {
        properties = {{"DRIVER", "PostgreSQL Unicode"}, {"Servername", host}, {"Port", port},
                      {"Database", info.value(QStringLiteral("database"))}, {"Username", info.value(QStringLiteral("user"))},
                      {"Password", info.value(QStringLiteral("password"))}};
    } else {
        // MariaDB's client library takes "localhost" to mean the Unix socket. TCPIP=1 asks for
        // TCP, so that the port decides which of the two servers is reached.
        properties = {{"DRIVER", "MariaDB Unicode"}, {"SERVER", host}, {"PORT", port}, {"TCPIP", "1"},
                      {"DATABASE", info.value(QStringLiteral("database"))}, {"UID", info.value(QStringLiteral("user"))},
                      {"PWD", info.value(QStringLiteral("password"))}};
    }
    const ParseResult extra = parseOdbc(settings);
    // A mistake in a row's settings stops here and cannot pass for a connection failure.
    QVERIFY(extra.ok);
    for (const Property &p : extra.properties)
        properties.set(p.keyword, p.value);

    const TestResult r = testConnection(properties, 10);
    const QString explained = explainConnectionFailure(r.sqlState, r.message);
    // Logged before the checks, so the driver's text can be read for rows that pass too.
    qInfo("%s", qPrintable(r.message));
    // Success is expected only if both columns are empty. In a failing row, a column left empty
    // adds no condition, since every text contains the empty one.
    if (verdict.isEmpty() && driverSays.isEmpty()) {
        QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
        return;
    }
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(explained.contains(verdict), qPrintable(explained + u'\n' + r.message));
    QVERIFY2(r.message.contains(driverSays), qPrintable(r.message));
}

QTEST_GUILESS_MAIN(TestConnectionTestTls)
#include "tst_connectiontest_tls.moc"
