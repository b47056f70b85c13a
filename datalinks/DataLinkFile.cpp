/*
 * Reads and writes data-link files, which are UTF-16LE text with a byte-order mark: a [oledb]
 * line, a comment line, then the connection string. Reading opens the path, refuses what is not a
 * regular file or is too large, and passes the bytes to the decoder, which checks the format.
 * Writing goes through SharedFile, and both write functions end in save(), which turns its outcome
 * into a status. A successful read also keeps the raw bytes, which replaceDataLinkFile can take as
 * the expected content to detect a change made in between.
 */
#include "DataLinkFile.h"

#include "SharedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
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

// The reason arrives as a literal that the caller marked with QT_TRANSLATE_NOOP and is translated
// only here, in the same "datalinks" context.
DataLinkReadResult readFailure(const QString &fileName, const char *why)
{
    DataLinkReadResult result;
    // Both values go into one arg call, so a file name that itself contains %2 is not filled in by
    // the second.
    result.error = tr("The data-link file \u201c%1\u201d %2").arg(shown(fileName), tr(why));
    return result;
}

// Splits off one line; accepts CRLF (as written) and a bare LF.
bool takeLine(QStringView &rest, QStringView *line)
{
    // A last line without a line feed does not count as a line: the result is false and rest stays
    // as it was.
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
    // This also catches a file that grew during the read, since readDataLinkFile then passes one
    // byte more than the limit.
    if (bytes.size() > maxDataLinkFileSize)
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks", "is larger than 1 MB."));
    if (bytes.isEmpty())
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks", "is empty."));
    if (!bytes.startsWith("\xFF\xFE"))
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "is not in UTF-16LE: it lacks the byte-order mark."));
    // The mark takes two bytes and each code unit two more, so 7 bytes would be the mark, two
    // units and half of a third.
    if (bytes.size() % 2 != 0)
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "is cut short: it has an odd number of bytes."));
    // Stateless makes a surrogate pair cut off at the end an error; otherwise the decoder would
    // hold the half back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    // Decoding happens on the conversion to QString, so the result must be stored as one before
    // hasError is asked.
    const QString text = decoder(bytes.sliced(2));
    if (decoder.hasError())
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks", "holds invalid UTF-16 text."));

    // The views point into text and own nothing, so text must outlive them.
    QStringView rest = text;
    QStringView first;
    QStringView second;
    if (!takeLine(rest, &first) || first.trimmed().compare(header, Qt::CaseInsensitive) != 0)
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "does not start with the line [oledb]."));
    // Only the leading semicolon is required; the wording of the comment is not compared.
    if (!takeLine(rest, &second) || !second.trimmed().startsWith(u';'))
        return readFailure(fileName, QT_TRANSLATE_NOOP("datalinks",
                                                       "is cut short: the comment line after [oledb] is missing."));
    DataLinkReadResult result;
    result.ok = true;
    // Trimming drops the line end that encodeDataLinkFile adds. A file with nothing after the
    // comment line is accepted and gives an empty string.
    result.initString = rest.trimmed().toString();
    return result;
}

QByteArray encodeDataLinkFile(const QString &initString)
{
    const QString text = header + QLatin1String("\r\n") + comment + QLatin1String("\r\n") + initString + QLatin1String("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        // The low byte goes first whatever the machine's own byte order: "[" (U+005B) becomes 5B
        // 00.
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
    // The open descriptor is examined, not the path, so the file checked is the file read. A
    // directory can be opened read-only and is refused here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return readFailure(path, QT_TRANSLATE_NOOP("datalinks", "is not a regular file."));
    }
    QFile file;
    // On success the QFile owns the descriptor and closes it on every later return; on failure it
    // is still ours to close.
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

using Status = DataLinkWriteResult::Status;

DataLinkWriteResult writeFailure(const QString &path, const QString &why)
{
    return {Status::Failed, tr("The data-link file \u201c%1\u201d cannot be written: %2").arg(shown(path), why)};
}

DataLinkWriteResult alreadyExists(const QString &path)
{
    return {Status::AlreadyExists, tr("The data-link file \u201c%1\u201d already exists.").arg(shown(path))};
}

DataLinkWriteResult changedOnDisk(const QString &path, bool removed)
{
    const QString text = removed ? tr("The data-link file \u201c%1\u201d was deleted or moved after it was opened.")
                                 : tr("The data-link file \u201c%1\u201d was changed on disk after it was opened.");
    return {Status::Changed, text.arg(shown(path))};
}

// Replaces what file read by the string, or makes the file. When another program made, changed
// or removed it meanwhile, whenChanged says what that is to the caller: AlreadyExists, Changed,
// or just a failure.
DataLinkWriteResult save(SharedFile &file, const QString &path, const QString &initString, Status whenChanged)
{
    // Asked first, so that a file known not to be replaceable is reported without an attempt to
    // write.
    if (!file.replaceError().isEmpty())
        return writeFailure(path, file.replaceError());
    // The mode is kept as it is, whatever the string holds; a new file is the owner's alone
    // (0600), since the string may hold a password.
    const QString error = file.replace(encodeDataLinkFile(initString), false);
    if (error.isEmpty())
        return {Status::Written, {}};
    // Whether the file changed is asked only after replace has failed, to explain the error. With
    // Status::Failed neither case applies and the caller gets the plain error.
    if (whenChanged == Status::AlreadyExists && file.changedSinceRead())
        return alreadyExists(path);
    // Whether the path still exists only chooses between the "deleted or moved" and "changed"
    // wording.
    if (whenChanged == Status::Changed && file.changedSinceRead())
        return changedOnDisk(path, !QFileInfo::exists(path));
    return writeFailure(path, error);
}

} // namespace

DataLinkWriteResult writeDataLinkFile(const QString &path, const QString &initString, ExistingFile existing)
{
    SharedFile file(path);
    if (existing == ExistingFile::Replace)
        return save(file, path, initString, Status::Failed);
    if (file.exists())
        return alreadyExists(path);
    // A file that another program makes after the check above is still reported as AlreadyExists,
    // by save().
    return save(file, path, initString, Status::AlreadyExists);
}

DataLinkWriteResult replaceDataLinkFile(const QString &path, const QString &initString, const QByteArray &expected)
{
    SharedFile file(path);
    // Compared by content, not by date: another program that saved the same bytes lost nothing.
    if (file.readError().isEmpty() && (!file.exists() || file.contents() != expected))
        return changedOnDisk(path, !file.exists());
    // A change that SharedFile notices only while replacing is reported as Changed too, like one
    // found by the comparison above.
    return save(file, path, initString, Status::Changed);
}

} // namespace datalinks
