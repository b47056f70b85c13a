#include "ConnectionTest.h"
#include "DriverTimeout.h"
#include "SilentListener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace datalinks;

// Lets addColumn<PropertyList>() and QFETCH carry the list through QVariant in the data-driven
// cases.
Q_DECLARE_METATYPE(datalinks::PropertyList)

// The connection test through the real helper, unixODBC and the SQLite3 driver, on the fixture
// ODBC configuration; stand-in helpers show what the child receives and how its end is handled.
class TestConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots; a failed check in it keeps the test
    // functions from running.
    void initTestCase();

    // Qt Test pairs a slot with its _data twin by name and runs it once per row, so the two must
    // be renamed together.
    void scrubsSecrets_data();
    void scrubsSecrets();

    void sqliteConnects();
    void sqliteMissingFileFailsClearly();
    void driverFailures_data();
    void driverFailures();
    void crashingDriverIsAFailure();
    void killedChildIsAFailure();
    void missingHelperIsAFailure();
    void refusesValueTheDriverCannotTake();

    void passwordOnlyOnStandardInput();
    void writesTheStringForTheDriver_data();
    void writesTheStringForTheDriver();
    void loginTimeoutIsAtLeastOneSecond_data();
    void loginTimeoutIsAtLeastOneSecond();
    void silentChildIsKilledAfterTimeout_data();
    void silentChildIsKilledAfterTimeout();
    void driversGiveUpOnSilentServer_data();
    void driversGiveUpOnSilentServer();
    void driversFailAtOnceOnClosedPort_data();
    void driversFailAtOnceOnClosedPort();
    void cancelKillsAtOnce();
    void restartCancelsRunningTest();

private:
    // Starts the test and spins the event loop until its answer comes; for cases that need their
    // own helper program rather than the plain testConnection().
    static TestResult run(ConnectionTest &test, const PropertyList &properties, int timeout);
    QString startHangingChild(ConnectionTest &test, int timeout);
    // Deleted with its contents when the test object goes. Files of earlier cases stay until then,
    // so a reused name could let a case read old output.
    QTemporaryDir m_dir;
};

namespace {

// The same server keywords, in each driver's own names.
PropertyList serverAt(const QString &driver, int port)
{
    // The password here is the text driversFailAtOnceOnClosedPort() looks for in the message, so
    // change both together.
    if (driver == QLatin1String("MariaDB Unicode"))
        return {{"DRIVER", driver}, {"SERVER", "127.0.0.1"}, {"PORT", QString::number(port)}, {"UID", "u"},
                {"PWD", "not-the-password"}};
    return {{"DRIVER", driver}, {"Server", "127.0.0.1"}, {"Port", QString::number(port)}, {"UID", "u"},
            {"PWD", "not-the-password"}, {"TDS_Version", "7.4"}};
}

// Columns and rows go to the table of the _data slot now running, so this must be called from such
// a slot.
void addServerDrivers()
{
    QTest::addColumn<QString>("driver");
    QTest::newRow("MariaDB") << "MariaDB Unicode";
    QTest::newRow("FreeTDS") << "FreeTDS";
}

} // namespace

// The macro has to expand to a string literal, because it is joined to the next literal at compile
// time.
static QString helperScript(const char *name)
{
    return QStringLiteral(QUORLIN_DATALINKS_TEST_DATA "/helpers/") + QLatin1String(name);
}

// Whether the process has ended and been reaped (or is a zombie nobody waits for any more).
static bool processEnded(qint64 pid)
{
    // A process that is gone has no status file, so a failed open counts as ended. The leading
    // newline ties the match to the start of the State line, and Z is the kernel's mark for a
    // zombie.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    return !status.open(QIODevice::ReadOnly) || status.readAll().contains("\nState:\tZ");
}

