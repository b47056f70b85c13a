#pragma once

#include <QByteArray>
#include <QString>

// Data-link files (.udl), byte-compatible with the files Windows writes:
// UTF-16LE with a byte-order mark, CRLF line ends, then
//   [oledb]
//   ; Everything after this line is an OLE DB initstring
//   <initialization string>
namespace datalinks {

// Files larger than this are refused before they are read.
inline constexpr qint64 maxDataLinkFileSize = 1024 * 1024;

struct DataLinkReadResult
{
    bool ok = false;
    // The initialization string, trimmed; empty unless ok.
    QString initString;
    // A sentence naming the file and the fault; empty when ok.
    QString error;
    // The file's bytes as read, when ok: a later save compares them with the file on disk to
    // tell whether another program changed it meanwhile.
    QByteArray bytes;
};

// Decodes the bytes of a data-link file; fileName is used only in the error text.
DataLinkReadResult decodeDataLinkFile(const QByteArray &bytes, const QString &fileName);
// The bytes of a data-link file holding the string.
QByteArray encodeDataLinkFile(const QString &initString);

DataLinkReadResult readDataLinkFile(const QString &path);

enum class ExistingFile { Keep, Replace };

struct DataLinkWriteResult
{
    // Changed: the file no longer holds what was read (replaceDataLinkFile only).
    enum class Status { Written, AlreadyExists, Changed, Failed };
    Status status = Status::Failed;
    // A sentence naming the file and the fault, or how it changed; empty when written.
    QString error;
    bool ok() const { return status == Status::Written; }
};

// Writes the file as a file shared with other programs is written (SharedFile.h): a new file in
// the same folder, flushed, then renamed over the name, or over the file a symbolic link names.
// With ExistingFile::Keep an existing file is left alone and AlreadyExists returned (decided
// atomically with the rename, so a file that appears meanwhile is not lost either). With
// ExistingFile::Replace an existing file keeps its owner, group and permissions, whatever the
// string holds. One that is not the user's to replace is refused, as a text editor refuses it:
// one without any write permission (even for root, who could write it but would not expect
// to), one the user may not write or read, another user's, and one whose owner and group the
// new file cannot be given (it would become the user's). A new file is private to its owner
// (0600), since the string may hold a password.
DataLinkWriteResult writeDataLinkFile(const QString &path, const QString &initString,
                                      ExistingFile existing = ExistingFile::Keep);

// Saves back a file that was read as expected (DataLinkReadResult::bytes), as ExistingFile::Replace
// does, but only while the file still holds exactly those bytes: compared when the save begins,
// and the file is not replaced if it changes after that. When another program changed,
// replaced or removed it meanwhile, nothing is written and Changed is returned with a sentence
// saying so, for the caller to ask before it overwrites. A file that can no longer be read (or
// replaced) is a failure, with the reason.
DataLinkWriteResult replaceDataLinkFile(const QString &path, const QString &initString, const QByteArray &expected);

} // namespace datalinks
