#include "ConnectionTest.h"
#include "DriverLibraryCheck.h"
#include "HostileFiles.h"
#include "OdbcCatalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <memory>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::LibraryVerdict::Outcome)

// Whether a driver's library can be used is the loader's call, made as the driver manager makes
// it: the catalogue greys exactly the drivers that a connection test cannot load, with the
// loader's own reason. A setup library that does not load is only noted: connecting never
// loads it.
class TestDriverLibraries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loaderDecides_data();
    void loaderDecides();
    void fifosAreNeverOpened();
    void checkEndsAllTheLibrariesStart_data();
    void checkEndsAllTheLibrariesStart();
    void librariesLoadSideBySide();
};

namespace {

// A bare ELF header and nothing the loader could map: enough for it to read the class and machine.
QByteArray elfHeader(bool is64Bit, quint16 machine)
{
    QByteArray header("\x7f" "ELF", 4);
    header += char(is64Bit ? 2 : 1); // class
    header += char(1);               // little-endian
    header += char(1);               // version
    header += QByteArray(9, '\0');
    const auto add16 = [&](quint16 v) { header += char(v & 0xFF); header += char(v >> 8); };
    const auto add32 = [&](quint32 v) { add16(quint16(v & 0xFFFF)); add16(quint16(v >> 16)); };
    const auto addWord = [&](quint64 v) { add32(quint32(v)); if (is64Bit) add32(quint32(v >> 32)); };
    add16(3); // ET_DYN
    add16(machine);
    add32(1);
    addWord(0);                     // entry
    addWord(is64Bit ? 64 : 52);     // program headers
    addWord(0);                     // section headers
    add32(0);                       // flags
    add16(is64Bit ? 64 : 52);       // header size
    add16(is64Bit ? 56 : 32);       // program header size
    add16(0);
    add16(is64Bit ? 64 : 40);
    add16(0);
    add16(0);
    return header + QByteArray(4096, '\0');
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestDriverLibraries::initTestCase()
{
    QVERIFY(QFileInfo(ConnectionTest::defaultHelperProgram()).isExecutable());
    const QString dir = QStringLiteral(QUORLIN_LIBRARIES_DIR);
    QVERIFY(writeFile(dir + QLatin1String("/libquorlin-aarch64.so"), elfHeader(true, 183)));
    QVERIFY(writeFile(dir + QLatin1String("/libquorlin-elf32.so"), elfHeader(false, 3)));
}

void TestDriverLibraries::loaderDecides_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("says");
    // What the driver manager's own attempt in a connection test says.
    QTest::addColumn<QString>("managerSays");
    // What the note on the setup library says; empty when there must be none.
    QTest::addColumn<QString>("setupSays");

    const QString cannotOpen = QStringLiteral("Can't open lib");
    QTest::newRow("loads") << "Loads" << false << "" << "" << "";
    QTest::newRow("bare name, through the loader's search") << "Bare Name" << false << "" << "" << "";
    // The drivers listed after it are still judged, by the loader, in a second helper.
    QTest::newRow("crashes when loaded") << "Crashes On Load" << true << "stopped the check"
                                         << "stopped unexpectedly" << "";
    QTest::newRow("built for another machine") << "Other Machine" << true << "another kind of machine" << cannotOpen << "";
    QTest::newRow("32-bit") << "32-bit" << true << "wrong ELF class: ELFCLASS32" << cannotOpen << "";
    QTest::newRow("needs a library that is nowhere") << "Missing Dependency" << true << "libquorlin-absent.so.1"
                                                     << cannotOpen << "";
    QTest::newRow("bare name that is nowhere") << "Not Installed" << true
                                                << "libquorlin-not-installed.so: cannot open shared object file"
                                                << cannotOpen << "";
    QTest::newRow("setup library not installed, driver usable")
        << "Setup Not Installed" << false << "" << ""
        << "libquorlin-setup-not-installed.so: cannot open shared object file";
    QTest::newRow("setup library for another machine, driver usable")
        << "Setup Other Machine" << false << "" << "" << "libquorlin-aarch64.so: cannot open shared object file";
    QTest::newRow("setup library loads") << "Setup Loads" << false << "" << "" << "";
    QTest::newRow("Driver64 is loaded, not Driver") << "Driver64 First" << false << "" << "" << "";
    QTest::newRow("driver key in lower case") << "Key In Lower Case" << false << "" << "" << "";
}

void TestDriverLibraries::loaderDecides()
{
    QFETCH(QString, driver);
    QFETCH(bool, missing);
    QFETCH(QString, says);
    QFETCH(QString, managerSays);
    QFETCH(QString, setupSays);
    const QList<DriverInfo> drivers = installedDrivers();
    const auto found =
        std::find_if(drivers.begin(), drivers.end(), [&](const DriverInfo &d) { return d.name == driver; });
    QVERIFY(found != drivers.end());
    QCOMPARE(found->libraryMissing, missing);
    QVERIFY2(found->missingReason.contains(says), qPrintable(found->missingReason));
    QCOMPARE(found->missingReason.isEmpty(), !missing);
    if (!missing)
        QVERIFY2(QFileInfo(found->driverLibrary).isAbsolute() && QFileInfo::exists(found->driverLibrary),
                 qPrintable(found->driverLibrary));
    QVERIFY2(found->setupReason.contains(setupSays), qPrintable(found->setupReason));
    QCOMPARE(found->setupReason.isEmpty(), setupSays.isEmpty());
    if (!setupSays.isEmpty()) {
        QVERIFY2(found->setupReason.contains(found->attributes.value(QStringLiteral("Setup"))),
                 qPrintable(found->setupReason));
        QVERIFY2(found->setupReason.contains(QLatin1String("connecting does not need it")),
                 qPrintable(found->setupReason));
    }

    // The driver manager agrees: it cannot load exactly the libraries greyed here.
    const TestResult r = testConnection({{"DRIVER", driver}, {"MODE", "ok"}}, 5);
    if (missing) {
        QCOMPARE(r.status, TestResult::Status::Failure);
        QVERIFY2(r.message.contains(managerSays), qPrintable(r.message));
    } else {
        // Loaded, it may still refuse the connection (SQLite without a database), but in its own words.
        QVERIFY2(!r.message.contains(QLatin1String("Can't open lib")) && !r.message.contains(QLatin1String("stopped")),
                 qPrintable(r.message));
        // A setup library that does not load is no obstacle to the driver manager.
        if (!setupSays.isEmpty())
            QCOMPARE(r.status, TestResult::Status::Success);
    }
}

namespace {

// Whether a process is there and not merely waiting to be reaped.
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

} // namespace

// A driver list whose Driver and Setup lines name FIFOs: each is reported as such at once, and
// none is opened (opening one waits for a writer; before, each cost the check's 5 seconds).
void TestDriverLibraries::fifosAreNeverOpened()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray list;
    std::vector<std::unique_ptr<WatchedFifo>> fifos;
    for (int i = 0; i < 6; ++i) {
        const QString fifo = dir.filePath(QStringLiteral("libfifo%1.so").arg(i));
        fifos.push_back(std::make_unique<WatchedFifo>(fifo));
        QVERIFY(fifos.back()->made());
        list += "[Fifo " + QByteArray::number(i) + "]\nDriver=" + QFile::encodeName(fifo) + "\n";
        if (i == 0)
            list += "Setup=" + QFile::encodeName(fifo) + "\n";
    }
    QFile file(dir.filePath(QStringLiteral("odbcinst.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
    file.close();
    const ScopedEnvironment sysIni("ODBCSYSINI", QFile::encodeName(dir.path()));

    QElapsedTimer clock;
    clock.start();
    const QList<DriverInfo> drivers = installedDrivers();
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(drivers.size(), 6);
    for (const DriverInfo &driver : drivers) {
        QVERIFY(driver.libraryMissing);
        QVERIFY2(driver.missingReason.contains(QLatin1String("not a regular file")), qPrintable(driver.missingReason));
    }
    QVERIFY2(drivers.first().setupReason.contains(QLatin1String("not a regular file")),
             qPrintable(drivers.first().setupReason));
    for (const auto &fifo : fifos)
        QVERIFY(!fifo->wasOpened());
    // Nothing to load, so nothing to wait for: far under the one wait each FIFO used to cost.
    QVERIFY2(elapsed < 2500, qPrintable(QString::number(elapsed)));
}

// A library's constructor may start a process that leaves the loader's process group (setsid)
// and its parent (a second fork), as a daemon does; the check ends it all the same, whether the
// library then loads or hangs until the deadline, and answers only then.
void TestDriverLibraries::checkEndsAllTheLibrariesStart_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<LibraryVerdict::Outcome>("outcome");
    QTest::newRow("starts a daemon, then loads") << QStringLiteral(QUORLIN_FORKS_ON_LOAD)
                                                 << LibraryVerdict::Outcome::Loaded;
    QTest::newRow("starts a daemon, then never finishes loading") << QStringLiteral(QUORLIN_FORKS_THEN_HANGS)
                                                                  << LibraryVerdict::Outcome::TimedOut;
}

void TestDriverLibraries::checkEndsAllTheLibrariesStart()
{
    QFETCH(QString, library);
    QFETCH(LibraryVerdict::Outcome, outcome);
    const QTemporaryDir pids;
    QVERIFY(pids.isValid());
    const ScopedEnvironment recorded("QUORLIN_FIXTURE_PIDS", QFile::encodeName(pids.path()));
    constexpr int deadline = 1000;

    QElapsedTimer clock;
    clock.start();
    const QHash<QString, LibraryVerdict> verdicts = checkLibraries({library}, deadline);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(verdicts.value(library).outcome, outcome);

    const QStringList started = QDir(pids.path()).entryList(QDir::Files);
    QVERIFY(!started.isEmpty());
    QStringList survivors;
    for (const QString &pid : started) {
        if (isRunning(pid.toLongLong())) {
            survivors << pid;
            ::kill(pid_t(pid.toLongLong()), SIGKILL);
        }
    }
    QVERIFY2(survivors.isEmpty(), qPrintable(survivors.join(u' ')));
    QVERIFY2(elapsed < deadline + 3000, qPrintable(QString::number(elapsed)));
}

// Libraries load side by side: one that loads is answered though two before it hang to the
// deadline (one after another, it would not be reached).
void TestDriverLibraries::librariesLoadSideBySide()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ScopedEnvironment recorded("QUORLIN_FIXTURE_PIDS", QFile::encodeName(dir.path()));
    const QString hangs = QStringLiteral(QUORLIN_FORKS_THEN_HANGS);
    const QString alsoHangs = dir.filePath(QStringLiteral("libhangs-too.so"));
    QVERIFY(QFile::copy(hangs, alsoHangs));
    const QString loads = QStringLiteral(QUORLIN_FAKE_DRIVER);

    const QHash<QString, LibraryVerdict> verdicts = checkLibraries({hangs, alsoHangs, loads}, 2000);
    QCOMPARE(verdicts.value(hangs).outcome, LibraryVerdict::Outcome::TimedOut);
    QCOMPARE(verdicts.value(alsoHangs).outcome, LibraryVerdict::Outcome::TimedOut);
    QCOMPARE(verdicts.value(loads).outcome, LibraryVerdict::Outcome::Loaded);
    QCOMPARE(QFileInfo(verdicts.value(loads).detail).canonicalFilePath(), QFileInfo(loads).canonicalFilePath());
}

QTEST_GUILESS_MAIN(TestDriverLibraries)
#include "tst_driverlibraries.moc"
