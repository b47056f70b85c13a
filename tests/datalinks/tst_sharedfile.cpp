/*
 * Runs SharedFile against real files in a temporary folder made afresh for each test row. A test
 * first arranges the file and the conditions around it, then builds a SharedFile on the path,
 * which remembers what it found there, calls replace() and sometimes restore(), and compares
 * bytes, mode and folder listing with what they should be. An empty string from either call means
 * success, and other text is the reason for refusing. Process-wide conditions such as a lowered
 * size limit or another effective user are held by guard objects, which are gone again before the
 * results are read.
 */
#include "SharedFile.h"
#include "../hardening/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace datalinks;

// Replacing a file that other programs share: each way it can fail says why in words and
// leaves the old file as it was (bytes and mode) with no temporary file behind; the mode is
// kept or narrowed, never widened; owner and group are kept; a link is written through.
class tst_SharedFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not once per test function, so a
    // folder or file mode changed by one row cannot reach the next.
    void init();
    void cleanup();
    void refusesAndLeavesTheFileAsItWas_data();
    void refusesAndLeavesTheFileAsItWas();
    void keepsOrNarrowsTheMode_data();
    void keepsOrNarrowsTheMode();
    void keepsOwnerAndGroup();
    void writesThroughASymbolicLink();
    void restoresWhatWasRead();
    // Keep this slot last: Qt Test runs slots in the order declared, and the process never leaves
    // the mount namespace that this one enters.
    void fullDiskOnASmallFileSystem();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList leftovers() const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// What stands in the way of the replacement, one value for each row. The switch in
// refusesAndLeavesTheFileAsItWas() turns it into a state on disk, a guard to hold, or an action
// between reading and replacing.
enum class Fault {
    ReadOnlyFile,
    ReadOnlyFolder,
    UnreadableFile,
    FolderAtThePath,
    PipeAtThePath,
    LinkToADevice,
    DanglingLink,
    MissingFolder,
    FileSizeLimit,
    AnotherUsersFile,
    ChangedMeanwhile,
    CreatedMeanwhile,
    CheckRefuses,
};

// The sizes matter: the old text is 17 bytes and the new one 4134, so half of the new size (2067)
// is a limit that the old file fits under and the new one does not.
const QByteArray oldText = "; shared\n[A]\nK=1\n";
const QByteArray newText = "; shared\n[A]\nK=1\n\n[B]\nDriver=SQLite3\n" + QByteArray(4096, '#') + '\n';

