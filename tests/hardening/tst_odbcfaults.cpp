// ODBC faults, through the real connection test (the quorlin-odbc-test child and unixODBC) and
// the catalogue: a driver whose library is missing, a driver that crashes, a server that never
// answers, and a server that refuses the password. Each ends in a clear failure, in time,
// without the password in its text. A hostile driver list (a FIFO, a device, a huge file, three
// thousand drivers) is refused or read whole, in moments, and never waited on. (No
// configuration at all: tst_odbcnoconfiguration.)

#include "ConnectionTest.h"
#include "HostileFiles.h"
#include "OdbcCatalogue.h"
#include "OdbcConfigFiles.h"
#include "OdbcConfigFile.h"
#include "Secrets.h"
#include "LoopbackServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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
    void hostileDriverLists_data();
    void hostileDriverLists();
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

void TestOdbcFaults::hostileDriverLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("drivers");
    QTest::addColumn<QString>("problem"); // a part of it; empty: none
    QTest::addColumn<bool>("blocksUnixOdbc");

    QTest::newRow("the driver list is a FIFO") << "fifo" << 0 << "not a regular file" << true;
    QTest::newRow("the driver list is /dev/zero, through a link") << "zero" << 0 << "not a regular file" << true;
    QTest::newRow("the driver list is a folder") << "folder" << 0 << "not a regular file" << true;
    QTest::newRow("the driver list is larger than any driver list") << "huge" << 0 << "larger than" << false;
    QTest::newRow("the user's own list is a FIFO: the system's drivers still listed")
        << "user fifo" << 1 << ".odbcinst.ini is not a regular file" << true;
    QTest::newRow("three thousand drivers, all listed") << "3000" << 3000 << "" << false;
}

void TestOdbcFaults::hostileDriverLists()
{
    QFETCH(QString, kind);
    QFETCH(int, drivers);
    QFETCH(QString, problem);
    QFETCH(bool, blocksUnixOdbc);

    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString list = dir.filePath(QStringLiteral("odbcinst.ini"));
    const QString ownList = dir.filePath(QStringLiteral(".odbcinst.ini"));
    std::unique_ptr<WatchedFifo> fifo;
    QFile file(list);
    if (kind == "fifo") {
        fifo = std::make_unique<WatchedFifo>(list);
        QVERIFY(fifo->made());
    } else if (kind == "zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), list));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(list));
    } else if (kind == "huge") {
        // Sparse: it costs no disk, and reading it whole would cost all the time it takes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(maxConfigFileSize + 1));
    } else {
        QByteArray text;
        const int count = kind == "3000" ? 3000 : 1;
        for (int i = 0; i < count; ++i)
            text += "[Driver " + QByteArray::number(i) + "]\nDriver=libsqlite3odbc.so\n";
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        if (kind == "user fifo") {
            fifo = std::make_unique<WatchedFifo>(ownList);
            QVERIFY(fifo->made());
        }
    }
    file.close();
    const ScopedEnvironment sysIni("ODBCSYSINI", QFile::encodeName(dir.path()));
    const ScopedEnvironment home("HOME", QFile::encodeName(dir.path()));

    QElapsedTimer clock;
    clock.start();
    const DriverList read = readDriverList();
    QList<DriverInfo> checked = read.drivers;
    checkDriverLibraries(&checked);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(read.drivers.size(), drivers);
    QCOMPARE(read.problems.size(), problem.isEmpty() ? 0 : 1);
    if (!problem.isEmpty())
        QVERIFY2(read.problems.first().contains(problem), qPrintable(read.problems.first()));
    // One file read, one check of the one library they share: it took 25 to 36 seconds for
    // three thousand drivers through SQLDrivers, which then listed 102 of them.
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY(std::none_of(checked.cbegin(), checked.cend(), [](const DriverInfo &d) { return d.libraryUnchecked; }));
    if (kind == "3000")
        QVERIFY(std::none_of(checked.cbegin(), checked.cend(), [](const DriverInfo &d) { return d.libraryMissing; }));

    // unixODBC itself would wait on such a file for ever, so it is not asked.
    QCOMPARE(!blockingConfigFile().isEmpty(), blocksUnixOdbc);
    QCOMPARE(!blockingDriverFile({{"DRIVER", "Driver 0"}}, read.drivers).isEmpty(), blocksUnixOdbc);
    // (Only where it is not asked: unixODBC settles its files once per process.)
    if (blocksUnixOdbc && kind != "zero")
        QVERIFY(dataSources().isEmpty());
    if (fifo)
        QVERIFY(!fifo->wasOpened());
}

QTEST_GUILESS_MAIN(TestOdbcFaults)
#include "tst_odbcfaults.moc"
