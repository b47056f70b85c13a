#include "ConnectionTest.h"
#include "DriverTimeout.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/types.h>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::TestResult::Status)

// The connection test through the real helper and unixODBC with a driver that misbehaves on
// request (fakedriver.cpp): whatever the driver does, the verdict must be the true one, and
// nothing it starts may outlive the test.
class TestHelperFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // First, while the process's peak size is still its own: a later flood would hide an earlier one.
    void floodCostsNoMemory();
    void verdicts_data();
    void verdicts();
    void helperAnswersOnceTheDriverHasClosed_data();
    void helperAnswersOnceTheDriverHasClosed();
    void informationShowsNoSecret();
    void watchdogEndsWhatOutlivesTheTimeout_data();
    void watchdogEndsWhatOutlivesTheTimeout();
    void cutOutputShowsNoPartOfASecret();
    void cutMessageShowsNoPartOfASecret_data();
    void cutMessageShowsNoPartOfASecret();
    void echoedStringShowsNoSecretOfPqopt();
    void longStringsArriveWhole_data();
    void longStringsArriveWhole();
    void overlongStringIsRefusedInWords();
    void helperTakesOnlyUtf8_data();
    void helperTakesOnlyUtf8();
    void nothingOutlivesTheTest_data();
    void nothingOutlivesTheTest();
    void nothingOutlivesAKilledProgram();
    void helperKeepsItsOwnDeadline();

private:
    QString recordFile(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

namespace {

struct Record
{
    qint64 pid = 0;
    qint64 child = 0;
    qint64 length = -1;
};

// What the fake driver wrote under RECORD; pid 0 while it has not written yet.
Record readRecord(const QString &path)
{
    QFile file(path);
    Record record;
    if (!file.open(QIODevice::ReadOnly))
        return record;
    for (const QByteArray &field : file.readAll().trimmed().split(' ')) {
        const QList<QByteArray> pair = field.split('=');
        if (pair.size() != 2)
            continue;
        if (pair[0] == "pid")
            record.pid = pair[1].toLongLong();
        else if (pair[0] == "child")
            record.child = pair[1].toLongLong();
        else if (pair[0] == "length")
            record.length = pair[1].toLongLong();
    }
    return record;
}

// Gone, or a zombie that only waits for whoever adopted it to reap it.
bool isGone(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype afterName = text.lastIndexOf(')');
    return afterName > 0 && text.mid(afterName + 2, 1) == "Z";
}

qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

PropertyList fake(const QString &mode, const QString &record = QString())
{
    PropertyList properties{{"DRIVER", "Fake"}, {"MODE", mode}};
    if (!record.isEmpty())
        properties.set(QStringLiteral("RECORD"), record);
    return properties;
}

TestResult run(ConnectionTest &test, const PropertyList &properties, int timeout)
{
    QSignalSpy finished(&test, &ConnectionTest::finished);
    test.start(properties, timeout);
    if (!finished.wait((timeout + 10) * 1000))
        return {TestResult::Status::Failure, {}, QStringLiteral("test harness: no answer"), {}};
    return finished.first().first().value<TestResult>();
}

} // namespace

void TestHelperFaults::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo(ConnectionTest::defaultHelperProgram()).isExecutable(),
             qPrintable(ConnectionTest::defaultHelperProgram()));
}

void TestHelperFaults::verdicts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<TestResult::Status>("status");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("information");

    using S = TestResult::Status;
    QTest::newRow("success") << "ok" << S::Success << "" << "succeeded" << "" << "";
    QTest::newRow("failure") << "fail" << S::Failure << "28000" << "[Fake] login refused" << "" << "";
    // The noise begins with "S", the old success answer.
    QTest::newRow("noise on stdout, then success")
        << "noise-ok" << S::Success << "" << "succeeded" << "noise on stdout: S\nfake driver noise on stderr" << "";
    QTest::newRow("noise on stdout, then failure")
        << "noise-fail" << S::Failure << "28000" << "login refused after noise" << "noise on stdout: S" << "";
    QTest::newRow("writes S and exits at once") << "write-s-exit" << S::Failure << "" << "stopped unexpectedly"
                                                << "S" << "";
    QTest::newRow("floods stdout, then succeeds") << "flood-ok" << S::Success << "" << "succeeded"
                                                  << "(cut: 268435456 bytes in all)" << "";
    QTest::newRow("leaves a child, then succeeds") << "fork-ok" << S::Success << "" << "succeeded" << "" << "";
    QTest::newRow("runaway allocation") << "runaway" << S::Failure << "" << "ran out of memory" << "" << "";
    // A success that comes with a warning is a success, and the warning is shown with it.
    QTest::newRow("success with information")
        << "info-ok" << S::Success << "01000" << "succeeded" << ""
        << "[Fake][Server] Changed database context to 'sales'.";
    // Closing the connection and unloading the driver are part of the test: a driver that ends
    // badly there has not passed it, whether that comes before the helper's answer or after.
    QTest::newRow("crashes closing the connection")
        << "crash-disconnect" << S::Failure << "" << "stopped unexpectedly" << "" << "";
    QTest::newRow("crashes when unloaded") << "crash-unload" << S::Failure << ""
                                           << "The connection was made, but the driver crashed while closing it."
                                           << "" << "";
    QTest::newRow("ends the test with exit code 3 when unloaded")
        << "exit-unload" << S::Failure << "" << "failed while closing it (the test ended with exit code 3)" << ""
        << "";
}

