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
};

// Decodes the bytes of a data-link file; fileName is used only in the error text.
DataLinkReadResult decodeDataLinkFile(const QByteArray &bytes, const QString &fileName);
// The bytes of a data-link file holding the string.
QByteArray encodeDataLinkFile(const QString &initString);

DataLinkReadResult readDataLinkFile(const QString &path);

enum class ExistingFile { Keep, Replace };

struct DataLinkWriteResult
{
    enum class Status { Written, AlreadyExists, Failed };
    Status status = Status::Failed;
    // A sentence naming the file and the fault; empty when written.
    QString error;
    bool ok() const { return status == Status::Written; }
};

// Writes the file atomically: a temporary file in the same folder, flushed, then renamed over
// the name. With ExistingFile::Keep an existing file is left alone and AlreadyExists returned
// (decided atomically with the rename, so a file that appears meanwhile is not lost either).
DataLinkWriteResult writeDataLinkFile(const QString &path, const QString &initString,
                                      ExistingFile existing = ExistingFile::Keep);

} // namespace datalinks
