// Bad data-link directories, through the editor's chain: the directory from XDG_DATA_DIRS, the
// list of its files, the file-name form composed for a picked name, and the service reading the
// file that form names. (Missing folders, loops and a file in the folder's place are in
// tst_datalinkfiles.)

#include "ConnEditRules.h"
#include "ConnectionString.h"
#include "DataLinkFile.h"
#include "DataLinkFiles.h"
#include "Unprivileged.h"
#include "XdgDataDirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace datalinks;

namespace {

const QString linksBelow = QStringLiteral("/System/OLE DB/Data Links");

bool makeDataLinkFile(const QString &path)
{
    QFile file(path);
    const QByteArray bytes = encodeDataLinkFile(QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DSN=x\""));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestBadDataLinkDirs : public QObject
{
    Q_OBJECT

private slots:
    void unreadableDirectoryGivesEmptyList();
    void trailingSlashesInXdgDataDirs();
    void relativeXdgDataDirs();
    void nameThatIsNotUtf8();
};

void TestBadDataLinkDirs::unreadableDirectoryGivesEmptyList()
{
    QTemporaryDir root;
    const QString links = root.path() + linksBelow;
    QVERIFY(QDir().mkpath(links));
    QVERIFY(makeDataLinkFile(links + "/a.udl"));
    QVERIFY(QFile::setPermissions(links, {}));
    const ScopedXdgDataDirs dirs(QFile::encodeName(root.path()));
    TStringList list;
    list.Add("stale");
    {
        const WithoutFileCapabilities unprivileged;
        QVERIFY(unprivileged.ok());
        ListDataLinkFiles(list);
    }
    QVERIFY(list.lines().isEmpty());
    QCOMPARE(list.updateDepth(), 0);
    QVERIFY(QFile::setPermissions(links, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::exists(links + "/a.udl"));
}

// "/share//" gives ".../share///System/...": the separators are doubled as the rule says, the
// folder is still found, and a picked name composes to a form that loads back to the bare
// name and names the real file.
void TestBadDataLinkDirs::trailingSlashesInXdgDataDirs()
{
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + linksBelow));
    QVERIFY(makeDataLinkFile(root.path() + linksBelow + "/a.udl"));
    const ScopedXdgDataDirs dirs(QFile::encodeName(root.path()) + "//:/usr/share");
    QCOMPARE(GetDataLinkDirectory(), root.path() + "//" + linksBelow);

    TStringList list;
    ListDataLinkFiles(list);
    QCOMPARE(list.lines(), QStringList{"a.udl"});
    const QString composed = composeConnectionString({true, "a.udl", {}}, GetDataLinkDirectory);
    QCOMPARE(composed, "FILE NAME=" + root.path() + "//" + linksBelow + "/a.udl");
    QCOMPARE(loadConnectionString(composed, GetDataLinkDirectory), (EditorState{true, "a.udl", {}}));
    const ParseResult resolved = resolveDataLinkFileReference(composed);
    QVERIFY2(resolved.ok, qPrintable(resolved.error));
    QCOMPARE(resolved.properties.value(u"Extended Properties"), QStringLiteral("DSN=x"));
}

// A relative first entry cannot be read: the directory is empty, the list is searched in "/"
// (the root, as the root of the current drive is on Windows), and nothing fails.
void TestBadDataLinkDirs::relativeXdgDataDirs()
{
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + linksBelow));
    QVERIFY(makeDataLinkFile(root.path() + linksBelow + "/a.udl"));
    const ScopedXdgDataDirs dirs("share/:" + QFile::encodeName(root.path()));
    QCOMPARE(GetDataLinkDirectory(), QString());
    TStringList list;
    ListDataLinkFiles(list);
    QVERIFY(!list.lines().contains("a.udl"));
    QCOMPARE(list.updateDepth(), 0);
    QCOMPARE(composeConnectionString({true, "a.udl", {}}, GetDataLinkDirectory), QStringLiteral("FILE NAME=/a.udl"));
}

// A name that is not UTF-8 is listed (decoded with a replacement character); picking it gives a
// form that names no file, which the service reports as such. The file itself stays.
void TestBadDataLinkDirs::nameThatIsNotUtf8()
{
    QTemporaryDir root;
    const QString links = root.path() + linksBelow;
    QVERIFY(QDir().mkpath(links));
    const QByteArray badPath = QFile::encodeName(links) + "/caf\xe9.udl";
    const int fd = ::open(badPath.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    const ScopedXdgDataDirs dirs(QFile::encodeName(root.path()));

    TStringList list;
    ListDataLinkFiles(list);
    QCOMPARE(list.lines().size(), 1);
    const QString shown = list.lines().first();
    QVERIFY(shown.startsWith("caf") && shown.endsWith(".udl"));
    const QString composed = composeConnectionString({true, shown, {}}, GetDataLinkDirectory);
    const ParseResult resolved = resolveDataLinkFileReference(composed);
    QVERIFY(!resolved.ok);
    QVERIFY2(resolved.error.contains("cannot be opened"), qPrintable(resolved.error));
    QVERIFY(::access(badPath.constData(), F_OK) == 0);
    ::unlink(badPath.constData()); // QTemporaryDir cannot remove a name it cannot decode
}

QTEST_GUILESS_MAIN(TestBadDataLinkDirs)
#include "tst_baddatalinkdirs.moc"