void TestHelperFaults::verdicts()
{
    QFETCH(QString, mode);
    QFETCH(TestResult::Status, status);
    QFETCH(QString, sqlState);
    QFETCH(QString, says);
    QFETCH(QString, output);
    QFETCH(QString, information);
#if defined(__SANITIZE_ADDRESS__)
    if (mode == QLatin1String("runaway"))
        QSKIP("The sanitizer's shadow memory leaves no room for an address-space limit.");
#endif
    ConnectionTest test;
    const TestResult r = run(test, fake(mode), 10);
    QVERIFY2(r.status == status, qPrintable(r.message));
    QCOMPARE(r.sqlState, sqlState);
    QVERIFY2(r.message.contains(says), qPrintable(r.message));
    QVERIFY2(r.driverOutput.contains(output), qPrintable(r.driverOutput));
    QCOMPARE(r.information, information);
    // The driver's own output follows a failure's message, never a success's.
    if (status == TestResult::Status::Failure && !output.isEmpty())
        QVERIFY2(r.message.endsWith(r.driverOutput), qPrintable(r.message));
    QCOMPARE(r.message.contains(QLatin1String("driver's own output")),
             status == TestResult::Status::Failure && !output.isEmpty());
    QVERIFY2(r.driverOutput.size() < 4200, qPrintable(QString::number(r.driverOutput.size())));
}

void TestHelperFaults::helperAnswersOnceTheDriverHasClosed_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("success") << "ok" << QByteArray("S");
    QTest::newRow("success with information")
        << "info-ok" << QByteArray("W01000[Fake][Server] Changed database context to 'sales'.");
    QTest::newRow("failure") << "fail" << QByteArray("F28000[Fake] login refused");
    // Had the helper answered on connecting, this would be a success followed by a crash; it
    // must be no answer at all, so that no reader of the answer alone can take it for one.
    QTest::newRow("crashes closing the connection") << "crash-disconnect" << QByteArray();
    // What runs at exit comes after the answer by design; the exit status judges it.
    QTest::newRow("crashes when unloaded") << "crash-unload" << QByteArray("S");
}

// The helper's own answer, read as the connection test reads it.
void TestHelperFaults::helperAnswersOnceTheDriverHasClosed()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, answer);
    const std::optional<QByteArray> given =
        runHelper(ConnectionTest::defaultHelperProgram(), {QStringLiteral("--login-timeout"), QStringLiteral("10")},
                  QByteArray("DRIVER=Fake;MODE=") + mode.toUtf8(), 20000);
    QVERIFY(given);
    // The answer's head; its named fields follow a NUL: the log-on time of a success, the
    // native error of a failure.
    const qsizetype fields = given->indexOf('\0');
    QCOMPARE(given->first(fields < 0 ? given->size() : fields), answer);
    if (answer.startsWith('S') || answer.startsWith('W'))
        QVERIFY2(given->sliced(fields).startsWith(QByteArray("\0logon_ms=", 10)), given->constData());
    else if (answer.startsWith('F'))
        QVERIFY2(given->sliced(fields).startsWith(QByteArray("\0native=", 8)), given->constData());
}

// What a driver says with its success is masked as its failures are.
void TestHelperFaults::informationShowsNoSecret()
{
    PropertyList properties = fake(QStringLiteral("info-echo"));
    properties.set(QStringLiteral("PWD"), QStringLiteral("Zq7Wv9Kp"));
    ConnectionTest test;
    const TestResult r = run(test, properties, 10);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
    QCOMPARE(r.information, QStringLiteral("[Fake] Logged in with password ****."));
}

