#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The text of an odbc.ini as unixODBC's reader (libodbcinst 2.3) sees it, and an editor that
// changes one section of it and keeps every other byte. No file access: text in, text out.
//
// The reader, as measured on unixODBC 2.3.11:
// - It reads the file in pieces of at most 999 bytes, each ending at a line break: a longer
//   line is read as several lines, and the rest of it becomes a line of its own (a stray key).
// - Before the first section only blank lines and comments may stand, and the first section's
//   header must begin the line; anything else and it reads nothing of the file at all.
// - After that, blanks (space, tab, CR, FF, VT) before a line are skipped; "[" starts a section
//   named by what lies up to "]" or the end of the line; "#" or ";" starts a comment; any
//   other line is "key=value", split at the first "=". Names, keys and values lose their outer
//   blanks; nothing else is unquoted, so "; x" inside a value is part of it.
// - Names and keys are found without case for the letters A-Z only (strcasecmp); other bytes
//   compare exactly. The first section (and the first key) of a name is the one read.
namespace datalinks {

// The most bytes of one line that the reader takes in one piece, not counting the line feed.
inline constexpr qsizetype odbcIniLineLimit = 999;

struct OdbcIniEntry
{
    QByteArray key;
    QByteArray value;
    friend bool operator==(const OdbcIniEntry &, const OdbcIniEntry &) = default;
};

struct OdbcIniSection
{
    QByteArray name;
    QList<OdbcIniEntry> entries;
    friend bool operator==(const OdbcIniSection &, const OdbcIniSection &) = default;
};

struct OdbcIniContents
{
    // False when unixODBC reads nothing of the file; badLine (from 1) then says why.
    bool readable = true;
    int badLine = 0;
    QList<OdbcIniSection> sections;
};

// The sections and entries as unixODBC reads them, in file order, duplicates included.
OdbcIniContents readOdbcIni(QByteArrayView text);

// Whether unixODBC takes the two names (of sections or keys) for the same.
bool sameOdbcIniName(QByteArrayView a, QByteArrayView b);

// The name folded as unixODBC compares it: equal for exactly the names sameOdbcIniName takes
// for the same, so that it can key a hash.
QByteArray odbcIniNameKey(QByteArrayView name);

// The first section unixODBC finds by that name, or nullptr.
const OdbcIniSection *findOdbcIniSection(const OdbcIniContents &contents, QByteArrayView name);

// Why "key=value" cannot be written as a line that unixODBC reads back as that key and value,
// in words (naming the key, never the value); empty when it can. lineEnd counts against the
// length limit when it holds a carriage return.
QString odbcIniEntryProblem(const OdbcIniEntry &entry, QByteArrayView lineEnd = "\n");

struct OdbcIniEdit
{
    QByteArray text;
    // Why the section cannot be written into this text, in words; empty on success.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The text with the first section that unixODBC finds by name replaced by one holding exactly
// these entries, or with such a section appended when there is none. Every byte outside that
// section stays as it was, and so do the section's comments and blank lines and the rest of
// its header line; only its key lines are replaced, the new ones standing where the first old
// one stood. New lines end as the file's first line does (CRLF or LF).
// Refused, with the text unchanged, when unixODBC could not read the result back exactly: the
// file is already unreadable to it, an entry cannot be written, or a line of the section is
// longer than the reader takes in one piece.
OdbcIniEdit withOdbcIniSection(QByteArrayView text, QByteArrayView name, const QList<OdbcIniEntry> &entries);

} // namespace datalinks
