// ODBC faults, through the real connection test (the quorlin-odbc-test child and unixODBC) and
// the catalogue: a driver whose library is missing, a driver that crashes, a server that never
// answers, and a server that refuses the password. Each ends in a clear failure, in time,
// without the password in its text. (No configuration at all: tst_odbcnoconfiguration.)

#include "ConnectionTest.h"
#include "OdbcCatalogue.h"
#include "Secrets.h"
#include "LoopbackServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace datalinks;

namespace {

void verifyNoSecret(const TestResult &result, const QString &password)
{
    QVERIFY2(!containsAny(result.message.toUtf8(), leakedForms(password)), qPrintable(result.message));
    QVERIFY(!result.sqlState.contains(password.trimmed()));
}

} // namespace

class TestOdbcFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void brokenDrivers_data();
    void brokenDrivers();
    void serverThatNeverAnswers();
    void wrongPasswordWithEverySpecialCharacter();
};

void TestOdbcFaults::initTestCase()
{
    QVERIFY2(QFileInfo(ConnectionTest::defaultHelperProgram()).isExecutable(),
             qPrintable(ConnectionTest::defaultHelperProgram()));
}

void TestOdbcFaults::brokenDrivers_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("says");
    QTest::newRow("driver library missing") << "Gone" << "libgone.so";
    QTest::newRow("driver crashes") << "Crashing" << "crashed";
}

void TestOdbcFaults::brokenDrivers()
{
    QFETCH(QString, driver);
    QFETCH(QString, says);
    if (driver == "Gone") {
        const QList<DriverInfo> drivers = installedDrivers();
        const auto gone = std::find_if(drivers.begin(), drivers.end(), [](const DriverInfo &d) { return d.name == "Gone"; });
        QVERIFY(gone != drivers.end());
        QVERIFY(gone->libraryMissing);
        QVERIFY(!gone->missingReason.isEmpty());
    }
    const QString password = specialPassword();
    QElapsedTimer clock;
    clock.start();
    const TestResult result = testConnection({{"DRIVER", driver}, {"UID", "quorlin"}, {"PWD", password}}, 30);
    // Reported as it happens, not when the 30-second watchdog would have fired.
    QVERIFY(clock.elapsed() < 15000);
    QCOMPARE(result.status, TestResult::Status::Failure);
    QVERIFY2(result.message.contains(says), qPrintable(result.message));
    verifyNoSecret(result, password);
}

// The child stays in connect() until the login timeout; the test fails then, on its own.
void TestOdbcFaults::serverThatNeverAnswers()
{
    const LoopbackServer server(LoopbackServer::Mode::NeverAnswers);
    QVERIFY(server.port() > 0);
    const QString password = specialPassword();
    QElapsedTimer clock;
    clock.start();
    const TestResult result = testConnection({{"DRIVER", "PostgreSQL Unicode"},
                                              {"Server", "127.0.0.1"},
                                              {"Port", QString::number(server.port())},
                                              {"UID", "quorlin"},
                                              {"PWD", password}},
                                             2);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(result.status, TestResult::Status::Failure);
    QVERIFY(server.connectionCount() >= 1);
    // It waited for the timeout, and then ended (at the latest by the watchdog, a grace later).
    QVERIFY2(elapsed >= 1500 && elapsed < 2000 + 10000, qPrintable(QString::number(elapsed)));
    QVERIFY(!result.message.isEmpty());
    verifyNoSecret(result, password);
}

// The password reaches the server exactly as typed, every special character included, and the
// server's refusal reaches the user with its SQLSTATE and without the password.
void TestOdbcFaults::wrongPasswordWithEverySpecialCharacter()
{
    const LoopbackServer server(LoopbackServer::Mode::RefusesPassword);
    QVERIFY(server.port() > 0);
    const QString password = specialPassword();
    const TestResult result = testConnection({{"DRIVER", "PostgreSQL Unicode"},
                                              {"Server", "127.0.0.1"},
                                              {"Port", QString::number(server.port())},
                                              {"Database", "quorlin"},
                                              {"UID", "quorlin"},
                                              {"PWD", password},
                                              {"SSLmode", "disable"}},
                                             5);
    QCOMPARE(result.status, TestResult::Status::Failure);
    // psqlODBC reports a refused login as 08001, with the server's own words.
    QVERIFY(!result.sqlState.isEmpty());
    QVERIFY2(result.message.contains("password authentication failed"), qPrintable(result.message));
    verifyNoSecret(result, password);
    QCOMPARE(QString::fromUtf8(server.receivedPassword()), password);
}

QTEST_GUILESS_MAIN(TestOdbcFaults)
#include "tst_odbcfaults.moc"
