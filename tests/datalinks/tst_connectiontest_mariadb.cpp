/*
 * Runs testConnection() against a live MariaDB server and checks its outcome for good passwords, a
 * wrong one, a closed port and a listener that never answers. initTestCase() must first fill
 * m_info from the fixture's details; server() then builds the properties, so that a test chooses
 * only port, user and password. The failing cases check the status and also the wording that
 * explainConnectionFailure() makes of SQLSTATE and message. The two cases about waiting measure
 * the time as well.
 */
#include "ConnectionTest.h"
#include "FixtureInfo.h"
#include "SheetRules.h"
#include "DriverTimeout.h"
#include "SilentListener.h"

#include <QElapsedTimer>
#include <QTest>

using namespace datalinks;

// The connection test against a real MariaDB server through Connector/ODBC. The server is the
// throwaway one that mariadb-start.sh started on loopback; its details are in
// $QUORLIN_MARIADB_INFO.
class TestConnectionTestMariaDb : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() before the other slots, and a slot whose name ends in _data
    // supplies the rows for the slot of the same name without it.
    void initTestCase();
    void connects_data();
    void connects();
    void wrongPasswordFailsWithoutShowingIt();
    void closedPortFailsAtOnce();
    void silentServerFailsWithinTimeout_data();
    void silentServerFailsWithinTimeout();

private:
    PropertyList server(int port, const QString &user, const QString &password) const;
    // Filled once by initTestCase() and only read after that.
    QMap<QString, QString> m_info;
};

void TestConnectionTestMariaDb::initTestCase()
{
    m_info = readFixtureInfo(qEnvironmentVariable("QUORLIN_MARIADB_INFO"));
    // A missing key gives an empty string, which toInt() turns into 0, so an absent or unreadable
    // port stops here. Qt Test then skips the remaining tests.
    QVERIFY2(m_info.value(QStringLiteral("port")).toInt() > 0,
             "the MariaDB fixture did not start (see datalinks_mariadb_start)");
}

PropertyList TestConnectionTestMariaDb::server(int port, const QString &user, const QString &password) const
{
    // The numeric address keeps name lookup out of the measured times.
    return {{"DRIVER", "MariaDB Unicode"},
            {"SERVER", "127.0.0.1"},
            {"PORT", QString::number(port)},
            {"DATABASE", m_info.value(QStringLiteral("database"))},
            {"UID", user},
            {"PWD", password}};
}

void TestConnectionTestMariaDb::connects_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Rows can use m_info because data functions run after initTestCase().
    QTest::newRow("plain password") << m_info.value(QStringLiteral("user")) << m_info.value(QStringLiteral("password"));
    QTest::newRow("password with ;}{= '\" and non-ASCII")
        << m_info.value(QStringLiteral("odd_user")) << m_info.value(QStringLiteral("odd_password"));
}

void TestConnectionTestMariaDb::connects()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    // Guards the fixture: if the odd password lost one of these characters, its row could pass
    // without testing their quoting. The character doubles as the failure message.
    for (const char *c : {";", "}", "{", "=", " ", "'", "\""}) {
        if (user == m_info.value(QStringLiteral("odd_user")))
            QVERIFY2(password.contains(QLatin1String(c)), c);
    }
    const TestResult r = testConnection(server(m_info.value(QStringLiteral("port")).toInt(), user, password), 10);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
}

void TestConnectionTestMariaDb::wrongPasswordFailsWithoutShowingIt()
{
    const QString right = m_info.value(QStringLiteral("password"));
    // The wrong password contains the right one, so a message that showed either of them is caught
    // below.
    const QString wrong = QStringLiteral("wrong-") + right;
    const TestResult r = testConnection(
        server(m_info.value(QStringLiteral("port")).toInt(), m_info.value(QStringLiteral("user")), wrong), 10);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(explainConnectionFailure(r.sqlState, r.message).contains(QLatin1String("refused the user name or the password")),
             qPrintable(r.message));
    // 28000 is the standard SQLSTATE for a refused login.
    QCOMPARE(r.sqlState, QStringLiteral("28000"));
    QVERIFY(!r.message.contains(wrong));
    QVERIFY(!r.message.contains(right));
}

void TestConnectionTestMariaDb::closedPortFailsAtOnce()
{
    int port = 0;
    {
        // The braces end the probe's life before the test starts. Without them it would still be
        // listening, and the connection would not be refused.
        const SilentListener probe;
        port = probe.port(); // closed again when probe goes
    }
    QElapsedTimer clock;
    clock.start();
    const TestResult r = testConnection(server(port, QStringLiteral("quorlin"), QStringLiteral("not-the-password")), 10);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(explainConnectionFailure(r.sqlState, r.message).contains(QLatin1String("Nothing accepts connections")),
             qPrintable(r.message));
    QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
    qInfo("closed port: failed after %lld ms: %s", elapsed, qPrintable(r.message));
}

void TestConnectionTestMariaDb::silentServerFailsWithinTimeout_data()
{
    QTest::addColumn<QString>("connTimeout"); // CONN_TIMEOUT in the properties, or empty
    QTest::addColumn<int>("loginTimeout");
    QTest::addColumn<int>("expected"); // seconds the driver should give up after
    // Without CONN_TIMEOUT, the test gives the driver the sheet's login timeout as one.
    QTest::newRow("login timeout only") << "" << 2 << 2;
    // The user's own CONN_TIMEOUT wins, when it is the shorter.
    QTest::newRow("shorter CONN_TIMEOUT of the user's") << "1" << 5 << 1;
}

void TestConnectionTestMariaDb::silentServerFailsWithinTimeout()
{
    QFETCH(QString, connTimeout);
    QFETCH(int, loginTimeout);
    QFETCH(int, expected);
    const SilentListener listener;
    QVERIFY(listener.port() > 0);
    PropertyList properties = server(listener.port(), QStringLiteral("quorlin"), QStringLiteral("not-the-password"));
    // Without a value the keyword is left out altogether, so the first row shows the login timeout
    // working alone.
    if (!connTimeout.isEmpty())
        properties.set(QStringLiteral("CONN_TIMEOUT"), connTimeout);
    const TimedResult timed = untilTheDriverGivesUp(properties, loginTimeout);
    const TestResult &r = timed.result;
    const qint64 elapsed = timed.elapsedMs;
    QCOMPARE(r.status, TestResult::Status::Failure);
    // The lower bound rules out a failure that came at once for some other reason. With expected
    // at 2, the time must be at least 1800 ms and below 2000 ms plus the margin.
    QVERIFY2(elapsed >= expected * 1000 - 200 && elapsed < expected * 1000 + driverTimeoutMarginMs,
             qPrintable(QString::number(elapsed)));
    QVERIFY2(explainConnectionFailure(r.sqlState, r.message).contains(QLatin1String("did not answer")),
             qPrintable(r.message));
    qInfo("silent server: failed after %lld ms (timeout %d s): %s", elapsed, expected, qPrintable(r.message));
}

// Needs no display, as it creates only a QCoreApplication. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestConnectionTestMariaDb)
#include "tst_connectiontest_mariadb.moc"
