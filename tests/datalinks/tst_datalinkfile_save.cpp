#include "DataLinkFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace datalinks;

// Saving where the file system is at its limits: names as long as it allows, and a full disk.
class TestDataLinkFileSave : public QObject
{
    Q_OBJECT

private slots:
    void savesLongestNames_data();
    void savesLongestNames();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
};

void TestDataLinkFileSave::savesLongestNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replace");

    // The limit is 255 bytes of the encoded name, whatever the characters.
    const QString ascii255 = QString(251, u'n') + QLatin1String(".udl");
    QTest::newRow("248 bytes") << QString(244, u'n') + QLatin1String(".udl") << false;
    QTest::newRow("255 bytes") << ascii255 << false;
    QTest::newRow("255 bytes, replacing") << ascii255 << true;
    QTest::newRow("255 bytes of two-byte characters") << QString(125, QChar(0xE9)) + QLatin1String("n.udl") << false;
}

void TestDataLinkFileSave::savesLongestNames()
{
    QFETCH(QString, name);
    QFETCH(bool, replace);
    QVERIFY(QFile::encodeName(name).size() >= 248 && QFile::encodeName(name).size() <= 255);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (replace)
        QVERIFY(writeDataLinkFile(path, QStringLiteral("Old=1")).ok());
    const DataLinkWriteResult written =
        writeDataLinkFile(path, QStringLiteral("Data Source=x"), replace ? ExistingFile::Replace : ExistingFile::Keep);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(readDataLinkFile(path).initString, QStringLiteral("Data Source=x"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

namespace {

bool writeText(const char *file, const QByteArray &text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// Runs in a child of its own, in a user and mount namespace, on a small file system that it
// fills. Returns "ok", "skip: <why>" or what went wrong.
QByteArray saveOnFullDisk(const QString &folder, const QByteArray &mountOptions, int length)
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return QByteArray("skip: no user namespaces here: ") + std::strerror(errno);
    if (!writeText("/proc/self/setgroups", "deny")
        || !writeText("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
        !writeText("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
        return QByteArray("skip: cannot map the user: ") + std::strerror(errno);
    // Private first, so that the small file system never shows outside this child.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("quorlin-full", QFile::encodeName(folder).constData(), "tmpfs", 0, mountOptions.constData()) != 0)
        return QByteArray("skip: cannot mount a small file system: ") + std::strerror(errno);

    const QString path = folder + QLatin1String("/shop.udl");
    if (!writeDataLinkFile(path, QStringLiteral("Old=1")).ok())
        return "the old file could not be written";
    QFile filler(folder + QLatin1String("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return "no filler";
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.close();

    const DataLinkWriteResult r = writeDataLinkFile(path, QString(length, u'n'), ExistingFile::Replace);
    if (r.ok())
        return "saving on a full disk reported success";
    if (!r.error.contains(QLatin1String("No space left on device")) || !r.error.contains(path))
        return "message: " + r.error.toUtf8();
    if (readDataLinkFile(path).initString != QLatin1String("Old=1"))
        return "the old file was not kept whole";
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (entries != QStringList{QStringLiteral("filler"), QStringLiteral("shop.udl")})
        return "left behind: " + entries.join(u' ').toUtf8();
    return "ok";
}

} // namespace

void TestDataLinkFileSave::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QByteArray>("mountOptions");
    QTest::addColumn<int>("length");
    // A short string goes through a write buffer, a long one past it.
    QTest::newRow("no room for a short string") << QByteArray("size=64k") << 100;
    QTest::newRow("no room for a long string") << QByteArray("size=64k") << 20000;
    // The root, the old file and the filler take every inode: not even an empty file fits.
    QTest::newRow("no room for another file") << QByteArray("size=64k,nr_inodes=3") << 100;
}

void TestDataLinkFileSave::fullDiskKeepsOldFile()
{
    QFETCH(QByteArray, mountOptions);
    QFETCH(int, length);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int channel[2];
    QVERIFY(::pipe(channel) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray verdict = saveOnFullDisk(dir.path(), mountOptions, length);
        (void)!::write(channel[1], verdict.constData(), std::size_t(verdict.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray verdict;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        verdict.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (verdict.startsWith("skip: "))
        QSKIP(verdict.constData());
    QCOMPARE(verdict, QByteArray("ok"));
}

QTEST_GUILESS_MAIN(TestDataLinkFileSave)
#include "tst_datalinkfile_save.moc"