void TestHelperFaults::watchdogEndsWhatOutlivesTheTimeout_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("says");

    QTest::newRow("a driver that ignores the login timeout") << "hang" << "HYT00" << "did not answer within 1 second";
    QTest::newRow("a driver that never ends after a success")
        << "hang-unload" << "" << "The connection was made, but the driver did not finish closing it.";
}

// The watchdog's grace has a stated bound, and holds to it: the test ends within the login
// timeout, the grace and what a loaded machine adds, and before the helper's own deadline (5 s
// past the timeout) would end it instead.
void TestHelperFaults::watchdogEndsWhatOutlivesTheTimeout()
{
    QFETCH(QString, mode);
    QFETCH(QString, sqlState);
    QFETCH(QString, says);
    // Stated in words to the user as "soon after the timeout": a second at most.
    constexpr int longestGraceMs = 1000;
    QVERIFY2(watchdogGraceMilliseconds > 0 && watchdogGraceMilliseconds <= longestGraceMs,
             qPrintable(QString::number(watchdogGraceMilliseconds)));

    const int timeout = 1;
    const TimedResult timed = untilTheWatchdogEndsIt(fake(mode), timeout);
    QCOMPARE(timed.result.status, TestResult::Status::Failure);
    QCOMPARE(timed.result.sqlState, sqlState);
    QVERIFY2(timed.result.message.contains(says), qPrintable(timed.result.message));
    QVERIFY2(timed.elapsedMs >= timeout * 1000, qPrintable(QString::number(timed.elapsedMs)));
    QVERIFY2(timed.elapsedMs < timeout * 1000 + watchdogGraceMilliseconds + driverTimeoutMarginMs,
             qPrintable(QString::number(timed.elapsedMs)));
}

// 256 MB of driver output once doubled the program's size; now only a few kilobytes are kept.
void TestHelperFaults::floodCostsNoMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("The sanitizer keeps freed memory in quarantine, so the peak says nothing here.");
#endif
    const qint64 before = peakResidentKiB();
    QVERIFY(before > 0);
    ConnectionTest test;
    const TestResult r = run(test, fake(QStringLiteral("flood-ok")), 30);
    QCOMPARE(r.status, TestResult::Status::Success);
    const qint64 grown = peakResidentKiB() - before;
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("peak grew by %1 KiB").arg(grown)));
}

// Masking finds whole secrets only; where the kept output ends inside one, its beginning must go.
void TestHelperFaults::cutOutputShowsNoPartOfASecret()
{
    PropertyList properties = fake(QStringLiteral("echo-secret"));
    properties.set(QStringLiteral("PWD"), QStringLiteral("Zq7Wv9Kp"));
    ConnectionTest test;
    const TestResult r = run(test, properties, 10);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.driverOutput.contains(QLatin1String("xxxx")) && r.driverOutput.contains(QLatin1String("cut")),
             qPrintable(r.driverOutput));
    QVERIFY2(!r.driverOutput.contains(QLatin1String("Zq")), qPrintable(r.driverOutput.right(100)));
    QVERIFY(!r.message.contains(QLatin1String("Zq")));
}

void TestHelperFaults::cutMessageShowsNoPartOfASecret_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("shown"); // characters of the secret before the driver manager's cut
    // Through the wide entry points, and through the driver manager's conversion.
    for (const char *driver : {"Fake", "Fake ANSI"}) {
        for (int shown = 1; shown < 11; ++shown)
            QTest::addRow("%s, cut after %d characters of it", driver, shown) << QString::fromLatin1(driver) << shown;
    }
}

// A driver that quotes the connection string in its refusal, the password at the end: unixODBC
// keeps 512 characters of a message, so the cut falls inside the password and the message ends
// in its start, which must not show, however short.
void TestHelperFaults::cutMessageShowsNoPartOfASecret()
{
    QFETCH(QString, driver);
    QFETCH(int, shown);
    const QString secret = QStringLiteral("Zq9Secret77");
    PropertyList properties = fake(QStringLiteral("echo-string"));
    properties.set(QStringLiteral("DRIVER"), driver);
    const QString lead = QStringLiteral("[Fake] login refused for ") + writeForDriver(properties, DriverFamily::Generic).text
        + QStringLiteral(";PAD=");
    const QString padding(512 - lead.size() - 5 - shown, u'x');
    properties.set(QStringLiteral("PAD"), padding);
    properties.set(QStringLiteral("PWD"), secret);
    ConnectionTest test;
    const TestResult r = run(test, properties, 10);
    QCOMPARE(r.status, TestResult::Status::Failure);
    // Checked first, so that a failure never prints the secret's start.
    QVERIFY2(!r.message.contains(secret.first(std::min(shown, 2))), "the message shows the secret's start");
    // Everything up to the cut is there: it fell where the row says.
    QCOMPARE(r.message, lead + padding + QStringLiteral(";PWD=****"));
}

