#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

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
Outcome start(const QString &command, const QStringList &arguments, const QStringList &variables,
              const QByteArray &input)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "LANGUAGE",
                             "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    // English unless the row says otherwise, whatever the machine's language.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // What drivers keeps between runs stays out of the user's own cache.
    static const QTemporaryDir cacheHome;
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome.path());
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(command, arguments);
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

Outcome start(const QStringList &arguments, const QStringList &variables, const QByteArray &input = {})
{
    return start(program, arguments, variables, input);
}

// The program started by a shell script, for what QProcess cannot arrange: closed descriptors,
// arguments that are not UTF-8. "$0" is the program, "$1" the given file.
Outcome startScript(const QString &script, const QString &file, const QStringList &variables, const QByteArray &input)
{
    return start(QStringLiteral("sh"), {QStringLiteral("-c"), script, program, file}, variables, input);
}

// How a standard descriptor of the program is broken, as a shell or a system breaks it.
enum class Breakage {
    FullDisk,   // >/dev/full
    SizeLimit,  // ulimit -f, into a file, SIGXFSZ not ignored by the shell
    Closed,     // >&-
    BrokenPipe, // | head that has already gone: a pipe without reader
};

// The file a size-limited descriptor writes into, and its limit in bytes: less than any output.
constexpr qint64 sizeLimit = 8;

struct BrokenOutcome
{
    // As a shell sees it: the exit code, or 128 + the signal that ended the program.
    int shellStatus = -1;
    QString out;
    QString err;
};

// The program started by a shell whose descriptor fd (1 or 2) is broken so; the other one is read.
BrokenOutcome startBroken(const QStringList &arguments, const QStringList &variables, int fd, Breakage breakage,
                          const QString &limitedFile)
{
    QTemporaryDir statusDir;
    const QString statusFile = statusDir.filePath(QStringLiteral("status"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    static const QTemporaryDir cacheHome;
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome.path());
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    const QByteArray limited = QFile::encodeName(limitedFile);
    process.setChildProcessModifier([fd, breakage, limited] {
        switch (breakage) {
        case Breakage::FullDisk: {
            const int full = ::open("/dev/full", O_WRONLY);
            ::dup2(full, fd);
            ::close(full);
            break;
        }
        case Breakage::SizeLimit: {
            const int file = ::open(limited.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(file, fd);
            ::close(file);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = sizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_DFL);
            break;
        }
        case Breakage::Closed:
            ::close(fd);
            break;
        case Breakage::BrokenPipe: {
            int ends[2];
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], fd);
                ::close(ends[1]);
            }
            ::signal(SIGPIPE, SIG_DFL);
            break;
        }
        }
    });
    // Not exec'd: the shell waits and keeps what it saw, where no broken descriptor is.
    process.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("s=$1; shift; \"$@\"; echo $? >\"$s\""),
                                                    QStringLiteral("sh"), statusFile, program}
                                            + arguments);
    BrokenOutcome outcome;
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    QFile status(statusFile);
    if (status.open(QIODevice::ReadOnly))
        outcome.shellStatus = status.readAll().trimmed().toInt();
    return outcome;
}

QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The soft and hard limits of a process's core files, as /proc/PID/limits shows them.
QList<QByteArray> coreLimits(qint64 pid)
{
    const QByteArray limits = procFile(pid, "limits");
    const qsizetype at = limits.indexOf("Max core file size");
    if (at < 0)
        return {};
    return limits.mid(at, limits.indexOf('\n', at) - at).simplified().split(' ').mid(4, 2);
}

// The owner of /proc/PID/status: the process's own user while it is dumpable, root once not.
qint64 procOwner(qint64 pid)
{
    struct stat info;
    return ::stat(QStringLiteral("/proc/%1/status").arg(pid).toLocal8Bit().constData(), &info) == 0 ? info.st_uid : -1;
}
} // namespace