// Starts the helper that never answers; returns the file it writes its process id to.
QString TestConnectionTest::startHangingChild(ConnectionTest &test, int timeout)
{
    // Gives each call a fresh file name, so hangingChild() cannot pick up the id of an earlier
    // child.
    static int started = 0;
    const QString pidFile = m_dir.filePath(QStringLiteral("hang-%1.pid").arg(++started));
    // The child inherits the environment it is started with, so the variable must be there before
    // start(). It is removed right after, which keeps it from helpers started later.
    qputenv("QUORLIN_HANG_PID", QFile::encodeName(pidFile));
    test.setHelperProgram(helperScript("hangs.sh"));
    test.start({{"DRIVER", "SQLite3"}}, timeout);
    qunsetenv("QUORLIN_HANG_PID");
    return pidFile;
}

// The process id the hanging helper wrote, waiting for it (a busy machine may take seconds to
// start a shell); 0 if it never came.
static qint64 hangingChild(const QString &pidFile, int timeoutMs = 30000)
{
    QFile file(pidFile);
    // qWaitFor() runs the event loop while it polls, so finished() can be delivered during this
    // wait. Callers that also watch the signal must allow for its having come already.
    if (!QTest::qWaitFor([&] { return file.exists(); }, timeoutMs) || !file.open(QIODevice::ReadOnly))
        return 0;
    // The trim drops the newline a shell would write after the number. Text that is not a number
    // gives 0 as well, the same as no file.
    return file.readAll().trimmed().toLongLong();
}

void TestConnectionTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Without the real helper the driver cases would fail for a reason unrelated to what they
    // check, so the path is verified first and printed on failure.
    QVERIFY2(QFileInfo(ConnectionTest::defaultHelperProgram()).isExecutable(),
             qPrintable(ConnectionTest::defaultHelperProgram()));
}

TestResult TestConnectionTest::run(ConnectionTest &test, const PropertyList &properties, int timeout)
{
    // The spy must exist before start(), or an early signal would be lost.
    QSignalSpy finished(&test, &ConnectionTest::finished);
    test.start(properties, timeout);
    // wait() counts only signals that arrive after it is called. A finished() emitted inside
    // start() would therefore end here as "no answer", so even immediate refusals have to be
    // reported through the event loop. The 10 extra seconds let the object's own timeout act
    // first: a timeout of 5 waits up to 15000 ms.
    if (!finished.wait((timeout + 10) * 1000))
        return {TestResult::Status::Failure, {}, QStringLiteral("test harness: no answer")};
    // QCOMPARE returns without a value on failure, which would not compile in a function returning
    // TestResult; the lambda gives it a void function to return from. A failure is still recorded,
    // and run() goes on.
    [&] { QCOMPARE(finished.size(), 1); }();
    return finished.first().first().value<TestResult>();
}

