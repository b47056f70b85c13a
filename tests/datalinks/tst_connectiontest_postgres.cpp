/*
 * Runs testConnection() and the asynchronous ConnectionTest against a live PostgreSQL server,
 * covering good and wrong passwords, a closed port, a silent listener and a cancelled test.
 * initTestCase() reads the fixture's details into m_info, from which server() builds the
 * properties of each connection. The cancel test also watches the child process from outside
 * through Linux's /proc: first for traces of the password, then to see that the child is gone.
 */
#include "ConnectionTest.h"
#include "DriverTimeout.h"
#include "SilentListener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace datalinks;

// The connection test against a real PostgreSQL server through psqlODBC. The server is the
// throwaway one that pg-start.sh started on loopback; its details are in $QUORLIN_PG_INFO.
class TestConnectionTestPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connects();
    void passwordWithSeparatorAndBracesConnects();
    void wrongPasswordFailsWithoutShowingIt();
    void closedPortFailsAtOnce();
    void silentServerFailsWithinTimeout();
    void cancelReturnsAtOnce();

private:
    PropertyList server(int port, const QString &user, const QString &password) const;
    // Key and value pairs of the fixture file, filled by initTestCase() before a test reads them.
    QMap<QString, QString> m_info;
};

namespace {

// The pid of our running quorlin-odbc-test child, or 0.
qint64 helperChild()
{
    // Each process has a folder in /proc named by its pid. The first child with the right name is
    // returned, so the result is clear only while one connection test runs at a time.
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        // A process may end between the listing and this open, so a failure here only means going
        // on to the next one.
        QFile stat(proc.filePath(entry + QLatin1String("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ..."; comm may hold blanks, so split after the last ')'.
        const QByteArray line = stat.readAll();
        // For "812 (quorlin-odbc-te) S 700 ..." comm becomes "quorlin-odbc-te". The rest starts
        // two bytes after the last ')', so rest[0] is "S" and rest[1] is "700", the parent's pid.
        const QByteArray comm = line.mid(line.indexOf('(') + 1, line.lastIndexOf(')') - line.indexOf('(') - 1);
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // Linux keeps only the first 15 characters of a process name, hence the clipped
        // "quorlin-odbc-te". The size check protects at(1) when the process vanished after the
        // open and the line came back empty.
        if (rest.size() > 1 && rest.at(1).toLongLong() == QCoreApplication::applicationPid()
            && comm.startsWith("quorlin-odbc-te"))
            return pid;
    }
    // A killed child that nobody has reaped keeps its /proc entry, name and parent, so 0 means
    // reaped and not merely dead.
    return 0;
}

QByteArray procFile(qint64 pid, const char *name)
{
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback port that nothing listens on.
int closedPort()
{
    // The number is taken before the probe's destructor runs, so the port is already closed when
    // the caller receives it.
    const SilentListener probe;
    return probe.port(); // closed again when probe goes
}

} // namespace

void TestConnectionTestPostgres::initTestCase()
{
    QFile file(qEnvironmentVariable("QUORLIN_PG_INFO"));
    // An unset variable gives an empty file name, which cannot be opened either, so both cases end
    // with this message.
    QVERIFY2(file.open(QIODevice::ReadOnly), "the PostgreSQL fixture did not start (see datalinks_postgres_start)");
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Splitting at the first '=' lets a value contain more of them. For "port=5433" eq is 4,
        // the key is "port" and the value "5433". Lines without '=' (-1) or without a key (0) are
        // skipped, as is the empty piece after a final newline.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            m_info.insert(QString::fromUtf8(line.first(eq)), QString::fromUtf8(line.sliced(eq + 1)));
    }
    QVERIFY(m_info.value(QStringLiteral("port")).toInt() > 0);
}

PropertyList TestConnectionTestPostgres::server(int port, const QString &user, const QString &password) const
{
    // A numeric address leaves one IPv4 target to try, where a name such as localhost may also
    // stand for an IPv6 one.
    return {{"DRIVER", "PostgreSQL Unicode"},
            {"Servername", "127.0.0.1"},
            {"Port", QString::number(port)},
            {"Database", m_info.value(QStringLiteral("database"))},
            {"Username", user},
            {"Password", password}};
}

void TestConnectionTestPostgres::connects()
{
    const TestResult r = testConnection(server(m_info.value(QStringLiteral("port")).toInt(),
                                               m_info.value(QStringLiteral("user")),
                                               m_info.value(QStringLiteral("password"))),
                                        10);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
}

void TestConnectionTestPostgres::passwordWithSeparatorAndBracesConnects()
{
    const QString password = m_info.value(QStringLiteral("odd_password"));
    // Guards the fixture: ';' separates ODBC properties and braces quote a value, so a password
    // without them would connect even if the quoting were broken.
    QVERIFY(password.contains(u';') && password.contains(u'{') && password.contains(u'}'));
    const TestResult r = testConnection(
        server(m_info.value(QStringLiteral("port")).toInt(), m_info.value(QStringLiteral("odd_user")), password), 10);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
}

void TestConnectionTestPostgres::wrongPasswordFailsWithoutShowingIt()
{
    const QString wrong = QStringLiteral("wrong-") + m_info.value(QStringLiteral("password"));
    const TestResult r = testConnection(
        server(m_info.value(QStringLiteral("port")).toInt(), m_info.value(QStringLiteral("user")), wrong), 10);
    QCOMPARE(r.status, TestResult::Status::Failure);
    // This is the server's own English text, so the check relies on the fixture's server sending
    // English messages.
    QVERIFY2(r.message.contains(QLatin1String("password authentication failed")), qPrintable(r.message));
    // Only the presence of an SQLSTATE is required here, not a particular one.
    QVERIFY(!r.sqlState.isEmpty());
    QVERIFY(!r.message.contains(wrong));
    QVERIFY(!r.message.contains(m_info.value(QStringLiteral("password"))));
}

void TestConnectionTestPostgres::closedPortFailsAtOnce()
{
    QElapsedTimer clock;
    clock.start();
    const TestResult r = testConnection(server(closedPort(), QStringLiteral("quorlin"), QStringLiteral("not-the-password")), 10);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.message.contains(QLatin1String("refused")), qPrintable(r.message));
    // Far below the 10-second timeout: a refused connection is not waited for.
    QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
    qInfo("closed port: failed after %lld ms", elapsed);
}

void TestConnectionTestPostgres::silentServerFailsWithinTimeout()
{
    const SilentListener listener;
    QVERIFY(listener.port() > 0);
    const int timeout = 2;
    const TimedResult timed = untilTheDriverGivesUp(
        server(listener.port(), QStringLiteral("quorlin"), QStringLiteral("not-the-password")), timeout);
    QCOMPARE(timed.result.status, TestResult::Status::Failure);
    // With a timeout of 2, the time must be at least 1800 ms and below 2000 ms plus the margin. A
    // connection refused at once would fall under the lower bound.
    QVERIFY2(timed.elapsedMs >= timeout * 1000 - 200 && timed.elapsedMs < timeout * 1000 + driverTimeoutMarginMs,
             qPrintable(QString::number(timed.elapsedMs)));
    // The phrase must be missing from the raw message. The MariaDB test looks for it in what
    // explainConnectionFailure() returns instead.
    QVERIFY2(!timed.result.message.contains(QLatin1String("did not answer")), qPrintable(timed.result.message));
    qInfo("silent server: failed after %lld ms (timeout %d s): %s", timed.elapsedMs, timeout,
          qPrintable(timed.result.message));
}

void TestConnectionTestPostgres::cancelReturnsAtOnce()
{
    const SilentListener listener;
    ConnectionTest test;
    // The spy is attached before start(), so no signal can be missed.
    QSignalSpy finished(&test, &ConnectionTest::finished);
    // The prefix keeps the password from ever being empty. Every text contains the empty one, so
    // the searches below would then match anything.
    const QString password = QStringLiteral("pw-") + m_info.value(QStringLiteral("password"));
    // The long timeout makes sure that cancel(), and not the driver giving up, ends this test.
    test.start(server(listener.port(), QStringLiteral("quorlin"), password), 30);
    // The child runs and has connected: it is now inside the driver, waiting on the socket.
    qint64 child = 0;
    // qWaitFor() keeps events running while it polls, and the lambda leaves the pid in child for
    // the checks below. The listener is asked only once a child has been found.
    QVERIFY(QTest::qWaitFor([&] { return (child = helperChild()) > 0 && listener.hasPendingConnection(); }, 30000));
    QVERIFY(test.isRunning());

    // The child that holds the password shows it nowhere and writes no core file.
    const QByteArray cmdline = procFile(child, "cmdline");
    // Finding an argument that must be there shows that the helper's real command line was read,
    // which gives the next check its meaning.
    QVERIFY(cmdline.contains("--login-timeout"));
    QVERIFY(!cmdline.contains(password.toUtf8()));
    QVERIFY(!procFile(child, "environ").contains(password.toUtf8()));
    // The blanks are the column padding of /proc/<pid>/limits and must match exactly. The two
    // zeros are the soft and the hard limit; with the hard one at 0, an unprivileged process
    // cannot raise the soft one again.
    QVERIFY(procFile(child, "limits").contains("Max core file size        0                    0"));
    QElapsedTimer clock;
    clock.start();
    test.cancel();
    const qint64 elapsed = clock.elapsed();
    // No event loop runs between cancel() and this line, so the signal must have been emitted
    // before cancel() returned.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<TestResult>().status, TestResult::Status::Cancelled);
    // Killed and reaped before cancel() returned.
    QCOMPARE(helperChild(), 0);
    QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(child)));
    // Far below the 30-second timeout, even on a loaded machine.
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    qInfo("cancel returned after %lld ms", elapsed);
}

QTEST_GUILESS_MAIN(TestConnectionTestPostgres)
#include "tst_connectiontest_postgres.moc"