// psqlODBC hands pqopt to libpq, whose messages may quote it: the secrets inside it are masked
// as the password is.
void TestHelperFaults::echoedStringShowsNoSecretOfPqopt()
{
    PropertyList properties = fake(QStringLiteral("echo-string"));
    properties.set(QStringLiteral("pqopt"), QStringLiteral("sslmode=require password=In9erPw sslpassword='Key P7w'"));
    ConnectionTest test;
    const TestResult r = run(test, properties, 10);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(!r.message.contains(QLatin1String("In9er")) && !r.message.contains(QLatin1String("Key P")),
             "the message shows a secret of pqopt");
    QVERIFY2(r.message.contains(QLatin1String("sslmode=require password=**** sslpassword='****'")),
             qPrintable(r.message));
}

void TestHelperFaults::longStringsArriveWhole_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("padding");
    // Around the limits of a signed and an unsigned 16-bit length; a driver without the wide
    // entry points gets the string through the driver manager's conversion.
    for (const char *driver : {"Fake", "Fake ANSI"}) {
        for (const int padding : {32768, 40000, 65536, 70000})
            QTest::addRow("%s, %d characters", driver, padding) << QString::fromLatin1(driver) << padding;
    }
}

void TestHelperFaults::longStringsArriveWhole()
{
    QFETCH(QString, driver);
    QFETCH(int, padding);
    const QString record = recordFile(QStringLiteral("long-%1-%2").arg(driver.size()).arg(padding));
    PropertyList properties = fake(QStringLiteral("ok"), record);
    properties.set(QStringLiteral("DRIVER"), driver);
    properties.set(QStringLiteral("PAD"), QString(padding, u'x'));
    const qsizetype sent = writeForDriver(properties, DriverFamily::Generic).text.size();
    QVERIFY(sent > padding);
    ConnectionTest test;
    const TestResult r = run(test, properties, 10);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
    QCOMPARE(readRecord(record).length, sent);
}

// Past the most the helper reads, the test says so and does not start it.
void TestHelperFaults::overlongStringIsRefusedInWords()
{
    const QString record = recordFile(QStringLiteral("overlong"));
    PropertyList properties = fake(QStringLiteral("ok"), record);
    properties.set(QStringLiteral("PAD"), QString(4 * 1024 * 1024, u'x'));
    ConnectionTest test;
    const TestResult r = run(test, properties, 10);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.message.contains(QLocale().toString(4 * 1024 * 1024))
                 && r.message.contains(QLatin1String("nothing was tried")),
             qPrintable(r.message));
    QVERIFY(!QFileInfo::exists(record));
}

// Anyone can start the helper and hand it bytes: what is not UTF-8 is refused before a driver
// sees it, so that no overlong or broken form turns into a ';' that adds a keyword.
void TestHelperFaults::helperTakesOnlyUtf8_data()
{
    QTest::addColumn<QByteArray>("input"); // @RECORD@ stands for the record file
    QTest::addColumn<bool>("accepted");

    const QByteArray front = "DRIVER=Fake;MODE=ok;RECORD=@RECORD@;X=a";
    QTest::newRow("an overlong ';' adding a keyword") << QByteArray("DRIVER=Fake;MODE=ok;X=a\xC0\xBBRECORD=@RECORD@")
                                                      << false;
    QTest::newRow("an overlong ';' in three bytes") << front + "\xE0\x80\xBB" << false;
    QTest::newRow("an overlong ';' in four bytes") << front + "\xF0\x80\x80\xBB" << false;
    QTest::newRow("a surrogate") << front + "\xED\xA0\x80" << false;
    QTest::newRow("past U+10FFFF") << front + "\xF4\x90\x80\x80" << false;
    QTest::newRow("a lone continuation byte") << front + "\x80" << false;
    QTest::newRow("a byte UTF-8 never uses") << front + "\xFF" << false;
    QTest::newRow("a sequence cut off at the end") << front + "\xE2\x82" << false;
    QTest::newRow("text beyond ASCII, in two, three and four bytes")
        << front + "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF" << true;
}

