#include "DataLinkFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace datalinks {

namespace {

const QString header = QStringLiteral("[oledb]");
const QString comment = QStringLiteral("; Everything after this line is an OLE DB initstring");

QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

QString shown(const QString &fileName) { return QDir::toNativeSeparators(fileName); }

DataLinkReadResult readFailure(const QString &fileName, const char *why)
{
    DataLinkReadResult result;
    result.error = tr("The data-link file \u201c%1\u201d %2").arg(shown(fileName), tr(why));
    return result;
}

// Splits off one line; accepts CRLF (as written) and a bare LF.
bool takeLine(QStringView &rest, QStringView *line)
{
    const qsizetype end = rest.indexOf(u'\n');
    if (end < 0)
        return false;
    *line = rest.first(end);
    if (line->endsWith(u'\r'))
        line->chop(1);
    rest = rest.sliced(end + 1);
    return true;
}

} // namespace

DataLinkReadResult decodeDataLinkFile(const QByteArray &bytes, const QString &fileName)
{
    if (bytes.size() > maxDataLinkFileSize)
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks", "is larger than 1 MB."));
    if (bytes.isEmpty())
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks", "is empty."));
    if (!bytes.startsWith("\xFF\xFE"))
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "is not in UTF-16LE: it lacks the byte-order mark."));
    if (bytes.size() % 2 != 0)
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "is cut short: it has an odd number of bytes."));
    QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes.sliced(2));
    if (decoder.hasError())
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks", "holds invalid UTF-16 text."));

    QStringView rest = text;
    QStringView first;
    QStringView second;
    if (!takeLine(rest, &first) || first.trimmed().compare(header, Qt::CaseInsensitive) != 0)
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "does not start with the line [oledb]."));
    if (!takeLine(rest, &second) || !second.trimmed().startsWith(u';'))
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "is cut short: the comment line after [oledb] is missing."));
    DataLinkReadResult result;
    result.ok = true;
    result.initString = rest.trimmed().toString();
    return result;
}

QByteArray encodeDataLinkFile(const QString &initString)
{
    const QString text = header + QLatin1String("\r\n") + comment + QLatin1String("\r\n") + initString + QLatin1String("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    return bytes;
}

DataLinkReadResult readDataLinkFile(const QString &path)
{
    // Without O_NONBLOCK, opening a named pipe that nobody writes to would wait for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        DataLinkReadResult result;
        result.error = tr("The data-link file \u201c%1\u201d cannot be opened: %2")
                           .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return readFailure(path, QT_TRANSLATE_NOOP("datalinks", "is not a regular file."));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        DataLinkReadResult result;
        result.error = tr("The data-link file \u201c%1\u201d cannot be opened: %2").arg(shown(path), file.errorString());
        return result;
    }
    if (file.size() > maxDataLinkFileSize)
        return readFailure(path, QT_TRANSLATE_NOOP("datalinks", "is larger than 1 MB."));
    // Read one byte past the limit, so a file that grows meanwhile is still refused.
    const QByteArray bytes = file.read(maxDataLinkFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        DataLinkReadResult result;
        result.error = tr("The data-link file \u201c%1\u201d cannot be read: %2").arg(shown(path), file.errorString());
        return result;
    }
    DataLinkReadResult result = decodeDataLinkFile(bytes, path);
    if (result.ok)
        result.bytes = bytes;
    return result;
}