void TestConnectionTest::scrubsSecrets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("secrets");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "bad password pw1 for u" << QStringList{"pw1"} << "bad password **** for u";
    // In a connection string the secret a;b}c is written {a;b}}c}, with the closing brace doubled.
    // The outer braces must vanish with it, leaving PWD=**** and not a masked value inside braces.
    QTest::newRow("braced written form") << "string PWD={a;b}}c};UID=u" << QStringList{"a;b}c"}
                                         << "string PWD=****;UID=u";
    QTest::newRow("doubled braces unbraced") << "got a}}b" << QStringList{"a}b"} << "got ****";
    // Replacing ab first would turn abc into ****c and give away the last character, so the longer
    // secret has to go first whatever the list order.
    QTest::newRow("longer secret first") << "ab abc" << QStringList{"ab", "abc"} << "**** ****";
    QTest::newRow("empty secret ignored") << "text" << QStringList{""} << "text";
    QTest::newRow("every occurrence") << "x s x s" << QStringList{"s"} << "x **** x ****";
    // A message cut inside a secret (a driver manager keeps 512 characters of a message, a
    // driver may cut its own) ends in the secret's start, which no whole occurrence matches.
    const QString cutLine = QString(509, u'x') + u' ';
    QTest::newRow("line ends in a secret's start") << "refused for Zq9S" << QStringList{"Zq9Secret77"}
                                                   << "refused for ****";
    // Line ends are judged one by one, not just the end of the text. Three characters of the
    // secret are enough to be masked on a short line; the row with Zq below shows that two are
    // not.
    QTest::newRow("each line's end") << "a Zq9\nb Zq9Secr\nc" << QStringList{"Zq9Secret77"} << "a ****\nb ****\nc";
    // cutLine has 510 characters, so the quote and the Z bring this line to exactly 512. At that
    // length a cut is likely, and even a single matching character is masked.
    QTest::newRow("one character at a cut line's end")
        << cutLine + u'"' + u'Z' + u'\n' + u'n' << QStringList{"Zq9Secret77"} << cutLine + u'"' + "****\nn";
    // Here the text has 513 characters and ends without a newline; the a before Zq is not part of
    // the secret and must stay.
    QTest::newRow("two characters at a cut text's end") << cutLine + "aZq" << QStringList{"Zq9Secret77"}
                                                        << cutLine + "a****";
    // The end aabaa matches the secret's first five characters, but its last two, aa, match the
    // first two as well. Stopping at the shorter match would leave aab**** and show most of it.
    QTest::newRow("the longest start of a secret that repeats itself") << "xyz aabaa" << QStringList{"aabaab7"}
                                                                          << "xyz ****";
    // The counterpart of the cut lines: on a short line two matching characters may be ordinary
    // text, so they are left alone.
    QTest::newRow("a short start at a plain line's end stays") << "ends in Zq\nnext" << QStringList{"Zq9Secret77"}
                                                                  << "ends in Zq\nnext";
    // The full braced form would be {a;b}}c;d}. The text stops in the middle of it, so the match
    // has to be made against the escaped form, opening brace included.
    QTest::newRow("the start of its braced form") << "string PWD={a;b}}c" << QStringList{"a;b}c;d"}
                                                  << "string PWD=****";
    // The quote in it's reaches the message as it\'s, which the plain secret does not match. Only
    // the value is masked; the quotes around it and the next option stay readable.
    QTest::newRow("libpq's escapes, as pqopt writes it") << "pqopt={password='it\\'s me' sslmode=require}"
                                                          << QStringList{"it's me"}
                                                          << "pqopt={password='****' sslmode=require}";
    QTest::newRow("OLE DB's doubled quotes") << "Password=\"a\"\"b\";x" << QStringList{"a\"b"} << "Password=\"****\";x";
}

void TestConnectionTest::scrubsSecrets()
{
    QFETCH(QString, text);
    QFETCH(QStringList, secrets);
    QFETCH(QString, expected);
    QCOMPARE(scrubSecrets(text, secrets), expected);
}

