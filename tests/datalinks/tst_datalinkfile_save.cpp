#include "DataLinkFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace datalinks;

using FileChange = std::function<void(const QString &path)>;
Q_DECLARE_METATYPE(FileChange)

// Saving where the file system is at its limits (names as long as it allows, a full disk), and
// replacing a file that is not only ours to decide about: read-only, another user's, or changed
// by another program since it was read.
class TestDataLinkFileSave : public QObject
{
    Q_OBJECT

private slots:
    void savesLongestNames_data();
    void savesLongestNames();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void replacingKeepsOwnerOrRefuses_data();
    void replacingKeepsOwnerOrRefuses();
    void savingBackSeesChangesOnDisk_data();
    void savingBackSeesChangesOnDisk();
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

// Mounts a small file system of the child's own on folder, writes the old file at path and fills
// what room is left. Returns an empty text, "skip: <why>" or what went wrong.
QByteArray fillSmallFileSystem(const QString &folder, const QByteArray &mountOptions, const QString &path)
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

    if (!writeDataLinkFile(path, QStringLiteral("Old=1")).ok())
        return "the old file could not be written";
    QFile filler(folder + QLatin1String("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return "no filler";
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    return {};
}

// Runs in a child of its own, in a user and mount namespace, on a small file system that it
// fills; or, without mount options, under a file size limit that the old file fits in. Returns
// "ok", "skip: <why>" or what went wrong.
QByteArray saveOnFullDisk(const QString &folder, const QByteArray &mountOptions, int length, const QString &reason)
{
    const QString path = folder + QLatin1String("/shop.udl");
    if (mountOptions.isEmpty()) {
        // As the program does: a write past the limit then fails instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        if (!writeDataLinkFile(path, QStringLiteral("Old=1")).ok())
            return "the old file could not be written";
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return QByteArray("skip: cannot limit the file size: ") + std::strerror(errno);
    } else if (const QByteArray problem = fillSmallFileSystem(folder, mountOptions, path); !problem.isEmpty()) {
        return problem;
    }

    const DataLinkWriteResult r = writeDataLinkFile(path, QString(length, u'n'), ExistingFile::Replace);
    if (r.ok())
        return "saving on a full disk reported success";
    if (!r.error.contains(reason) || !r.error.contains(path))
        return "message: " + r.error.toUtf8();
    if (readDataLinkFile(path).initString != QLatin1String("Old=1"))
        return "the old file was not kept whole";
    QStringList expected{QStringLiteral("shop.udl")};
    if (!mountOptions.isEmpty())
        expected.prepend(QStringLiteral("filler"));
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (entries != expected)
        return "left behind: " + entries.join(u' ').toUtf8();
    return "ok";
}

} // namespace

void TestDataLinkFileSave::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QByteArray>("mountOptions"); // empty: a file size limit instead
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("reason");
    const QString full = QStringLiteral("the disk is full");
    // A short string goes through a write buffer, a long one past it.
    QTest::newRow("no room for a short string") << QByteArray("size=64k") << 100 << full;
    QTest::newRow("no room for a long string") << QByteArray("size=64k") << 20000 << full;
    // The root, the old file and the filler take every inode: not even an empty file fits.
    QTest::newRow("no room for another file") << QByteArray("size=64k,nr_inodes=3") << 100 << full;
    // Part of the new file is written before the limit stops it.
    QTest::newRow("past the file size limit") << QByteArray() << 20000
                                              << QStringLiteral("larger than this program may write");
}