namespace {

DataLinkWriteResult writeFailure(const QString &path, const QString &why)
{
    DataLinkWriteResult result;
    result.status = DataLinkWriteResult::Status::Failed;
    result.error = tr("The data-link file \u201c%1\u201d cannot be written: %2").arg(shown(path), why);
    return result;
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Returns 0, or the errno of the failed write.
int writeFully(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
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

// Moves from over to without ever replacing an existing file at to.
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

DataLinkWriteResult changedOnDisk(const QString &path, bool removed)
{
    DataLinkWriteResult result;
    result.status = DataLinkWriteResult::Status::Changed;
    result.error = removed
        ? tr("The data-link file \u201c%1\u201d was deleted or moved after it was opened.").arg(shown(path))
        : tr("The data-link file \u201c%1\u201d was changed on disk after it was opened.").arg(shown(path));
    return result;
}

enum class OnDisk { Same, Different, Missing };

// Whether the file at path still holds exactly expected. Anything that cannot be read back as a
// regular file counts as different: only what is known to be the same may be replaced unasked.
OnDisk compareWithDisk(const QString &path, const QByteArray &expected)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? OnDisk::Missing : OnDisk::Different;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != expected.size()) {
        ::close(fd);
        return OnDisk::Different;
    }
    // One byte more than expected is asked for, so that a file still growing is seen to differ.
    QByteArray bytes(expected.size() + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    return done == expected.size() && bytes.first(done) == expected ? OnDisk::Same : OnDisk::Different;
}

// Why an existing file may not be replaced, or an empty text. Decided on its permission bits as a
// text editor decides, so that a file without any write permission counts as read-only even for
// root, who could write it but would not expect to.
QString replaceRefusal(const QByteArray &name, const struct stat &info)
{
    if ((info.st_mode & 0222) == 0)
        return tr("it is read-only.");
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES ? tr("you have no permission to change it.") : systemText(errno);
    return QString();
}

// Gives the new file the owner, group and permissions of the one it replaces. Returns 0 or the
// errno of the call that failed.
int takeOverOwnership(int fd, const struct stat &replaced)
{
    struct stat own;
    if (::fstat(fd, &own) != 0)
        return errno;
    // Only a change is asked for: a user may not chown even to the ids the file already has
    // when a file system refuses chown altogether.
    if ((own.st_uid != replaced.st_uid || own.st_gid != replaced.st_gid)
        && ::fchown(fd, replaced.st_uid, replaced.st_gid) != 0)
        return errno;
    // After the chown, which may clear set-id bits; only the permission bits are carried over.
    if (::fchmod(fd, replaced.st_mode & 0777) != 0)
        return errno;
    return 0;
}

DataLinkWriteResult writeFile(const QString &path, const QString &initString, ExistingFile existing,
                              const QByteArray *expected)
{
    const QFileInfo target(path);
    if (existing == ExistingFile::Keep && target.exists()) {
        DataLinkWriteResult result;
        result.status = DataLinkWriteResult::Status::AlreadyExists;
        result.error = tr("The data-link file \u201c%1\u201d already exists.").arg(shown(path));
        return result;
    }
    if (target.isDir())
        return writeFailure(path, tr("it is a folder."));

    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    struct stat replaced;
    const bool replacing = existing == ExistingFile::Replace && ::stat(to.constData(), &replaced) == 0;
    if (replacing) {
        if (const QString refusal = replaceRefusal(to, replaced); !refusal.isEmpty())
            return writeFailure(path, refusal);
    }

    // A short name of our own: one derived from the target's would pass the file system's
    // 255-byte limit for a target name that is itself near it.
    QTemporaryFile temp(target.absolutePath() + QLatin1String("/.quorlin-XXXXXX"));
    if (!temp.open())
        return writeFailure(path, temp.errorString());
    const QByteArray bytes = encodeDataLinkFile(initString);
    // Straight to the descriptor, so that a failure keeps the system's own reason (a full disk
    // says "No space left on device"), which the buffered write would lose.
    if (const int error = writeFully(temp.handle(), bytes); error != 0)
        return writeFailure(path, systemText(error));
    if (::fsync(temp.handle()) != 0)
        return writeFailure(path, systemText(errno));
    // Saved by root, the file would otherwise become root's; saved by another user allowed to
    // write it, that user's. Neither is what the owner expects, so a file whose owner cannot be
    // kept is not replaced.
    if (replacing) {
        if (const int error = takeOverOwnership(temp.handle(), replaced); error != 0)
            return writeFailure(path, tr("its owner, group and permissions cannot be kept: %1").arg(systemText(error)));
    }

    // As late as possible before the rename, so that the window for a change to go unseen is
    // the least it can be.
    if (expected) {
        if (const OnDisk onDisk = compareWithDisk(path, *expected); onDisk != OnDisk::Same)
            return changedOnDisk(path, onDisk == OnDisk::Missing);
    }

    const QByteArray from = QFile::encodeName(temp.fileName());
    if (existing == ExistingFile::Replace) {
        if (::rename(from.constData(), to.constData()) != 0)
            return writeFailure(path, systemText(errno));
    } else if (const int error = renameNoReplace(from, to); error != 0) {
        if (error == EEXIST) {
            DataLinkWriteResult result;
            result.status = DataLinkWriteResult::Status::AlreadyExists;
            result.error = tr("The data-link file \u201c%1\u201d already exists.").arg(shown(path));
            return result;
        }
        return writeFailure(path, systemText(error));
    }
    temp.setAutoRemove(false);
    DataLinkWriteResult result;
    result.status = DataLinkWriteResult::Status::Written;
    return result;
}

} // namespace

DataLinkWriteResult writeDataLinkFile(const QString &path, const QString &initString, ExistingFile existing)
{
    return writeFile(path, initString, existing, nullptr);
}

DataLinkWriteResult replaceDataLinkFile(const QString &path, const QString &initString, const QByteArray &expected)
{
    return writeFile(path, initString, ExistingFile::Replace, &expected);
}

} // namespace datalinks
