#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

// A list of strings that can suspend its change notifications while it is refilled.
class TStrings
{
public:
    virtual ~TStrings() = default;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Clear() = 0;
    // Adds a line; throws EOutOfResources when the list refuses it.
    virtual void Add(const QString &line) = 0;
    // Adds a file name as the file system gives it (bytes in the locale's encoding). A list that
    // keeps names as bytes overrides this and decodes only what it shows.
    virtual void AddFileName(std::string_view encodedName);
};

// A plain list of strings in the order they were added.
class TStringList : public TStrings
{
public:
    void BeginUpdate() override { ++m_updateDepth; }
    void EndUpdate() override { --m_updateDepth; }
    void Clear() override { m_lines.clear(); }
    void Add(const QString &line) override { m_lines.append(line); }

    const QStringList &lines() const { return m_lines; }
    int updateDepth() const { return m_updateDepth; }

private:
    QStringList m_lines;
    int m_updateDepth = 0;
};

// Suspends a list's notifications for a scope, and resumes them on every path.
class ListUpdateLock
{
public:
    explicit ListUpdateLock(TStrings &list) : m_list(list) { m_list.BeginUpdate(); }
    ~ListUpdateLock() { m_list.EndUpdate(); }
    ListUpdateLock(const ListUpdateLock &) = delete;
    ListUpdateLock &operator=(const ListUpdateLock &) = delete;

private:
    TStrings &m_list;
};

// The data-link directory: the common-files directory + "/System/OLE DB/Data Links", or the empty
// text when that cannot be read. Read afresh on every call.
QString GetDataLinkDirectory();

// Replaces the list's contents with the bare names of the data-link files: the entries of the
// data-link directory that match "*.udl" as the shell's glob does (case-sensitive, dot files
// included), except directories and links to directories. A missing or unreadable directory
// gives an empty list.
void ListDataLinkFiles(TStrings &list);
// The same search over any directory pattern of the form "<directory>/*.udl".
void ListDataLinkFiles(TStrings &list, const QString &pattern);
