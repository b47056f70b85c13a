#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

// The real program, started as a shell or a script starts it, on every form of its command line
// that needs no window. Where it would need one and none is there, it says so and exits 1.
namespace {
const QString program = QStringLiteral(QUORLIN_PROGRAM);

struct Outcome
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// No display at all unless the row gives one: none of the variables Qt looks at.
Outcome start(const QStringList &arguments, const QStringList &variables, const QByteArray &input = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "LANGUAGE",
                             "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    // English unless the row says otherwise, whatever the machine's language.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForStarted())
        return outcome;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.exitCode = process.exitCode();
    outcome.status = process.exitStatus();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}
} // namespace

class TestQuorlinProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("outHas"); // each in the output, in order; empty: no output
        QTest::addColumn<QString>("errHas");     // in the one line of errors; empty: no errors

        const QStringList odbc{"ODBCSYSINI=" QUORLIN_SHEET_DATA "/odbc", "ODBCINI=" QUORLIN_SHEET_DATA "/odbc/user-odbc.ini"};
        const QStringList noDisplay;
        const QStringList offscreen{"QT_QPA_PLATFORM=offscreen"};
        const QStringList helpParts{"Usage: quorlin [FILE.udl]", "--build", "convert", "test", "drivers",
                                    "Exit status:", "64"};

        QTest::newRow("--help without a display") << QStringList{"--help"} << noDisplay << 0 << helpParts << QString();
        QTest::newRow("--help with a display platform")
            << QStringList{"--help"} << offscreen << 0 << helpParts << QString();
        QTest::newRow("--help among Qt's options")
            << QStringList{"-platform", "xcb", "--help"} << noDisplay << 0 << helpParts << QString();
        QTest::newRow("--version without a display")
            << QStringList{"--version"} << noDisplay << 0 << QStringList{"quorlin " QUORLIN_VERSION, "MIT"} << QString();
        QTest::newRow("-v on an unreachable display")
            << QStringList{"-v"} << QStringList{"DISPLAY=:65000"} << 0 << QStringList{"quorlin " QUORLIN_VERSION}
            << QString();
        QTest::newRow("no arguments, no display: said, not aborted")
            << QStringList() << noDisplay << 1 << QStringList() << "DISPLAY is not set";
        QTest::newRow("no display, said in German")
            << QStringList() << QStringList{"LANGUAGE=de", "LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"} << 1 << QStringList()
            << "Keine nutzbare Anzeige: DISPLAY ist nicht gesetzt";
        QTest::newRow("--version in French") << QStringList{"--version"}
                                             << QStringList{"LANGUAGE=fr", "LC_ALL=fr_FR.UTF-8", "LANG=fr_FR.UTF-8"} << 0
                                             << QStringList{"quorlin " QUORLIN_VERSION, "Licence : MIT"} << QString();
        QTest::newRow("a display that does not answer")
            << QStringList() << QStringList{"DISPLAY=:65000"} << 1 << QStringList() << "\":65000\"";
        QTest::newRow("-display is what Qt would use")
            << QStringList{"-display", ":65001", "--build"} << QStringList{"DISPLAY=:65000"} << 1 << QStringList()
            << "\":65001\" named by -display";
        QTest::newRow("a Wayland session without its socket")
            << QStringList{"x.udl"} << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_RUNTIME_DIR=/nonexistent"} << 1
            << QStringList() << "WAYLAND_DISPLAY";
        QTest::newRow("--build without a display") << QStringList{"--build", "DSN=x"} << noDisplay << 1 << QStringList()
                                                   << "xvfb-run";
        QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << noDisplay << 64 << QStringList()
                                           << "--frobnicate";
        QTest::newRow("drivers without a display")
            << QStringList{"drivers"} << odbc << 0 << QStringList{"Drivers:", "SQLite3", "Ghost", "Data sources:", "UserPg"}
            << QString();
        QTest::newRow("test without a display")
            << QStringList{"test", "DRIVER={SQLite3};Database=%1"} << odbc << 0
            << QStringList{"Test connection succeeded."} << QString();
        QTest::newRow("test that fails")
            << QStringList{"test", "--timeout", "2", "DRIVER={Ghost}"} << odbc << 2
            << QStringList{"Test connection failed"} << QString();
        QTest::newRow("convert without a display")
            << QStringList{"convert", "--to", "jdbc", "DRIVER={SQLite3};Database=/srv/a.db"} << noDisplay << 0
            << QStringList{"jdbc:sqlite:"} << QString();
        QTest::newRow("test with a wrong option")
            << QStringList{"test", "--timeout"} << odbc << 64 << QStringList() << "timeout";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, variables);
        QFETCH(int, exitCode);
        QFETCH(QStringList, outHas);
        QFETCH(QString, errHas);

        const QString database = m_dir.filePath(QStringLiteral("there.db"));
        QFile touch(database);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("%1"), database);

        const Outcome outcome = start(arguments, variables);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.exitCode, exitCode);
        qsizetype from = 0;
        for (const QString &part : outHas) {
            from = outcome.out.indexOf(part, from);
            QVERIFY2(from >= 0, qPrintable(part + u'\n' + outcome.out));
        }
        if (outHas.isEmpty())
            QVERIFY2(outcome.out.isEmpty(), qPrintable(outcome.out));
        if (errHas.isEmpty()) {
            QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
        } else {
            QVERIFY2(outcome.err.contains(errHas), qPrintable(outcome.err));
            // The display problem is one line; a wrong command line adds where to read more.
            QVERIFY2(outcome.err.count(u'\n') <= (exitCode == 64 ? 2 : 1), qPrintable(outcome.err));
        }
    }

    // The password given on standard input never shows: not in the program's output, even when
    // the driver's message would carry it.
    void testKeepsThePasswordFromInputToItself()
    {
        const Outcome outcome = start({QStringLiteral("test"), QStringLiteral("--password-stdin"), QStringLiteral("--timeout"),
                                       QStringLiteral("2"), QStringLiteral("DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=1;UID=u")},
                                      {"ODBCSYSINI=" QUORLIN_SHEET_DATA "/odbc"}, "pr1vate-pw\n");
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(outcome.out.startsWith(QStringLiteral("Test connection failed")));
        QVERIFY(!outcome.out.contains(QStringLiteral("pr1vate-pw")));
        QVERIFY(!outcome.err.contains(QStringLiteral("pr1vate-pw")));
    }

    // A write past the file size limit fails (EFBIG) in the program, where it can be said and its
    // temporary file removed, instead of the kernel ending the program (SIGXFSZ) at once.
    void outlivesTheFileSizeLimit()
    {
        const QString output = m_dir.filePath(QStringLiteral("limited-help.txt"));
        QProcess process;
        process.setStandardOutputFile(output);
        process.setChildProcessModifier([] {
            // Only here, after the fork: as a shell with "ulimit -f" starts it, the signal not ignored.
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_DFL);
        });
        process.start(program, {QStringLiteral("--help")});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QFileInfo(output).size(), 64);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestQuorlinProgram)
#include "tst_quorlinprogram.moc"