void TestDataLinkFileSave::fullDiskKeepsOldFile()
{
    QFETCH(QByteArray, mountOptions);
    QFETCH(int, length);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int channel[2];
    QVERIFY(::pipe(channel) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray verdict = saveOnFullDisk(dir.path(), mountOptions, length, reason);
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

namespace {

constexpr int own = -1; // the test's own user or group
constexpr uid_t otherUser = 4242;
constexpr gid_t otherGroup = 4343;

// Acts as another user until destroyed: the effective ids only, so that root is given back.
class ActingAs
{
public:
    explicit ActingAs(int uid)
        : m_active(uid != own)
    {
        if (m_active && ::setegid(otherGroup) == 0 && ::seteuid(uid_t(uid)) != 0)
            (void)!::setegid(0);
    }
    ~ActingAs()
    {
        if (m_active) {
            (void)!::seteuid(0);
            (void)!::setegid(0);
        }
    }
    bool active() const { return !m_active || ::geteuid() != 0; }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

private:
    bool m_active;
};

struct stat statOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestDataLinkFileSave::replacingKeepsOwnerOrRefuses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("savedBy");
    QTest::addColumn<QString>("refusal"); // empty: saved, with owner, group and mode kept

    QTest::newRow("own file: its mode kept") << 0640 << own << own << own << QString();
    QTest::newRow("own file without any write permission: read-only")
        << 0444 << own << own << own << QStringLiteral("is read-only (mode 0444)");
    QTest::newRow("own file readable by its owner alone: read-only")
        << 0400 << own << own << own << QStringLiteral("is read-only (mode 0400)");
    // The rows below need root: to give the fixture away, and to act as another user.
    QTest::newRow("another user's file saved by root: owner, group and mode kept")
        << 0604 << int(otherUser) << int(otherGroup) << own << QString();
    QTest::newRow("own file of another group: the group kept") << 0660 << own << int(otherGroup) << own << QString();
    // Root could write it, but a text editor does not either: its owner said it is not to change.
    QTest::newRow("another user's read-only file saved by root: refused")
        << 0444 << int(otherUser) << int(otherGroup) << own << QStringLiteral("is read-only (mode 0444)");
    QTest::newRow("root's file saved by a user who may not write it: refused")
        << 0644 << own << own << int(otherUser) << QStringLiteral("You may not write");
    // Writable by all, yet a new file would be the saver's: the owner would lose it.
    QTest::newRow("root's file writable by all, saved by another user: refused")
        << 0666 << own << own << int(otherUser) << QStringLiteral("belongs to another user");
}

void TestDataLinkFileSave::replacingKeepsOwnerOrRefuses()
{
    QFETCH(int, mode);
    QFETCH(int, owner);
    QFETCH(int, group);
    QFETCH(int, savedBy);
    QFETCH(QString, refusal);
    if ((owner != own || group != own || savedBy != own) && ::geteuid() != 0)
        QSKIP("giving a file away and acting as another user need root");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writable by all, so that only the file's own permissions decide for another user.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
    const QString path = dir.filePath(QStringLiteral("shop.udl"));
    QVERIFY(writeDataLinkFile(path, QStringLiteral("Old=1")).ok());
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(::chown(name.constData(), owner == own ? uid_t(-1) : uid_t(owner), group == own ? gid_t(-1) : gid_t(group)) == 0);
    QVERIFY(::chmod(name.constData(), mode_t(mode)) == 0);
    const struct stat before = statOf(path);
    const QByteArray bytesBefore = bytesOf(path);

    DataLinkWriteResult written;
    {
        const ActingAs saver(savedBy);
        QVERIFY(saver.active());
        written = writeDataLinkFile(path, QStringLiteral("New=1"), ExistingFile::Replace);
    }

    const struct stat after = statOf(path);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("shop.udl")});
    if (refusal.isEmpty()) {
        QVERIFY2(written.ok(), qPrintable(written.error));
        QCOMPARE(readDataLinkFile(path).initString, QStringLiteral("New=1"));
        return;
    }
    QCOMPARE(written.status, DataLinkWriteResult::Status::Failed);
    QVERIFY2(written.error.contains(refusal) && written.error.contains(path), qPrintable(written.error));
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(bytesOf(path), bytesBefore);
}

void TestDataLinkFileSave::savingBackSeesChangesOnDisk_data()
{
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<QString>("seen"); // empty: not a change, so saved

    const auto writeOver = [](const QString &initString) {
        return FileChange([initString](const QString &path) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(encodeDataLinkFile(initString));
        });
    };
    QTest::newRow("untouched") << FileChange([](const QString &) {}) << QString();
    // Saved again by another program, as it was: nothing of it is lost.
    QTest::newRow("replaced by the same bytes") << FileChange([](const QString &path) {
        const QByteArray bytes = bytesOf(path);
        QFile::remove(path);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }) << QString();
    QTest::newRow("changed, same size") << writeOver(QStringLiteral("Old=2")) << QStringLiteral("was changed on disk");
    QTest::newRow("grown") << writeOver(QStringLiteral("Old=1;Mode=Read")) << QStringLiteral("was changed on disk");
    QTest::newRow("cut short") << writeOver(QStringLiteral("Old")) << QStringLiteral("was changed on disk");
    QTest::newRow("emptied") << FileChange([](const QString &path) { QFile(path).resize(0); })
                             << QStringLiteral("was changed on disk");
    QTest::newRow("deleted") << FileChange([](const QString &path) { QFile::remove(path); })
                             << QStringLiteral("was deleted or moved");
}

void TestDataLinkFileSave::savingBackSeesChangesOnDisk()
{
    QFETCH(FileChange, change);
    QFETCH(QString, seen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.udl"));
    QVERIFY(writeDataLinkFile(path, QStringLiteral("Old=1")).ok());
    const DataLinkReadResult read = readDataLinkFile(path);
    QVERIFY(read.ok);
    change(path);
    const bool existed = QFile::exists(path);
    const QByteArray theirs = bytesOf(path);

    const DataLinkWriteResult written = replaceDataLinkFile(path, QStringLiteral("New=1"), read.bytes);
    if (seen.isEmpty()) {
        QVERIFY2(written.ok(), qPrintable(written.error));
        QCOMPARE(readDataLinkFile(path).initString, QStringLiteral("New=1"));
        return;
    }
    QCOMPARE(written.status, DataLinkWriteResult::Status::Changed);
    QVERIFY2(written.error.contains(seen) && written.error.contains(path), qPrintable(written.error));
    QCOMPARE(QFile::exists(path), existed);
    QCOMPARE(bytesOf(path), theirs);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), existed ? QStringList{QStringLiteral("shop.udl")} : QStringList());
}

QTEST_GUILESS_MAIN(TestDataLinkFileSave)
#include "tst_datalinkfile_save.moc"