void TestHelperFaults::helperTakesOnlyUtf8()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, accepted);
    const QString record = recordFile(QStringLiteral("utf8-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    input.replace("@RECORD@", QFile::encodeName(record));
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORLIN_ANSWER_FD"), QStringLiteral("3"));
    helper.setProcessEnvironment(environment);
    // The answer comes on our standard output.
    helper.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --login-timeout 5 3>&1"),
                                        ConnectionTest::defaultHelperProgram()});
    QVERIFY(helper.waitForStarted());
    helper.write(input);
    helper.closeWriteChannel();
    QVERIFY(helper.waitForFinished(15000));
    const QByteArray answer = helper.readAllStandardOutput();
    if (accepted) {
        QCOMPARE(answer.first(answer.indexOf('\0')), QByteArray("S"));
        QVERIFY(QFileInfo::exists(record));
    } else {
        QVERIFY2(answer.startsWith("F") && answer.contains("not UTF-8") && answer.contains("nothing was tried"),
                 answer.constData());
        QCOMPARE(helper.exitCode(), 2);
        QVERIFY(!QFileInfo::exists(record));
    }
}

void TestHelperFaults::nothingOutlivesTheTest_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("end");

    QTest::newRow("cancelled") << "fork-hang" << "cancel";
    QTest::newRow("timed out") << "fork-hang" << "timeout";
    QTest::newRow("test object destroyed") << "fork-hang" << "destroy";
    QTest::newRow("driver succeeded") << "fork-ok" << "finish";
}

void TestHelperFaults::nothingOutlivesTheTest()
{
    QFETCH(QString, mode);
    QFETCH(QString, end);
    const QString record = recordFile(QLatin1String("outlive-") + end);
    auto test = std::make_unique<ConnectionTest>();
    QSignalSpy finished(test.get(), &ConnectionTest::finished);
    test->start(fake(mode, record), end == QLatin1String("timeout") ? 2 : 30);
    QTRY_VERIFY(readRecord(record).child > 0);
    const Record r = readRecord(record);
    // A driver that succeeded may be over, its child ended with it, by now.
    if (end != QLatin1String("finish"))
        QVERIFY(!isGone(r.child));

    if (end == QLatin1String("cancel")) {
        test->cancel();
    } else if (end == QLatin1String("destroy")) {
        test.reset();
    } else {
        QVERIFY(!finished.isEmpty() || finished.wait(15000));
        const auto result = finished.first().first().value<TestResult>();
        QCOMPARE(result.status, end == QLatin1String("timeout") ? TestResult::Status::Failure
                                                                 : TestResult::Status::Success);
    }
    QTRY_VERIFY(isGone(r.pid));
    QTRY_VERIFY(isGone(r.child));
}

// Killed mid-test, the program can end nothing: the helper must notice and end its own group.
void TestHelperFaults::nothingOutlivesAKilledProgram()
{
    const QString record = recordFile(QStringLiteral("killed-parent"));
    QProcess parent;
    parent.start(QStringLiteral(QUORLIN_FAULT_PARENT),
                 {ConnectionTest::defaultHelperProgram(), QStringLiteral("fork-hang"), record});
    QVERIFY(parent.waitForStarted());
    QTRY_VERIFY(readRecord(record).child > 0);
    const Record r = readRecord(record);
    QVERIFY(!isGone(r.pid));
    parent.kill();
    QVERIFY(parent.waitForFinished());
    QTRY_VERIFY(isGone(r.pid));
    QTRY_VERIFY(isGone(r.child));
}

// A parent that could not arrange for the helper's end (one that changed user on the way drops
// the death signal) still sees it go, with everything it started, soon after its timeout.
void TestHelperFaults::helperKeepsItsOwnDeadline()
{
    const QString record = recordFile(QStringLiteral("deadline"));
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORLIN_ANSWER_FD"), QStringLiteral("3"));
    helper.setProcessEnvironment(environment);
    // A session of its own makes it a group leader, as the program starts it.
    helper.start(QStringLiteral("setsid"), {QStringLiteral("sh"), QStringLiteral("-c"),
                                           QStringLiteral("exec \"$0\" --login-timeout 1 3>/dev/null"),
                                           ConnectionTest::defaultHelperProgram()});
    QVERIFY(helper.waitForStarted());
    helper.write(QByteArray("DRIVER=Fake;MODE=fork-hang;RECORD=") + QFile::encodeName(record));
    helper.closeWriteChannel();
    QTRY_VERIFY(readRecord(record).child > 0);
    const Record r = readRecord(record);
    QCOMPARE(r.pid, helper.processId());
    QVERIFY(!isGone(r.child));
    QVERIFY(helper.waitForFinished(15000));
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY(isGone(r.child));
}

QTEST_GUILESS_MAIN(TestHelperFaults)
#include "tst_helperfaults.moc"
