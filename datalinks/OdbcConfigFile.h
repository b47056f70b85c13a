#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// unixODBC's configuration files read safely: a file that is not a regular file (a FIFO, a
// device) is refused before a byte is read, and a file larger than any real configuration is
// refused too, so neither can stall or exhaust us. Their text is read by readOdbcIni (OdbcIni.h).
namespace datalinks {

struct ConfigFileRead
{
    enum class Status { Read, Absent, NotRegularFile, TooLarge, Unreadable };
    // How far it got: a failure while looking, opening or reading.
    enum class Step { Looking, Opening, Reading };
    Status status = Status::Absent;
    Step step = Step::Looking;
    QByteArray bytes;
    // Why it was not read (for Unreadable, the system's words and errno); empty when it was.
    QString error;
    int errorNumber = 0;
    // The file found: for NotRegularFile, what it is instead; when Read, as it was after reading.
    struct stat info = {};
};

// The most of a configuration file we read: far beyond any real odbcinst.ini or odbc.ini.
constexpr qint64 maxConfigFileSize = 4 * 1024 * 1024;

// Reads a configuration file that is a regular file of at most maxBytes, looking before opening
// (stat) and again on the descriptor (opened without waiting, so a FIFO swapped in between
// cannot block us). Anything else is refused with its status and nothing read. openFlags are
// added to the open's (O_NOFOLLOW, say).
ConfigFileRead readConfigFile(const QString &path, qint64 maxBytes = maxConfigFileSize, int openFlags = 0);

} // namespace datalinks
