#include "LibraryVerdictCache.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using datalinks::LibraryVerdict;
using Outcome = datalinks::LibraryVerdict::Outcome;

Q_DECLARE_METATYPE(Outcome)

// drivers' memory of the libraries that loaded: answered from the file only while each library
// is the file it was, everything else asked of the checker; a file that is not what we write is
// ignored, never trusted, never a crash.
namespace {

// Stands in for the helper: says what it was asked and answers with the outcome set for each
// library, a loaded one with the library's own path as the loader would.
struct FakeChecker
{
    QHash<QString, Outcome> outcomes;
    QList<QStringList> asked;

    QHash<QString, LibraryVerdict> operator()(const QStringList &libraries, int)
    {
        asked.append(libraries);
        QHash<QString, LibraryVerdict> verdicts;
        for (const QString &library : libraries) {
            const Outcome outcome = outcomes.value(library, Outcome::Loaded);
            verdicts.insert(library, {outcome, outcome == Outcome::Loaded ? library : QStringLiteral("refused")});
        }
        return verdicts;
    }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestLibraryVerdictCache : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_cache;
    QString m_first;
    QString m_second;

    QHash<QString, LibraryVerdict> run(FakeChecker &checker)
    {
        cli::LibraryVerdictCache cache(m_cache);
        return cache.check({m_first, m_second}, 3000, std::ref(checker));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_cache = m_dir.filePath(QStringLiteral("cache/quorlin/driver-libraries"));
        m_first = m_dir.filePath(QStringLiteral("libfirst.so"));
        m_second = m_dir.filePath(QStringLiteral("libsecond.so"));
        QVERIFY(writeFile(m_first, "first library"));
        QVERIFY(writeFile(m_second, "second library"));
        QFile::remove(m_cache);
        qunsetenv("LD_LIBRARY_PATH");
    }