Q_DECLARE_METATYPE(Breakage)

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
        const QStringList helpParts{"Usage: quorlin [FILE.udl]", "--build", "convert", "test", "databases", "drivers",
                                    "Exit status:", "64", "74"};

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
        QTest::newRow("test --help")
            << QStringList{"test", "--help"} << noDisplay << 0
            << QStringList{"Usage: quorlin test [--password-stdin] [--timeout SECONDS] [--json] STRING", "--json"}
            << QString();
        QTest::newRow("databases on SQLite: said, not listed")
            << QStringList{"databases", "DRIVER={SQLite3};Database=%1"} << odbc << 2 << QStringList()
            << "The databases cannot be listed: A SQLite database is a single file";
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

    // What the program cannot take whole is refused before anything is done, with the reason: a
    // closed standard input is not taken for the first file the program opens, input without end
    // or with a NUL is not cut, and an argument that is not UTF-8 is not read as something else.
    void takesItsInputWholeOrRefusesIt_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // exactly
        QTest::addColumn<QString>("errHas"); // empty: no errors

        const QString testSqlite = QStringLiteral("exec \"$0\" test --password-stdin \"DRIVER={SQLite3};Database=$1\"");
        QTest::newRow("test --password-stdin, standard input closed")
            << testSqlite + QStringLiteral(" <&-") << QByteArray() << 1 << QString() << "Standard input is closed.";
        QTest::newRow("test --password-stdin, standard input and output closed")
            << testSqlite + QStringLiteral(" <&- >&-") << QByteArray() << 1 << QString() << "Standard input is closed.";
        QTest::newRow("test --password-stdin from /dev/zero")
            << testSqlite + QStringLiteral(" </dev/zero") << QByteArray() << 1 << QString() << "NUL";
        QTest::newRow("test --password-stdin, a second line")
            << testSqlite << QByteArray("pw\nmore\n") << 1 << QString() << "more than one line";
        QTest::newRow("test --password-stdin, one line")
            << testSqlite << QByteArray("pw\n") << 0 << QStringLiteral("Test connection succeeded.\n") << QString();
        QTest::newRow("convert -, standard input closed")
            << QStringLiteral("exec \"$0\" convert --to odbc - <&-") << QByteArray() << 1 << QString()
            << "Standard input is closed.";
        QTest::newRow("convert - takes the string from standard input")
            << QStringLiteral("exec \"$0\" convert --with-password --to libpq-uri -")
            << QByteArray("DRIVER={PostgreSQL Unicode};Server=h;Database=d;UID=u;PWD=p\xC3\xA9\n") << 0
            << QStringLiteral("postgresql://u:p%C3%A9@h/d\n") << QString();
        QTest::newRow("convert, an argument that is not UTF-8")
            << QStringLiteral("exec \"$0\" convert --to odbc \"$(printf 'DSN=a\\377')\"") << QByteArray() << 64
            << QString() << "Argument 4 is not UTF-8";
        QTest::newRow("convert, an overlong ';' in an argument")
            << QStringLiteral("exec \"$0\" convert --to odbc \"$(printf 'DSN=a\\300\\273PWD=x')\"") << QByteArray()
            << 64 << QString() << "Argument 4 is not UTF-8";
        QTest::newRow("a data-link file whose name is not UTF-8")
            << QStringLiteral("exec \"$0\" \"$(printf 'a\\377.udl')\"") << QByteArray() << 64 << QString()
            << "Argument 1 is not UTF-8";
    }

    void takesItsInputWholeOrRefusesIt()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, errHas);

        const QString database = m_dir.filePath(QStringLiteral("input.db"));
        QFile touch(database);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        const Outcome outcome = startScript(script, database, {"ODBCSYSINI=" QUORLIN_SHEET_DATA "/odbc"}, input);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.out + outcome.err));
        // The verdict's line; what the connection was follows it.
        QCOMPARE(outcome.out.left(outcome.out.indexOf(u'\n') + 1), out);
        if (errHas.isEmpty())
            QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
        else
            QVERIFY2(outcome.err.contains(errHas), qPrintable(outcome.err));
    }

    // On a terminal the password's line is taken when it is typed: no end of input is awaited.
    void takesThePasswordLineTypedOnATerminal()
    {
        int master = -1;
        int slave = -1;
        QVERIFY(openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
        const auto closeBoth = qScopeGuard([&] {
            ::close(master);
            ::close(slave);
        });
        const QString database = m_dir.filePath(QStringLiteral("terminal.db"));
        QFile touch(database);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("ODBCSYSINI"), QStringLiteral(QUORLIN_SHEET_DATA "/odbc"));
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([slave] { ::dup2(slave, STDIN_FILENO); });
        process.start(program, {QStringLiteral("test"), QStringLiteral("--password-stdin"),
                                QStringLiteral("DRIVER={SQLite3};Database=") + database});
        QVERIFY(process.waitForStarted());
        QCOMPARE(::write(master, "pw\n", 3), ssize_t(3));
        const bool finished = process.waitForFinished(15000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(finished, "the program waited for more after the line typed");
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().startsWith("Test connection succeeded.\nServer: SQLite"));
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

    // The program holds the password it reads (and the one typed into the sheet): as the
    // connection test's helper does, it protects its memory from the start, so neither a core
    // file (Ctrl-\ while it waits for the password) nor another process of the user can read it.
    void programHoldingAPasswordCannotDumpCore()
    {
        // As root, /proc shows every process as root's, dumpable or not; so the program then runs
        // as nobody (through setpriv), from a copy that nobody may run, outside the test's
        // private folders: a dumpable process's /proc files belong to its user, another's to root.
        QTemporaryDir programs(QStringLiteral("/tmp/quorlin-program-XXXXXX"));
        QVERIFY(QFile::setPermissions(programs.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                           | QFile::ReadOther | QFile::ExeOther));
        const QString copy = programs.filePath(QStringLiteral("quorlin"));
        QVERIFY(QFile::copy(program, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const bool root = ::geteuid() == 0;
        const QStringList command{copy, QStringLiteral("test"), QStringLiteral("--password-stdin"),
                                  QStringLiteral("DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=1;UID=u")};
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ODBCSYSINI"), QStringLiteral(QUORLIN_SHEET_DATA "/odbc"));
        process.setProcessEnvironment(environment);
        if (root)
            process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"),
                                                                 QStringLiteral("--regid=65534"),
                                                                 QStringLiteral("--clear-groups")}
                                                         + command);
        else
            process.start(copy, command.mid(1));
        QVERIFY(process.waitForStarted());
        const qint64 pid = process.processId();
        // Standard input stays open: the program waits for the password's line.
        const QDeadlineTimer deadline(10000);
        bool protectedNow = false;
        while (!deadline.hasExpired() && !protectedNow) {
            const bool started = procFile(pid, "cmdline").split('\0').value(0) == QFile::encodeName(copy);
            protectedNow = started && procOwner(pid) == 0 && coreLimits(pid) == QList<QByteArray>{"0", "0"};
            if (!protectedNow)
                QTest::qWait(20);
        }
        const QList<QByteArray> limits = coreLimits(pid);
        const qint64 owner = procOwner(pid);
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        process.waitForFinished();
        QCOMPARE(limits, (QList<QByteArray>{"0", "0"})); // soft and hard limit
        QVERIFY2(owner == 0, "the program is dumpable while it waits for the password");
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
        // A cut output is not a success.
        QCOMPARE(process.exitCode(), 74);
        QCOMPARE(process.readAllStandardError(), QByteArray("quorlin: write error: File too large\n"));
    }

    // Nothing written is lost unseen. Every command, with standard output or standard error
    // broken each way a script meets: where the command writes there, it ends with 74 and, for
    // standard output, one line naming the reason on standard error; a reader that has gone
    // ends it quietly by SIGPIPE, as it ends other programs. A descriptor it does not write
    // changes nothing. What reaches the other descriptor is what an unbroken run gives.
    void everyWriteIsChecked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode"); // unbroken
        QTest::addColumn<bool>("writesOut");
        QTest::addColumn<bool>("writesErr");
        QTest::addColumn<int>("fd");
        QTest::addColumn<Breakage>("breakage");

        struct Command
        {
            const char *name;
            QStringList arguments;
            int exitCode;
            bool writesOut;
            bool writesErr;
        };
        const QString pg = QStringLiteral("DRIVER={PostgreSQL Unicode};Server=h");
        const Command commands[] = {
            {"--help", {"--help"}, 0, true, false},
            {"--version", {"--version"}, 0, true, false},
            {"convert", {"convert", "--to", "libpq-uri", pg}, 0, true, false},
            {"convert --to list", {"convert", "--to", "list"}, 0, true, false},
            {"convert, a password left out", {"convert", "--to", "libpq-uri", pg + ";UID=u;PWD=p"}, 0, true, true},
            {"test, a success", {"test", "DRIVER={SQLite3};Database=%1"}, 0, true, false},
            {"test --json, a success", {"test", "--json", "DRIVER={SQLite3};Database=%1"}, 0, true, false},
            {"test, a failure", {"test", "--timeout", "2", "DRIVER={Ghost}"}, 2, true, false},
            {"drivers", {"drivers"}, 0, true, false},
            {"a wrong command line", {"convert", "DSN=x"}, 64, false, true},
            {"test --help", {"test", "--help"}, 0, true, false},
            {"databases, a failure", {"databases", "DRIVER={SQLite3};Database=%1"}, 2, false, true},
        };
        const std::pair<Breakage, const char *> breakages[] = {{Breakage::FullDisk, "a full disk"},
                                                               {Breakage::SizeLimit, "a file size limit"},
                                                               {Breakage::Closed, "closed"},
                                                               {Breakage::BrokenPipe, "a broken pipe"}};
        for (const Command &command : commands) {
            for (const int fd : {1, 2}) {
                for (const auto &[breakage, how] : breakages)
                    QTest::addRow("%s, standard %s: %s", command.name, fd == 1 ? "output" : "error", how)
                        << command.arguments << command.exitCode << command.writesOut << command.writesErr << fd
                        << breakage;
            }
        }
    }

    void everyWriteIsChecked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(bool, writesOut);
        QFETCH(bool, writesErr);
        QFETCH(int, fd);
        QFETCH(Breakage, breakage);

        const QString database = m_dir.filePath(QStringLiteral("written.db"));
        QFile touch(database);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        arguments.replaceInStrings(QStringLiteral("%1"), database);
        const QStringList odbc{"ODBCSYSINI=" QUORLIN_SHEET_DATA "/odbc", "ODBCINI=" QUORLIN_SHEET_DATA "/odbc/user-odbc.ini"};

        // The row's account of the command, checked on an unbroken run.
        const Outcome whole = start(arguments, odbc);
        QCOMPARE(whole.status, QProcess::NormalExit);
        QCOMPARE(whole.exitCode, exitCode);
        QCOMPARE(!whole.out.isEmpty(), writesOut);
        QCOMPARE(!whole.err.isEmpty(), writesErr);

        const QString limitedFile = m_dir.filePath(QStringLiteral("limited"));
        const BrokenOutcome broken = startBroken(arguments, odbc, fd, breakage, limitedFile);
        const bool written = fd == 1 ? writesOut : writesErr;
        const QString reason = breakage == Breakage::FullDisk    ? QStringLiteral("No space left on device")
                               : breakage == Breakage::SizeLimit ? QStringLiteral("File too large")
                                                                 : QStringLiteral("Bad file descriptor");
        const int expected = !written ? exitCode : breakage == Breakage::BrokenPipe ? 128 + SIGPIPE : 74;
        QVERIFY2(broken.shellStatus == expected,
                 qPrintable(QStringLiteral("status %1\n%2%3").arg(broken.shellStatus).arg(broken.out, broken.err)));
        if (breakage == Breakage::SizeLimit && written)
            QCOMPARE(QFileInfo(limitedFile).size(), sizeLimit);
        if (fd == 1) {
            // The one line after what the command itself said; none for a broken pipe.
            const QString line = QStringLiteral("quorlin: write error: %1\n").arg(reason);
            QCOMPARE(broken.err, written && breakage != Breakage::BrokenPipe ? whole.err + line : whole.err);
        } else {
            // All of it, but for how long the log-on took, which differs from run to run.
            static const QRegularExpression time(QStringLiteral("took \\d+ ms|\"logon_ms\":\\d+"));
            QCOMPARE(QString(broken.out).replace(time, QStringLiteral("TIME")),
                     QString(whole.out).replace(time, QStringLiteral("TIME")));
        }
    }

    // The commands that need no window load no widget library: with every symbol bound at load
    // time, binding Qt Widgets and Gui was most of their start-up. The dynamic loader names each
    // library it opens (LD_DEBUG=files), Qt Core among them.
    void commandsWithoutWindowLoadNoWidgetLibrary_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("variables");
        const QStringList odbc{"ODBCSYSINI=" QUORLIN_SHEET_DATA "/odbc", "ODBCINI=" QUORLIN_SHEET_DATA "/odbc/user-odbc.ini"};
        const QStringList offscreen{"QT_QPA_PLATFORM=offscreen"};

        QTest::newRow("--version") << QStringList{"--version"} << offscreen;
        QTest::newRow("--help") << QStringList{"--help"} << offscreen;
        QTest::newRow("convert") << QStringList{"convert", "--to", "jdbc", "DRIVER={SQLite3};Database=/srv/a.db"}
                                 << offscreen;
        QTest::newRow("drivers") << QStringList{"drivers"} << odbc;
        QTest::newRow("test") << QStringList{"test", "DRIVER={SQLite3};Database=%1"} << odbc;
        QTest::newRow("a wrong command line") << QStringList{"--frobnicate"} << offscreen;
        QTest::newRow("a window, but no display") << QStringList() << QStringList();
    }

    void commandsWithoutWindowLoadNoWidgetLibrary()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, variables);
        const QString database = m_dir.filePath(QStringLiteral("unwidgeted.db"));
        QFile touch(database);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        arguments.replaceInStrings(QStringLiteral("%1"), database);

        const Outcome outcome = start(arguments, variables + QStringList{"LD_DEBUG=files"});
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QVERIFY2(outcome.err.contains(u"file=libQt6Core.so"), qPrintable(outcome.err.left(2000)));
        for (const QString &library : {QStringLiteral("libQt6Widgets"), QStringLiteral("libQt6Gui"),
                                       QStringLiteral("libquorlin-gui")})
            QVERIFY2(!outcome.err.contains(library), qPrintable(library));
    }

    // The window part is a library of its own, found relative to the program. A program whose
    // window part is missing, or is not its own, says so and exits 1, without a crash; what
    // needs no window still works.
    void windowPartThatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("library"); // what stands where the window part belongs
        QTest::addColumn<QString>("errHas");

        QTest::newRow("missing") << QString() << "No such file";
        QTest::newRow("a library without the entry point") << QStringLiteral(QUORLIN_FAKE_DRIVER)
                                                           << "quorlin_run_window_2";
        QTest::newRow("not a library") << QStringLiteral(QUORLIN_SHEET_DATA "/odbc/odbcinst.ini") << "libquorlin-gui.so";
    }

    void windowPartThatCannotBeLoaded()
    {
        QFETCH(QString, library);
        QFETCH(QString, errHas);

        // The program in a folder of its own, as an install elsewhere would lay it out.
        QTemporaryDir install;
        QVERIFY(install.isValid());
        const QString copy = install.filePath(QStringLiteral("bin/quorlin"));
        QVERIFY(QDir().mkpath(install.filePath(QStringLiteral("bin"))));
        QVERIFY(::link(QFile::encodeName(program).constData(), QFile::encodeName(copy).constData()) == 0
                || QFile::copy(program, copy));
        const QString windowPart = QFileInfo(program).dir().relativeFilePath(QStringLiteral(QUORLIN_GUI_LIBRARY_FILE));
        const QString placed = QFileInfo(copy).dir().filePath(windowPart);
        if (!library.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(placed).path()));
            QVERIFY(QFile::copy(library, placed));
        }

        const Outcome window = start(copy, {}, {"QT_QPA_PLATFORM=offscreen"}, {});
        QCOMPARE(window.status, QProcess::NormalExit);
        QCOMPARE(window.exitCode, 1);
        QVERIFY2(window.err.startsWith(u"quorlin: The window part of the program cannot be loaded: "),
                 qPrintable(window.err));
        QVERIFY2(window.err.contains(errHas), qPrintable(window.err));
        QCOMPARE(window.err.count(u'\n'), 1);
        QVERIFY(window.out.isEmpty());

        const Outcome version = start(copy, {QStringLiteral("--version")}, {}, {});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith(u"quorlin " QUORLIN_VERSION));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestQuorlinProgram)
#include "tst_quorlinprogram.moc"
