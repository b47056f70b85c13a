// The data-link directory and the listing of its files, on real directories.
#include "DataLinkFiles.h"
#include "Exceptions.h"
#include "XdgDataDirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A failed open marks the test as failed but returns from this helper alone; the calling test runs
// on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// A list that refuses every line after the first few.
class RefusingList : public TStringList
{
public:
    explicit RefusingList(int capacity) : m_capacity(capacity) {}
    void Add(const QString &line) override
    {
        // The check comes before the line is stored, so the list holds exactly m_capacity lines
        // when it throws.
        if (lines().size() >= m_capacity)
            throw EOutOfResources();
        TStringList::Add(line);
    }

private:
    int m_capacity;
};

// Works on its own copy. Both sides of a comparison go through it, so the order in which files are
// listed is left open.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}
} // namespace

// These tests point XDG_DATA_DIRS at prepared folders and run the real directory functions on
// them. The update depth is checked after listing, because an update left open would show as a
// depth above zero.
class TestDataLinkFiles : public QObject
{
    Q_OBJECT

private slots:
    void dataLinkDirectoryFollowsXdgDataDirs_data() { addXdgDataDirsRows(); }
    void dataLinkDirectoryFollowsXdgDataDirs()
    {
        QFETCH(QByteArray, xdgDataDirs);
        QFETCH(QString, commonFiles);
        const ScopedXdgDataDirs dirs(xdgDataDirs);
        // An unreadable common-files folder leaves no data-link directory; a trailing separator
        // is kept, so it doubles.
        QCOMPARE(GetDataLinkDirectory(), commonFiles.isEmpty() ? QString() : commonFiles + "/System/OLE DB/Data Links");
    }

    void dataLinkDirectoryIsReadAfreshOnEveryCall()
    {
        const ScopedXdgDataDirs first("/one");
        QCOMPARE(GetDataLinkDirectory(), "/one/System/OLE DB/Data Links");
        // Changed between two calls in one process: a path remembered from the first call would
        // still say /one.
        qputenv("XDG_DATA_DIRS", "/two");
        QCOMPARE(GetDataLinkDirectory(), "/two/System/OLE DB/Data Links");
    }

    // The entries cover each reason to be listed or left out: the pattern, the case of the
    // extension, the leading dot and the type of the entry.
    void listsEveryKindOfEntryButDirectories()
    {
        QTemporaryDir root;
        const QString links = root.path() + "/System/OLE DB/Data Links";
        QVERIFY(QDir().mkpath(links));
        touch(links + "/b.udl");
        touch(links + "/a.udl");
        touch(links + "/.hidden.udl");
        touch(links + "/A.UDL");          // the glob is case-sensitive
        touch(links + "/notes.txt");
        touch(links + "/x.udl.bak");
        // This folder and the link to a folder below match the pattern by name, so just their type
        // keeps them out.
        QVERIFY(QDir().mkpath(links + "/dir.udl"));
        QVERIFY(QDir().mkpath(root.path() + "/target"));
        QVERIFY(QFile::link(root.path() + "/target", links + "/linktodir.udl"));
        QVERIFY(QFile::link(links + "/b.udl", links + "/linktofile.udl"));
        // This link and the one to itself lead nowhere, so they cannot be taken for directories
        // and are listed.
        QVERIFY(QFile::link(links + "/nowhere", links + "/dangling.udl"));
        QVERIFY(QFile::link(links + "/loop.udl", links + "/loop.udl"));
        // A pipe is listed by name. Opening one for reading would wait for a writer.
        QVERIFY(mkfifo(QFile::encodeName(links + "/pipe.udl").constData(), 0600) == 0);
        // A name that is not valid UTF-8 is listed, not dropped and not a crash.
        const QByteArray badName = QFile::encodeName(links) + "/bad\xff\xfe.udl";
        const int fd = ::open(badName.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);

        const ScopedXdgDataDirs dirs(QFile::encodeName(root.path()));
        TStringList list;
        // Must be gone afterwards: listing replaces the old content.
        list.Add("stale entry");
        ListDataLinkFiles(list);
        QCOMPARE(list.updateDepth(), 0);
        // The bad name is decoded here as Qt decodes it, so both sides hold the same text.
        const QStringList expected{".hidden.udl", "a.udl", "b.udl", "dangling.udl", "linktofile.udl", "loop.udl",
                                   "pipe.udl", QFile::decodeName("bad\xff\xfe.udl")};
        QCOMPARE(sorted(list.lines()), sorted(expected));
        ::unlink(badName.constData()); // QTemporaryDir cannot remove a name it cannot decode
    }

    void unusableDirectoriesGiveAnEmptyList_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("missing") << "missing";
        QTest::newRow("symlink loop") << "loop";
        QTest::newRow("a file, not a folder") << "file";
    }
    // The "missing" row creates just the parent folder. In each case the result is an empty list
    // without an exception, and the old line is gone.
    void unusableDirectoriesGiveAnEmptyList()
    {
        QFETCH(QString, setup);
        QTemporaryDir root;
        const QString system = root.path() + "/System/OLE DB";
        QVERIFY(QDir().mkpath(system));
        const QString links = system + "/Data Links";
        if (setup == "loop")
            QVERIFY(QFile::link(links, links));
        else if (setup == "file")
            touch(links);
        const ScopedXdgDataDirs dirs(QFile::encodeName(root.path()));
        TStringList list;
        list.Add("stale");
        ListDataLinkFiles(list);
        QVERIFY(list.lines().isEmpty());
        QCOMPARE(list.updateDepth(), 0);
    }

    void refusedLineRaisesAndResumesTheList()
    {
        QTemporaryDir root;
        for (const char *name : {"a.udl", "b.udl", "c.udl"})
            touch(root.path() + "/" + name);
        RefusingList list(2);
        // Three files match and the list takes two, so the third Add throws. The exception must
        // reach the caller, the two lines stay, and the update is closed on the way out.
        QVERIFY_THROWS_EXCEPTION(EOutOfResources, ListDataLinkFiles(list, root.path() + "/*.udl"));
        QCOMPARE(list.lines().size(), 2);
        QCOMPARE(list.updateDepth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDataLinkFiles)
#include "tst_datalinkfiles.moc"
