#include "SharedFile.h"

#include "OdbcConfigFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace datalinks {

namespace {

// Larger files are not read: a file shared with ODBC is a few kilobytes, and a huge one is not
// what we think it is.
constexpr qint64 maxSize = 64 * 1024 * 1024;

// What went wrong, as the end of a sentence.
QString reason(int error)
{
    switch (error) {
    case ENOSPC:
        return SharedFile::tr("the disk is full");
    case EDQUOT:
        return SharedFile::tr("your disk quota is used up");
    case EFBIG:
        return SharedFile::tr("the file would be larger than this program may write");
    case EROFS:
        return SharedFile::tr("the file system is read-only");
    case EACCES:
    case EPERM:
        return SharedFile::tr("permission denied");
    case EIO:
        return SharedFile::tr("the disk reported an input/output error");
    default:
        return qt_error_string(error);
    }
}

FileIdentity identityOf(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString notAFile(const QString &path, mode_t mode)
{
    if (S_ISDIR(mode))
        return SharedFile::tr("%1 is a folder, not a file.").arg(path);
    if (S_ISFIFO(mode))
        return SharedFile::tr("%1 is a named pipe (FIFO), not an ordinary file.").arg(path);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return SharedFile::tr("%1 is a device, not an ordinary file.").arg(path);
    return SharedFile::tr("%1 is not an ordinary file.").arg(path);
}

// Why the file could not be read, in words; empty when it was.
QString readErrorOf(const QString &path, const ConfigFileRead &read)
{
    switch (read.status) {
    case ConfigFileRead::Status::Read:
        return {};
    case ConfigFileRead::Status::NotRegularFile:
        return notAFile(path, read.info.st_mode);
    case ConfigFileRead::Status::TooLarge:
        return SharedFile::tr("%1 is larger than %2 MiB: too large to be what it should be.").arg(path).arg(maxSize >> 20);
    case ConfigFileRead::Status::Absent:
    case ConfigFileRead::Status::Unreadable:
        break;
    }
    switch (read.step) {
    case ConfigFileRead::Step::Looking:
        return SharedFile::tr("%1 cannot be reached: %2.").arg(path, reason(read.errorNumber));
    case ConfigFileRead::Step::Opening:
        if (read.errorNumber == EACCES)
            return SharedFile::tr("You may not read %1, so it cannot be changed without losing what it holds.").arg(path);
        break;
    case ConfigFileRead::Step::Reading:
        break;
    }
    return SharedFile::tr("%1 cannot be read: %2.").arg(path, reason(read.errorNumber));
}

// Returns 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

// Moves from over to without ever replacing a file at to, which fails with EEXIST instead.
// Returns 0 or the errno.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: link() fails on an existing name just as atomically.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

// The name of the temporary file beside target: hidden, and named after the file, so that
// whoever finds one left by a crash knows what it is; cut short where the file's own name is
// near the longest a folder holds.
QByteArray temporaryName(const QString &folder, const QString &target)
{
    constexpr qsizetype suffix = sizeof ".XXXXXX" - 1;
    const QString name = target.mid(target.lastIndexOf(u'/') + 1);
    QString hidden = name.startsWith(u'.') ? name.mid(1) : name;
    while (QFile::encodeName(hidden).size() > NAME_MAX - 1 - suffix) {
        hidden.chop(1);
        if (!hidden.isEmpty() && hidden.back().isHighSurrogate())
            hidden.chop(1);
    }
    return native(folder + QStringLiteral("/.") + hidden + QStringLiteral(".XXXXXX"));
}

// The temporary file, removed unless it was renamed into place.
class TemporaryFile
{
public:
    explicit TemporaryFile(QByteArray name)
        : m_name(std::move(name))
    {
        m_fd = ::mkostemp(m_name.data(), O_CLOEXEC);
        // Only a file made here is ever removed: after a failure the name may be another's.
        m_kept = m_fd < 0;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }
    const QByteArray &name() const { return m_name; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void keep() { m_kept = true; }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_kept = false;
};

} // namespace

SharedFile::SharedFile(QString path, unsigned newFileMode)
    : m_path(std::move(path))
    , m_target(m_path)
    , m_newFileMode(newFileMode & 0777)
{
    read();
    checkReplaceable();
}

void SharedFile::read()
{
    struct stat link{};
    if (::lstat(native(m_path).constData(), &link) != 0) {
        if (errno != ENOENT) {
            m_readError = tr("%1 cannot be reached: %2.").arg(m_path, reason(errno));
            return;
        }
        struct stat folder{};
        if (::stat(native(folderOf(m_path)).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            m_readError = tr("The folder %1 does not exist.").arg(folderOf(m_path));
        return;
    }
    if (S_ISLNK(link.st_mode)) {
        char *resolved = ::realpath(native(m_path).constData(), nullptr);
        if (!resolved) {
            m_readError = errno == ENOENT
                              ? tr("%1 is a symbolic link to %2, which does not exist.")
                                    .arg(m_path, QFile::symLinkTarget(m_path))
                              : tr("%1 cannot be reached: %2.").arg(m_path, reason(errno));
            return;
        }
        m_target = QFile::decodeName(resolved);
        std::free(resolved);
    }
    // Not opened unless a regular file: opening a pipe or a device can block or have effects.
    ConfigFileRead read = readConfigFile(m_target, maxSize, O_NOFOLLOW);
    if (const QString error = readErrorOf(m_target, read); !error.isEmpty()) {
        m_readError = error;
        return;
    }
    const struct stat &opened = read.info;
    m_exists = true;
    m_contents = std::move(read.bytes);
    m_identity = identityOf(opened);
    m_mode = opened.st_mode & 07777;
    m_owner = opened.st_uid;
    m_group = opened.st_gid;
}

void SharedFile::checkReplaceable()
{
    if (!m_readError.isEmpty()) {
        m_replaceError = m_readError;
        return;
    }
    if (m_exists) {
        // Read-only for everyone is a choice someone made: kept even for root, as editors do.
        if ((m_mode & 0222) == 0) {
            m_replaceError = tr("%1 is read-only (mode %2). Make it writable first if it should change.")
                                 .arg(m_target, QString::number(m_mode & 0777, 8).rightJustified(4, u'0'));
            return;
        }
        if (::faccessat(AT_FDCWD, native(m_target).constData(), W_OK, AT_EACCESS) != 0) {
            m_replaceError = errno == EROFS ? tr("%1 is on a read-only file system.").arg(m_target)
                                            : tr("You may not write %1: %2.").arg(m_target, reason(errno));
            return;
        }
        // Even where it may be written, replacing it would make it ours.
        if (::geteuid() != 0 && m_owner != ::geteuid()) {
            m_replaceError = tr("%1 belongs to another user, so it is not changed.").arg(m_target);
            return;
        }
    }
    // The new file is made in the same folder, so that renaming it over the old one is atomic.
    const QString folder = folderOf(m_target);
    if (::faccessat(AT_FDCWD, native(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        m_replaceError = errno == EROFS ? tr("%1 is on a read-only file system.").arg(m_target)
                                        : tr("You may not create files in %1, the folder of %2, and the file is saved "
                                             "by writing a new one there: %3.")
                                              .arg(folder, m_target, reason(errno));
    }
}

QString SharedFile::changedMeanwhile() const
{
    struct stat now{};
    if (::stat(native(m_target).constData(), &now) != 0) {
        if (errno == ENOENT && !m_exists)
            return {};
        return errno == ENOENT ? tr("%1 was removed by another program meanwhile, so it was not saved.").arg(m_target)
                               : tr("%1 cannot be reached: %2.").arg(m_target, reason(errno));
    }
    if (!m_exists || identityOf(now) != m_identity)
        return tr("%1 was changed by another program meanwhile, so it was not overwritten.").arg(m_target);
    return {};
}

QString SharedFile::replace(const QByteArray &contents, bool privateToOwner, const Check &check)
{
    if (!m_replaceError.isEmpty())
        return m_replaceError;
    if (QString changed = changedMeanwhile(); !changed.isEmpty())
        return changed;
    unsigned mode = m_exists ? (m_mode & 0777) : m_newFileMode;
    if (privateToOwner)
        mode &= 0600;
    // Checked again at the last moment: what another program wrote meanwhile is not lost.
    const Check beforeRename = [this, &check](const QString &temporary) {
        if (check) {
            if (QString problem = check(temporary); !problem.isEmpty())
                return problem;
        }
        return changedMeanwhile();
    };
    QString error = writeAndRename(contents, mode, beforeRename, &m_written);
    m_replaced = error.isEmpty();
    return error;
}

QString SharedFile::restore()
{
    if (!m_replaced)
        return {};
    struct stat now{};
    const bool ours = ::stat(native(m_target).constData(), &now) == 0 && identityOf(now) == m_written;
    if (!ours)
        return tr("%1 was changed by another program meanwhile, so it was not put back.").arg(m_target);
    m_replaced = false;
    if (!m_exists) {
        if (::unlink(native(m_target).constData()) != 0)
            return tr("%1 could not be removed again: %2.").arg(m_target, reason(errno));
        return {};
    }
    FileIdentity restored;
    return writeAndRename(m_contents, m_mode & 0777, {}, &restored);
}

QString SharedFile::writeAndRename(const QByteArray &contents, unsigned mode, const Check &check, FileIdentity *written)
{
    const QString folder = folderOf(m_target);
    // Removed again on every way out but the rename.
    TemporaryFile temporary(temporaryName(folder, m_target));
    if (temporary.fd() < 0)
        return tr("A new file could not be made in %1 to replace %2: %3.").arg(folder, m_target, reason(errno));
    const auto notWritten = [this](int error) {
        return tr("%1 could not be written, so it was left as it was: %2.").arg(m_target, reason(error));
    };
    if (const int error = writeAll(temporary.fd(), contents); error != 0)
        return notWritten(error);
    struct stat info{};
    if (m_exists && ::fstat(temporary.fd(), &info) == 0 && (info.st_uid != m_owner || info.st_gid != m_group)
        && ::fchown(temporary.fd(), m_owner, m_group) != 0)
        return tr("The new %1 could not be given the old one's owner and group, so it was left as it was: %2.")
            .arg(m_target, reason(errno));
    // After the chown, which may clear set-id bits; only the permission bits are carried over.
    if (::fchmod(temporary.fd(), mode) != 0)
        return notWritten(errno);
    // On disk before the rename, so that a crash leaves the old file or the whole new one.
    if (::fsync(temporary.fd()) != 0 || ::fstat(temporary.fd(), &info) != 0)
        return notWritten(errno);
    *written = identityOf(info);
    if (!temporary.close())
        return notWritten(errno);
    if (check) {
        if (QString problem = check(QFile::decodeName(temporary.name())); !problem.isEmpty())
            return problem;
    }
    // Where there was no file, one that another program makes meanwhile is not replaced either:
    // decided by the rename itself, so that no moment is left in which it would be lost.
    const QByteArray to = native(m_target);
    const int renameError = m_exists ? (::rename(temporary.name().constData(), to.constData()) == 0 ? 0 : errno)
                                     : renameNoReplace(temporary.name(), to);
    if (renameError == EEXIST)
        return tr("%1 was changed by another program meanwhile, so it was not overwritten.").arg(m_target);
    if (renameError != 0)
        return tr("%1 could not be replaced, so it was left as it was: %2.").arg(m_target, reason(renameError));
    temporary.keep();
    // The rename itself is made durable too; it has happened either way, so a failure here
    // is not one to report.
    const int folderFd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

bool SharedFile::changedSinceRead() const
{
    return m_readError.isEmpty() && !changedMeanwhile().isEmpty();
}

} // namespace datalinks
