#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

// unixODBC's configuration files, read as its own reader reads them, and read safely: a file
// that is not a regular file (a FIFO, a device) is refused before a byte is read, and a file
// larger than any real configuration is refused too, so neither can stall or exhaust us.
namespace datalinks {

struct IniSection
{
    QString name;
    // In file order; a key may repeat, and the first one is the one unixODBC looks up.
    QList<std::pair<QString, QString>> properties;
};

struct IniFile
{
    // unixODBC ignores a whole file that has anything but blank and comment lines before its
    // first section (and a section that does not start its line counts as such a thing).
    bool valid = true;
    // The line, counted from 1, that made the file invalid.
    int badLine = 0;
    QList<IniSection> sections;
};

// Parses the bytes as unixODBC 2.3's reader does: lines are read 999 bytes at most (the rest of
// a longer line is a line of its own), a NUL ends the line's text, leading white space is
// skipped, '#' and ';' start a comment line (never a comment after a value), "[name" with or
// without "]" starts a section, and "key = value" is a property, both sides trimmed.
// Invalid UTF-8 is replaced, never dropped.
IniFile parseOdbcIni(QByteArrayView bytes);

struct ConfigFileRead
{
    enum class Status { Read, Absent, NotRegularFile, TooLarge, Unreadable };
    Status status = Status::Absent;
    QByteArray bytes;
    // Why it was not read (for Unreadable, the system's words); empty when it was.
    QString error;
};

// The most of a configuration file we read: far beyond any real odbcinst.ini or odbc.ini.
constexpr qint64 maxConfigFileSize = 4 * 1024 * 1024;

// Reads a configuration file that is a regular file of at most maxBytes, looking before opening
// (stat) and again on the descriptor (opened without waiting, so a FIFO swapped in between
// cannot block us). Anything else is refused with its status and nothing read.
ConfigFileRead readConfigFile(const QString &path, qint64 maxBytes = maxConfigFileSize);

} // namespace datalinks