    void unchangedLibrariesAreNotLoadedAgain()
    {
        FakeChecker checker;
        const auto first = run(checker);
        const auto second = run(checker);
        QCOMPARE(checker.asked, (QList<QStringList>{{m_first, m_second}}));
        QCOMPARE(second.value(m_first).outcome, Outcome::Loaded);
        QCOMPARE(second.value(m_first).detail, m_first);
        QCOMPARE(second.value(m_second).detail, first.value(m_second).detail);
        // Private to the user, and replaced whole: nothing beside it.
        struct stat file;
        QCOMPARE(::stat(QFile::encodeName(m_cache).constData(), &file), 0);
        QCOMPARE(file.st_mode & 0777, 0600u);
        struct stat folder;
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(m_cache).path()).constData(), &folder), 0);
        QCOMPARE(folder.st_mode & 0777, 0700u);
        QCOMPARE(QDir(QFileInfo(m_cache).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"driver-libraries"});
    }

    // Each change that may make the loader answer otherwise: the first library is asked about
    // again, the second still answered from the file.
    void aChangedLibraryIsCheckedAgain_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("rewritten, another size") << 0;
        QTest::newRow("rewritten, same size, later time") << 1;
        QTest::newRow("replaced by another file of the same size and time") << 2;
        QTest::newRow("removed") << 3;
        QTest::newRow("another library search path") << 4;
    }

    void aChangedLibraryIsCheckedAgain()
    {
        QFETCH(int, change);
        FakeChecker checker;
        run(checker);
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(m_first).constData(), &before), 0);
        switch (change) {
        case 0:
            QVERIFY(writeFile(m_first, "first library, rebuilt"));
            break;
        case 1: {
            const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(m_first).constData(), later, 0), 0);
            break;
        }
        case 2: {
            const QString replacement = m_first + QStringLiteral(".new");
            QVERIFY(writeFile(replacement, "first library"));
            const timespec same[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(replacement).constData(), same, 0), 0);
            QCOMPARE(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(m_first).constData()), 0);
            break;
        }
        case 3:
            QVERIFY(QFile::remove(m_first));
            checker.outcomes.insert(m_first, Outcome::Refused);
            break;
        case 4:
            qputenv("LD_LIBRARY_PATH", QFile::encodeName(m_dir.path()));
            break;
        }
        const auto verdicts = run(checker);
        QCOMPARE(checker.asked.size(), 2);
        if (change == 4) // the search path is the loader's for every bare name, so both are asked again
            QCOMPARE(checker.asked.last(), (QStringList{m_first, m_second}));
        else
            QCOMPARE(checker.asked.last(), QStringList{m_first});
        QCOMPARE(verdicts.value(m_first).outcome, change == 3 ? Outcome::Refused : Outcome::Loaded);
        QCOMPARE(verdicts.value(m_second).outcome, Outcome::Loaded);
        qunsetenv("LD_LIBRARY_PATH");
    }

    // A library that did not load is asked about every time: it may have been fixed since.
    void failuresAreNotKept_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("refused") << Outcome::Refused;
        QTest::newRow("crashed") << Outcome::Crashed;
        QTest::newRow("timed out") << Outcome::TimedOut;
        QTest::newRow("not tried before the deadline") << Outcome::NotTried;
    }

    void failuresAreNotKept()
    {
        QFETCH(Outcome, outcome);
        FakeChecker checker;
        checker.outcomes.insert(m_first, outcome);
        run(checker);
        const auto verdicts = run(checker);
        QCOMPARE(checker.asked.size(), 2);
        QCOMPARE(checker.asked.last(), QStringList{m_first});
        QCOMPARE(verdicts.value(m_first).outcome, outcome);
    }

    // A bare name the loader found nowhere is kept while every place it looked stays as it was;
    // a library that appears in one of them is looked for again.
    void aNameFoundNowhereIsKeptUntilAPlaceChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("nothing changed") << 0 << false;
        QTest::newRow("a library added to a searched folder") << 1 << true;
        QTest::newRow("another library search path") << 2 << true;
    }

    void aNameFoundNowhereIsKeptUntilAPlaceChanges()
    {
        QFETCH(int, change);
        QFETCH(bool, askedAgain);
        const QString folder = m_dir.filePath(QStringLiteral("searched"));
        QVERIFY(QDir().mkpath(folder));
        qputenv("LD_LIBRARY_PATH", QFile::encodeName(folder));
        const QString name = QStringLiteral("libquorlin-nowhere.so");
        FakeChecker checker;
        const QString message = name + QStringLiteral(": cannot open shared object file: No such file or directory");
        const auto answer = [&](const QStringList &libraries, int) {
            checker.asked.append(libraries);
            return QHash<QString, LibraryVerdict>{{name, {Outcome::Refused, message}}};
        };
        cli::LibraryVerdictCache cache(m_cache);
        cache.check({name}, 3000, answer);
        if (change == 1)
            QVERIFY(writeFile(folder + u'/' + name, "now it is there"));
        if (change == 2)
            qputenv("LD_LIBRARY_PATH", QFile::encodeName(m_dir.path()));
        const auto verdicts = cache.check({name}, 3000, answer);
        qunsetenv("LD_LIBRARY_PATH");
        QCOMPARE(checker.asked.size(), askedAgain ? 2 : 1);
        QCOMPARE(verdicts.value(name).outcome, Outcome::Refused);
        QCOMPARE(verdicts.value(name).detail, message);
    }

    // Whatever stands where the file belongs, every library is checked, nothing crashes or
    // waits, and a file that can be replaced is written anew, so the next run is answered.
    void aFileThatIsNotOursIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<fifo>" and "<folder>": no file at all
        QTest::addColumn<bool>("replaced");

        const QByteArray entry = "{\"name\":\"%1\",\"path\":\"%1\",\"size\":\"13\",\"modified\":\"0\","
                                 "\"device\":\"0\",\"inode\":\"0\",\"searchPath\":\"\"}";
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("not JSON") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0binary", 16) << true;
        QTest::newRow("cut short") << QByteArray("{\"version\":1,\"libraries\":[{\"name\":") << true;
        QTest::newRow("another version") << QByteArray("{\"version\":2,\"libraries\":[]}") << true;
        QTest::newRow("a list, not an object") << QByteArray("[1,2,3]") << true;
        QTest::newRow("numbers as numbers") << QByteArray("{\"version\":1,\"libraries\":[{\"name\":\"x\",\"path\":\"/x\","
                                                          "\"size\":13,\"modified\":0,\"device\":0,\"inode\":0,"
                                                          "\"searchPath\":\"\"}]}")
                                            << true;
        QTest::newRow("an entry naming a folder") << ("{\"version\":1,\"libraries\":[" + entry + "]}") << true;
        QTest::newRow("larger than any list of drivers") << QByteArray(300 * 1024, ' ') << true;
        QTest::newRow("a FIFO, never waited on") << QByteArray("<fifo>") << true;
        QTest::newRow("a folder") << QByteArray("<folder>") << false;
    }

    void aFileThatIsNotOursIsIgnored()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, replaced);
        QVERIFY(QDir().mkpath(QFileInfo(m_cache).path()));
        if (content == "<fifo>")
            QCOMPARE(::mkfifo(QFile::encodeName(m_cache).constData(), 0600), 0);
        else if (content == "<folder>")
            QVERIFY(QDir().mkpath(m_cache));
        else
            QVERIFY(writeFile(m_cache, QByteArray(content).replace("%1", QFile::encodeName(m_dir.path()))));

        FakeChecker checker;
        const auto verdicts = run(checker);
        QCOMPARE(checker.asked, (QList<QStringList>{{m_first, m_second}}));
        QCOMPARE(verdicts.value(m_first).outcome, Outcome::Loaded);
        QCOMPARE(verdicts.value(m_second).outcome, Outcome::Loaded);

        run(checker);
        QCOMPARE(checker.asked.size(), replaced ? 1 : 2);
        if (content == "<folder>") {
            QVERIFY(QFileInfo(m_cache).isDir());
            QVERIFY(QDir().rmdir(m_cache));
        }
    }

    // Without a place for the file, every library is checked and nothing is written.
    void noFileChecksEverything()
    {
        FakeChecker checker;
        cli::LibraryVerdictCache cache{QString()};
        cache.check({m_first}, 3000, std::ref(checker));
        cache.check({m_first}, 3000, std::ref(checker));
        QCOMPARE(checker.asked.size(), 2);
        QVERIFY(!QFileInfo::exists(m_cache));
    }
};

QTEST_GUILESS_MAIN(TestLibraryVerdictCache)
#include "tst_libraryverdictcache.moc"