// Gives a marker in place of the bytes when there is nothing to read, so a before and after
// comparison also works for a folder, a pipe, a link to a device or a missing file.
QByteArray contentsOf(const QString &path)
{
    // Never opened unless an ordinary file: a named pipe would block.
    if (!QFileInfo(path).isFile())
        return "<not a file>";
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Truncates and writes in place, so an existing file keeps its inode, mode and owner, as when
// another program simply saves over it. The result of write() covers only what QFile took into its
// buffer; the bytes reach the disk when the file closes on return.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Uses lstat, so a link answers with its own mode and not its target's. A path that does not exist
// gives 0, which lets rows without a file compare 0 with 0.
unsigned modeOf(const QString &path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void setMode(const QString &path, unsigned mode)
{
    // A failed QVERIFY returns only from this helper: the row is marked as failed, but the caller
    // goes on with its next line.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

// While it lives, files larger than limit bytes cannot be written, and writing past it fails
// with EFBIG instead of ending the process: a full disk without mounting one.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        // SIGXFSZ ends the process by default. Ignoring it before the limit is lowered is what
        // turns an oversized write into an error the caller can see.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Only the soft limit drops. The hard one stays as it was, because a process without
        // privileges may raise its soft limit again only up to the hard one.
        const rlimit lowered{limit, m_saved.rlim_max};
        m_ok = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        // Goes back after the limit is lifted, so at no moment is the low limit in force with the
        // signal's default action.
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
    bool m_ok = false;
};

// While it lives, this thread acts as the user "nobody" towards files.
class AsNobody
{
public:
    // The group changes first, since after seteuid the process is no longer root and may not
    // choose its group. For anyone but root the chain stops at geteuid, nothing changes and ok()
    // is false.
    AsNobody() { m_ok = ::geteuid() == 0 && ::setegid(65534) == 0 && ::seteuid(65534) == 0; }
    ~AsNobody()
    {
        if (!m_ok)
            return;
        // Root again first: only root may take back group 0.
        [[maybe_unused]] const bool regained = ::seteuid(0) == 0 && ::setegid(0) == 0;
    }
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

} // namespace

void tst_SharedFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_SharedFile::cleanup()
{
    // Whatever a row made unwritable can be removed again.
    ::chmod(QFile::encodeName(m_dir->path()).constData(), 0700);
    m_dir.reset();
}

QStringList tst_SharedFile::leftovers() const
{
    // Hidden and System are needed to list dot files, pipes and dangling links, where a plain
    // listing would miss a stray temporary file with a dotted name. The names come sorted, so
    // lists can be compared directly.
    return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void tst_SharedFile::refusesAndLeavesTheFileAsItWas_data()
{
    // The second column is a piece of the expected message, not the whole of it, since the full
    // text also holds paths that differ on each run.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("problem");

    QTest::newRow("read-only file (0444), even for root") << Fault::ReadOnlyFile << "is read-only (mode 0444)";
    QTest::newRow("folder that may not be written") << Fault::ReadOnlyFolder << "You may not create files in";
    QTest::newRow("file that may not be read") << Fault::UnreadableFile << "You may not read";
    QTest::newRow("a folder at the path") << Fault::FolderAtThePath << "is a folder, not a file";
    QTest::newRow("a named pipe at the path (not opened)") << Fault::PipeAtThePath << "named pipe (FIFO)";
    QTest::newRow("a link to a device") << Fault::LinkToADevice << "/dev/null is a device";
    QTest::newRow("a link to nothing") << Fault::DanglingLink << "which does not exist";
    QTest::newRow("a folder that does not exist") << Fault::MissingFolder << "does not exist";
    QTest::newRow("no room to write (file size limit)") << Fault::FileSizeLimit
                                                        << "larger than this program may write";
    QTest::newRow("another user's file, writable by all") << Fault::AnotherUsersFile << "belongs to another user";
    QTest::newRow("changed by another program after it was read") << Fault::ChangedMeanwhile
                                                                   << "changed by another program meanwhile";
    QTest::newRow("made by another program after it was found missing") << Fault::CreatedMeanwhile
                                                                        << "changed by another program meanwhile";
    QTest::newRow("the new file fails its check") << Fault::CheckRefuses << "the check says no";
}

void tst_SharedFile::refusesAndLeavesTheFileAsItWas()
{
    QFETCH(Fault, fault);
    QFETCH(QString, problem);
    // An ordinary odbc.ini is there at first in each row. Rows that point file at another name
    // leave it as a bystander, which the folder listing then covers too.
    QString file = path(QStringLiteral("odbc.ini"));
    QVERIFY(writeFile(file, oldText));
    setMode(file, 0644);
    bool dropCapabilities = false;
    bool asNobody = false;
    rlim_t sizeLimit = RLIM_INFINITY;
    SharedFile::Check check;
    QByteArray otherProgram; // what another program writes between reading and replacing

    switch (fault) {
    case Fault::ReadOnlyFile:
        // No capabilities are dropped here: root could write the file regardless of its mode, so
        // the refusal has to come from looking at the mode itself.
        setMode(file, 0444);
        break;
    case Fault::ReadOnlyFolder:
        setMode(m_dir->path(), 0555);
        // Root passes the kernel's permission checks, so without this the row would find nothing
        // in its way when run as root.
        dropCapabilities = true;
        break;
    case Fault::UnreadableFile:
        setMode(file, 0200);
        dropCapabilities = true;
        break;
    case Fault::FolderAtThePath:
        file = path(QStringLiteral("folder.ini"));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.ini")));
        break;
    case Fault::PipeAtThePath:
        file = path(QStringLiteral("pipe.ini"));
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0644) == 0);
        break;
    case Fault::LinkToADevice:
        file = path(QStringLiteral("device.ini"));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
        break;
    case Fault::DanglingLink:
        file = path(QStringLiteral("dangling.ini"));
        QVERIFY(QFile::link(path(QStringLiteral("nowhere/odbc.ini")), file));
        break;
    case Fault::MissingFolder:
        file = path(QStringLiteral("nowhere/odbc.ini"));
        break;
    case Fault::FileSizeLimit:
        sizeLimit = rlim_t(newText.size() / 2);
        break;
    case Fault::AnotherUsersFile:
        if (::geteuid() != 0)
            QSKIP("a file of another user can be made only by root");
        // Folder and file are opened to all, so that permissions hinder nothing and ownership is
        // the only reason left to refuse.
        setMode(m_dir->path(), 0777);
        setMode(file, 0666);
        asNobody = true;
        break;
    case Fault::ChangedMeanwhile:
        otherProgram = "[A]\nK=changed by someone else\n";
        break;
    case Fault::CreatedMeanwhile:
        // SharedFile then finds no file, and the one written afterwards must count as a change
        // just as an edit does.
        QVERIFY(QFile::remove(file));
        otherProgram = "[A]\nK=made by someone else\n";
        break;
    case Fault::CheckRefuses:
        // The check receives the path of the temporary file and refuses by returning text. It
        // answers with the expected words only if that file already holds the complete new text;
        // otherwise "wrong file" comes back and the row fails.
        check = [](const QString &temporary) {
            return contentsOf(temporary) == newText ? QStringLiteral("the check says no to %1").arg(temporary)
                                                    : QStringLiteral("wrong file");
        };
        break;
    }

    // Taken before any privilege is dropped, and compared after it is regained, so both readings
    // happen with the same rights.
    const QByteArray before = contentsOf(file);
    const unsigned modeBefore = modeOf(file);
    const QStringList entriesBefore = leftovers();
    QString error;
    bool changedSinceRead = false;
    {
        // The guards are optionals because their constructors act at once, and only some rows want
        // them. They end with this block in reverse order: size limit, then user, then
        // capabilities. An early return from a failed QVERIFY undoes them as well.
        std::optional<WithoutFileCapabilities> unprivileged;
        if (dropCapabilities) {
            unprivileged.emplace();
            QVERIFY(unprivileged->ok());
        }
        std::optional<AsNobody> nobody;
        if (asNobody) {
            nobody.emplace();
            QVERIFY(nobody->ok());
        }
        // Built after the rights are dropped, so that its first look at the file already meets the
        // row's conditions.
        SharedFile shared(file);
        if (!otherProgram.isEmpty()) {
            // Nothing may stand in the way yet; otherwise the later refusal could have a cause
            // other than the other program's write.
            QVERIFY(shared.replaceError().isEmpty());
            QVERIFY(writeFile(file, otherProgram));
        }
        std::optional<FileSizeLimit> limit;
        // Starts only now, so that it bears on the replacement and not on the preparations.
        if (sizeLimit != RLIM_INFINITY) {
            limit.emplace(sizeLimit);
            QVERIFY(limit->ok());
        }
        error = shared.replace(newText, false, check);
        changedSinceRead = shared.changedSinceRead();
    }

    QVERIFY2(error.contains(problem), qPrintable(error));
    // What another program did is told apart from every other failure.
    QCOMPARE(changedSinceRead, !otherProgram.isEmpty());
    // Said in words that name the file, its folder or what it links to.
    QVERIFY2(error.contains(file) || error.contains(QFileInfo(file).path()) || error.contains(QFileInfo(file).symLinkTarget()),
             qPrintable(error));
    if (otherProgram.isEmpty()) {
        QCOMPARE(contentsOf(file), before);
        QCOMPARE(modeOf(file), modeBefore);
        QCOMPARE(leftovers(), entriesBefore);
    } else {
        // The other program's text must survive, not the text read at first, and its file must be
        // alone in the folder.
        QCOMPARE(contentsOf(file), otherProgram);
        QCOMPARE(leftovers(), QStringList{QFileInfo(file).fileName()});
    }
}

void tst_SharedFile::keepsOrNarrowsTheMode_data()
{
    // The rule behind the rows: start from the old file's mode, or from newFileMode if there was
    // none, and with a secret strip all bits for group and others. So 0604 with a secret becomes
    // 0600, while 0640 stays 0640 even when newFileMode is 0644.
    QTest::addColumn<int>("before"); // -1: no file yet
    QTest::addColumn<int>("newFileMode");
    QTest::addColumn<bool>("privateToOwner");
    QTest::addColumn<int>("after");

    QTest::newRow("new file") << -1 << 0600 << false << 0600;
    QTest::newRow("new file with a secret") << -1 << 0600 << true << 0600;
    QTest::newRow("new file for everyone to read") << -1 << 0644 << false << 0644;
    QTest::newRow("new file for everyone, with a secret: owner only") << -1 << 0644 << true << 0600;
    QTest::newRow("0644 kept") << 0644 << 0600 << false << 0644;
    QTest::newRow("0644 with a secret: owner only") << 0644 << 0600 << true << 0600;
    QTest::newRow("0640 kept, not widened") << 0640 << 0600 << false << 0640;
    QTest::newRow("0640 kept, not widened to a new file's mode") << 0640 << 0644 << false << 0640;
    QTest::newRow("0660 with a secret") << 0660 << 0600 << true << 0600;
    QTest::newRow("0604 with a secret") << 0604 << 0600 << true << 0600;
    QTest::newRow("0600 kept") << 0600 << 0600 << false << 0600;
    QTest::newRow("0666 kept") << 0666 << 0600 << false << 0666;
}

void tst_SharedFile::keepsOrNarrowsTheMode()
{
    QFETCH(int, before);
    QFETCH(int, newFileMode);
    QFETCH(bool, privateToOwner);
    QFETCH(int, after);
    const QString file = path(QStringLiteral("odbc.ini"));
    if (before >= 0) {
        QVERIFY(writeFile(file, oldText));
        setMode(file, unsigned(before));
    }
    // A permissive umask must not widen a new file.
    const mode_t umaskBefore = ::umask(0);
    SharedFile shared(file, unsigned(newFileMode));
    // No check may stand between the two umask calls: a failing one would return at once and leave
    // a umask of 0 to the rows after it.
    const QString error = shared.replace(newText, privateToOwner);
    ::umask(umaskBefore);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(contentsOf(file), newText);
    QCOMPARE(modeOf(file), unsigned(after));
    QCOMPARE(leftovers(), QStringList{QStringLiteral("odbc.ini")});
}

void tst_SharedFile::keepsOwnerAndGroup()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another owner");
    const QString file = path(QStringLiteral("odbc.ini"));
    QVERIFY(writeFile(file, oldText));
    // Plain numbers do, as chown needs no matching account. They differ from each other and from
    // root's 0, so a file left with its maker's ids, or with the two swapped, would show.
    QVERIFY(::chown(QFile::encodeName(file).constData(), 4242, 4343) == 0);
    SharedFile shared(file);
    const QString error = shared.replace(newText, true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    struct stat info{};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
    QCOMPARE(info.st_uid, uid_t(4242));
    QCOMPARE(info.st_gid, gid_t(4343));
    QCOMPARE(contentsOf(file), newText);
}

void tst_SharedFile::writesThroughASymbolicLink()
{
    // Dotfiles kept elsewhere and linked in: the link stays, its target changes.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("dotfiles")));
    const QString target = path(QStringLiteral("dotfiles/odbc.ini"));
    const QString link = path(QStringLiteral(".odbc.ini"));
    QVERIFY(writeFile(target, oldText));
    setMode(target, 0640);
    // The link's text is relative and counts from the folder the link is in, not from the working
    // directory; target() must come back as the full path.
    QVERIFY(QFile::link(QStringLiteral("dotfiles/odbc.ini"), link));
    SharedFile shared(link);
    QCOMPARE(shared.target(), target);
    QCOMPARE(shared.contents(), oldText);
    const QString error = shared.replace(newText, false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentsOf(target), newText);
    QCOMPARE(modeOf(target), 0640u);
    // Looks in the target's folder, because a temporary file could be left there without showing
    // beside the link.
    QCOMPARE(QDir(path(QStringLiteral("dotfiles"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("odbc.ini")});
}

void tst_SharedFile::restoresWhatWasRead()
{
    const QString file = path(QStringLiteral("odbc.ini"));
    QVERIFY(writeFile(file, oldText));
    setMode(file, 0644);
    SharedFile shared(file);
    // Asking for privacy narrows 0644 to 0600, so the restore below has a mode to bring back as
    // well as the bytes.
    QVERIFY(shared.replace(newText, true).isEmpty());
    QCOMPARE(modeOf(file), 0600u);
    QCOMPARE(shared.restore(), QString());
    QCOMPARE(contentsOf(file), oldText);
    QCOMPARE(modeOf(file), 0644u);

    // A file that was not there before is removed again.
    const QString fresh = path(QStringLiteral("fresh.ini"));
    // With no file found at the start, the state to return to is its absence, not an empty file.
    SharedFile created(fresh);
    QVERIFY(created.replace(newText, false).isEmpty());
    QCOMPARE(created.restore(), QString());
    QVERIFY(!QFileInfo::exists(fresh));

    // What another program wrote after ours is not put back over.
    SharedFile again(file);
    QVERIFY(again.replace(newText, false).isEmpty());
    QVERIFY(writeFile(file, "[A]\nK=theirs\n"));
    QVERIFY(again.restore().contains(QLatin1String("changed by another program")));
    QCOMPARE(contentsOf(file), QByteArray("[A]\nK=theirs\n"));
    QCOMPARE(leftovers(), QStringList{QStringLiteral("odbc.ini")});
}

void tst_SharedFile::fullDiskOnASmallFileSystem()
{
    // A real full disk: a 64 KiB file system, in a mount namespace of this process alone.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        QSKIP("no mount namespace here (needs root with CAP_SYS_ADMIN); the file size limit row covers the fault");
    const QByteArray mountPoint = QFile::encodeName(m_dir->path());
    // Mounted over the temporary folder itself, so path() now leads into the small file system
    // without any change to the helpers.
    if (::mount("quorlin-test", mountPoint.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        QSKIP("no tmpfs may be mounted here; the file size limit row covers the fault");
    const QString file = path(QStringLiteral("odbc.ini"));
    QVERIFY(writeFile(file, oldText));
    // Everything but a few bytes taken.
    QFile filler(path(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(1024, 'f');
    // The flush matters: QFile buffers writes, and only handing them to the kernel shows that
    // space has run out. tmpfs gives out whole pages, so with 4 KiB pages the 64 KiB are 16 pages:
    // one for odbc.ini and about 15 for the filler, with none left for the new text.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    // Must be closed before the end, as umount fails while a file on the mount is open.
    filler.close();
    SharedFile shared(file);
    const QString error = shared.replace(newText, false);
    QVERIFY2(error.contains(QLatin1String("the disk is full")), qPrintable(error));
    QCOMPARE(contentsOf(file), oldText);
    QCOMPARE(leftovers(), (QStringList{QStringLiteral("filler"), QStringLiteral("odbc.ini")}));
    // Has to come before cleanup(), since a folder that is still a mount point cannot be removed.
    QVERIFY(::umount(mountPoint.constData()) == 0);
}

// QCoreApplication is enough, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_SharedFile)
#include "tst_sharedfile.moc"