// An empty file is an empty SQLite database.
static bool createEmptyFile(const QString &path)
{
    // Opening for writing creates the file, and empties one already there. The QFile closes it
    // again on return.
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

void TestConnectionTest::sqliteConnects()
{
    const QString database = m_dir.filePath(QStringLiteral("ok.db"));
    QVERIFY(createEmptyFile(database));
    const TestResult r = testConnection({{"DRIVER", "SQLite3"}, {"Database", database}}, 5);
    QCOMPARE(r.status, TestResult::Status::Success);
    // Still 0 bytes: a connection test must not write to the user's database.
    QCOMPARE(QFileInfo(database).size(), 0);
}

void TestConnectionTest::sqliteMissingFileFailsClearly()
{
    const QString database = m_dir.filePath(QStringLiteral("absent.db"));
    // NoCreat tells the SQLite driver not to create a missing file. Without it the connection
    // could succeed and leave a new database behind, which the last check would catch.
    const TestResult r = testConnection({{"DRIVER", "SQLite3"}, {"Database", database}, {"NoCreat", "1"}}, 5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.message.contains(database) && r.message.contains(QLatin1String("does not exist")),
             qPrintable(r.message));
    QVERIFY(!r.sqlState.isEmpty());
    QVERIFY(!QFileInfo::exists(database));
}

void TestConnectionTest::driverFailures_data()
{
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("says");

    // unixODBC takes a driver name it has no entry for as a library to load, hence a load error
    // and not a "not found" state.
    QTest::newRow("driver not configured") << PropertyList{{"DRIVER", "Nowhere"}} << "01000" << "Can't open lib";
    QTest::newRow("Debian's SQLite entry without its library")
        << PropertyList{{"DRIVER", "SQLite"}, {"Database", "/tmp/x.db"}} << "01000" << "libsqliteodbc.so";
    // IM002 is the ODBC state for a data source name that is not found and no default driver.
    QTest::newRow("data source not configured") << PropertyList{{"DSN", "Nowhere"}} << "IM002" << "not found";
}

void TestConnectionTest::driverFailures()
{
    QFETCH(PropertyList, properties);
    QFETCH(QString, sqlState);
    QFETCH(QString, says);
    const TestResult r = testConnection(properties, 5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QCOMPARE(r.sqlState, sqlState);
    QVERIFY2(r.message.contains(says), qPrintable(r.message));
}

void TestConnectionTest::crashingDriverIsAFailure()
{
    // The failing driver is loaded in the helper process, so its crash must come back as a result
    // and leave this process running.
    const TestResult r = testConnection({{"DRIVER", "Crashing"}, {"PWD", "pw"}}, 5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.message.contains(QLatin1String("crashed")), qPrintable(r.message));
}

void TestConnectionTest::killedChildIsAFailure()
{
    ConnectionTest test;
    test.setHelperProgram(helperScript("dies.sh"));
    const TestResult r = run(test, {{"DRIVER", "SQLite3"}}, 5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    // Checked right after the signal: by the time the result is delivered the object must already
    // be idle.
    QVERIFY(!test.isRunning());
    QVERIFY2(r.message.contains(QLatin1String("stopped unexpectedly")), qPrintable(r.message));
}

void TestConnectionTest::missingHelperIsAFailure()
{
    ConnectionTest test;
    // The path lies in the temporary directory, where no case creates a file of that name.
    test.setHelperProgram(m_dir.filePath(QStringLiteral("no-such-helper")));
    const TestResult r = run(test, {{"DRIVER", "SQLite3"}}, 5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.message.contains(QLatin1String("cannot be started")), qPrintable(r.message));
    QVERIFY(!test.isRunning());
}

void TestConnectionTest::refusesValueTheDriverCannotTake()
{
    ConnectionTest test;
    test.setHelperProgram(helperScript("hangs.sh")); // must not even start
    const TestResult r = run(test, {{"DRIVER", "SQLite3"}, {"Database", "/tmp/a;b.db"}}, 5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    // The message names the keyword at fault but must not repeat its value, here a path with a
    // semicolon. Had the helper been started, it would have ended in a timeout that does not
    // mention Database.
    QVERIFY2(r.message.contains(QLatin1String("Database")), qPrintable(r.message));
    QVERIFY(!r.message.contains(QLatin1String("a;b")));
}

void TestConnectionTest::passwordOnlyOnStandardInput()
{
    const QString spyOut = m_dir.filePath(QStringLiteral("spy"));
    qputenv("QUORLIN_SPY_OUT", spyOut.toUtf8());
    // Holds a semicolon and both braces to force quoting. The digits 7731 are what the checks
    // search for, so an escaped or partial copy is found too.
    const QString password = QStringLiteral("Pa;ss}w{rd-7731");
    ConnectionTest test;
    test.setHelperProgram(helperScript("spy.sh"));
    const TestResult r = run(test, {{"DRIVER", "PostgreSQL Unicode"}, {"Username", "u"}, {"Password", password}}, 3);
    qunsetenv("QUORLIN_SPY_OUT");

    const auto contents = [&](const char *suffix) {
        QFile f(spyOut + QLatin1String(suffix));
        // The placeholder makes the exact comparisons below fail with a telling text when the
        // helper wrote no file.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    };
    // Only the closing brace is doubled inside the quoted value; the opening one stays single.
    QCOMPARE(contents(".stdin"), QStringLiteral("DRIVER=PostgreSQL Unicode;Username=u;Password={Pa;ss}}w{rd-7731}"));
    // No server is given, so no --probe arguments follow, unlike in
    // loginTimeoutIsAtLeastOneSecond().
    QCOMPARE(contents(".args"), QStringLiteral("--login-timeout\n3\n--family\npostgresql\n"));
    QVERIFY(!contents(".env").contains(QLatin1String("7731")));
    // The child echoed the whole string back; the result shows none of the password.
    QCOMPARE(r.status, TestResult::Status::Failure);
    QCOMPARE(r.sqlState, QStringLiteral("28000"));
    QVERIFY2(!r.message.contains(QLatin1String("7731")) && r.message.contains(QLatin1String("Password=****")),
             qPrintable(r.message));
}

void TestConnectionTest::writesTheStringForTheDriver_data()
{
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<QString>("received");

    // MariaDB ignores SQL_ATTR_LOGIN_TIMEOUT, so its own keyword carries the timeout.
    QTest::newRow("MariaDB gets CONN_TIMEOUT") << PropertyList{{"DRIVER", "MariaDB Unicode"}, {"SERVER", "h"}}
                                               << "DRIVER=MariaDB Unicode;SERVER=h;CONN_TIMEOUT=4";
    // No DRIVER is given, so the need for CONN_TIMEOUT has to be worked out from the data source's
    // own configuration.
    QTest::newRow("MariaDB data source gets CONN_TIMEOUT") << PropertyList{{"DSN", "Shop"}}
                                                           << "DSN=Shop;CONN_TIMEOUT=4";
    // The keyword is recognised in lower case too. Adding a second one would leave two timeouts, 9
    // and 4, in the same string.
    QTest::newRow("MariaDB: the caller's CONN_TIMEOUT is kept")
        << PropertyList{{"DRIVER", "MariaDB Unicode"}, {"conn_timeout", "9"}} << "DRIVER=MariaDB Unicode;conn_timeout=9";
    QTest::newRow("psqlODBC: no extra keyword") << PropertyList{{"DRIVER", "PostgreSQL Unicode"}}
                                                << "DRIVER=PostgreSQL Unicode";
    // For FreeTDS the closing brace in a;b} is not doubled: the value is wrapped as it is and a
    // semicolon follows. The usual ODBC quoting would give {a;b}}} instead.
    QTest::newRow("FreeTDS quoting") << PropertyList{{"DRIVER", "FreeTDS"}, {"PWD", "a;b}"}}
                                     << "DRIVER=FreeTDS;PWD={a;b}};";
}

void TestConnectionTest::writesTheStringForTheDriver()
{
    QFETCH(PropertyList, properties);
    QFETCH(QString, received);
    // The row's name, with spaces turned into dashes, gives each row its own output file.
    const QString spyOut = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    qputenv("QUORLIN_SPY_OUT", spyOut.toUtf8());
    ConnectionTest test;
    test.setHelperProgram(helperScript("spy.sh"));
    // The result is ignored, since only what the helper received matters. The timeout of 4 is the
    // number the rows expect in CONN_TIMEOUT.
    run(test, properties, 4);
    qunsetenv("QUORLIN_SPY_OUT");
    QFile f(spyOut + QLatin1String(".stdin"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), received);
}

void TestConnectionTest::loginTimeoutIsAtLeastOneSecond_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("sent");
    // The Advanced tab accepts 0; a child told 0 might wait forever, so 1 second is the least.
    QTest::newRow("0 raised to 1") << 0 << "1";
    QTest::newRow("negative raised to 1") << -5 << "1";
    QTest::newRow("1 kept") << 1 << "1";
    QTest::newRow("larger kept") << 7 << "7";
}

// What the child is told, on its command line and (for MariaDB, which reads no other) in the
// string itself.
void TestConnectionTest::loginTimeoutIsAtLeastOneSecond()
{
    QFETCH(int, given);
    QFETCH(QString, sent);
    const QString spyOut = m_dir.filePath(QStringLiteral("timeout-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    qputenv("QUORLIN_SPY_OUT", spyOut.toUtf8());
    ConnectionTest test;
    test.setHelperProgram(helperScript("spy.sh"));
    // run() adds its 10 seconds to the unraised value, so -5 still leaves 5 seconds for the
    // answer.
    run(test, {{"DRIVER", "MariaDB Unicode"}, {"SERVER", "h"}}, given);
    qunsetenv("QUORLIN_SPY_OUT");
    // The helper's arguments appear one per line. SERVER=h supplies the probe's host; no PORT is
    // given, so MariaDB's default 3306 is expected.
    QFile args(spyOut + QLatin1String(".args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // After the timeout, the server's kind and where to look should the connection fail.
    QCOMPARE(QString::fromUtf8(args.readAll()),
             QStringLiteral("--login-timeout\n%1\n--family\nmariadb\n--probe\nh\n3306\n").arg(sent));
    QFile input(spyOut + QLatin1String(".stdin"));
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(input.readAll()), QStringLiteral("DRIVER=MariaDB Unicode;SERVER=h;CONN_TIMEOUT=%1").arg(sent));
}

void TestConnectionTest::silentChildIsKilledAfterTimeout_data()
{
    QTest::addColumn<int>("timeout");
    QTest::newRow("1 second") << 1;
    // Shares the expectations of the first row, including "within 1 second" in the message, so the
    // raised value must be used for both the deadline and the text.
    QTest::newRow("0, raised to 1 second") << 0;
}

// The watchdog ends a child that never answers: not before the login timeout, soon after it, and
// long before the child would end on its own (it sleeps 60 seconds).
void TestConnectionTest::silentChildIsKilledAfterTimeout()
{
    QFETCH(int, timeout);
    ConnectionTest test;
    QSignalSpy finished(&test, &ConnectionTest::finished);
    QElapsedTimer clock;
    // Started before the child, so the lower bound on the elapsed time cannot fail because of a
    // late clock.
    clock.start();
    const QString pidFile = startHangingChild(test, timeout);
    // The count is tested first because wait() sees only later signals and would miss one that had
    // already arrived.
    QVERIFY(finished.size() == 1 || finished.wait(30000));
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(finished.size(), 1);
    const TestResult r = finished.first().first().value<TestResult>();
    QCOMPARE(r.status, TestResult::Status::Failure);
    // HYT00 is the ODBC state for an expired timeout, so callers see the same state a driver would
    // report.
    QCOMPARE(r.sqlState, QStringLiteral("HYT00"));
    QVERIFY2(r.message.contains(QLatin1String("within 1 second")), qPrintable(r.message));
    // Soon after the timeout and its grace (1.75 s), with room for a loaded machine.
    QVERIFY2(elapsed >= 1000 && elapsed < 6000, qPrintable(QString::number(elapsed)));
    // A child killed before it even wrote its id has ended too.
    const qint64 child = hangingChild(pidFile, 0);
    QVERIFY(child == 0 || processEnded(child));
    QVERIFY(!test.isRunning());
}

void TestConnectionTest::driversGiveUpOnSilentServer_data() { addServerDrivers(); }

// Without a timeout of its own (CONN_TIMEOUT for MariaDB, the login timeout for FreeTDS) the
// driver would wait forever here, until the helper's own deadline ended it.
void TestConnectionTest::driversGiveUpOnSilentServer()
{
    QFETCH(QString, driver);
    // Kept in scope for the whole attempt: once it is destroyed the port would refuse connections
    // instead of staying silent.
    const SilentListener listener;
    QVERIFY(listener.port() > 0);
    const int timeout = 3;
    const TimedResult timed = untilTheDriverGivesUp(serverAt(driver, listener.port()), timeout);
    QCOMPARE(timed.result.status, TestResult::Status::Failure);
    // For 3 seconds the accepted range starts at 2800 ms, the 200 ms allowing for a driver whose
    // timer runs slightly short, and ends at 3000 ms plus the margin.
    QVERIFY2(timed.elapsedMs >= timeout * 1000 - 200 && timed.elapsedMs < timeout * 1000 + driverTimeoutMarginMs,
             qPrintable(QString::number(timed.elapsedMs)));
    // Tells the driver's own error from the one given when a deadline ended the wait; the elapsed
    // time alone might not separate them.
    QVERIFY2(!timed.result.message.contains(QLatin1String("did not answer")), qPrintable(timed.result.message));
    qInfo("%s: gave up after %lld ms: %s", qPrintable(driver), timed.elapsedMs, qPrintable(timed.result.message));
}

void TestConnectionTest::driversFailAtOnceOnClosedPort_data() { addServerDrivers(); }

void TestConnectionTest::driversFailAtOnceOnClosedPort()
{
    QFETCH(QString, driver);
    int port = 0;
    {
        // The listener serves only to obtain a port number. The inner block destroys it before the
        // connection attempt, so that nothing is listening there any more.
        const SilentListener probe;
        port = probe.port();
    }
    QElapsedTimer clock;
    clock.start();
    // With a timeout of 10 seconds and a limit of 3, a driver that waited for its timeout instead
    // of reporting the refusal would fail the check below.
    const TestResult r = testConnection(serverAt(driver, port), 10);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!r.message.isEmpty());
    QVERIFY(!r.message.contains(QLatin1String("not-the-password")));
}

// Cancel ends the child before it returns, and reports at once; nothing comes after.
void TestConnectionTest::cancelKillsAtOnce()
{
    ConnectionTest test;
    QSignalSpy finished(&test, &ConnectionTest::finished);
    // Waiting for the process id proves that the helper is really running, so cancel() has a live
    // child to end.
    const qint64 child = hangingChild(startHangingChild(test, 30));
    QVERIFY(child > 0);
    QVERIFY(test.isRunning());
    QVERIFY(!processEnded(child));
    QElapsedTimer clock;
    clock.start();
    test.cancel();
    const qint64 elapsed = clock.elapsed();
    // No event loop has run since cancel() returned, so the kill, the reaping and the signal
    // counted below must have happened inside that call.
    QVERIFY(processEnded(child));
    QVERIFY(!test.isRunning());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<TestResult>().status, TestResult::Status::Cancelled);
    // Far below the 30-second timeout and the child's own 60 seconds, even on a loaded machine.
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    // Nothing more arrives from the killed child.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    // With nothing running, a second cancel() must stay silent and not report another Cancelled.
    test.cancel();
    QCOMPARE(finished.size(), 1);
}

void TestConnectionTest::restartCancelsRunningTest()
{
    ConnectionTest test;
    test.setHelperProgram(helperScript("hangs.sh"));
    QSignalSpy finished(&test, &ConnectionTest::finished);
    test.start({{"DRIVER", "SQLite3"}}, 30);
    // Changed while the first child still runs: the new program applies to the next start() and
    // must not disturb the current test.
    test.setHelperProgram(ConnectionTest::defaultHelperProgram());
    const QString database = m_dir.filePath(QStringLiteral("second.db"));
    QVERIFY(createEmptyFile(database));
    test.start({{"DRIVER", "SQLite3"}, {"Database", database}}, 5);
    // Read before the event loop runs again, so start() itself must have reported the cancelled
    // test. Its result comes first, then the new one, and a listener can rely on that order.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).first().value<TestResult>().status, TestResult::Status::Cancelled);
    // Longer than the second test's 5-second timeout, so a slow helper would show up as a Failure
    // result rather than a missing signal.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(1).first().value<TestResult>().status, TestResult::Status::Success);
}

// Supplies a QCoreApplication, whose event loop the signals and waits need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestConnectionTest)
#include "tst_connectiontest.moc"
