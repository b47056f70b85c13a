#pragma once

#include "MappedBuffer.h"
#include "NameCollation.h"

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

// File names kept as the file system's bytes in one arena, with the rows of the list's order
// beside them. Each name is stored once, followed by a NUL; entries are offsets into the arena,
// so a million names are three blocks of memory rather than a million objects.
class SortedNames
{
public:
    SortedNames() = default;
    SortedNames(SortedNames &&) noexcept = default;
    SortedNames &operator=(SortedNames &&) noexcept = default;

    // A copy of the names, in the order they were added, unsorted.
    SortedNames copyOfNames() const;

    void clear();
    // Adds a name, which must hold no NUL; throws std::length_error past 4 GB of names.
    void append(std::string_view name);
    size_t size() const { return m_count; }
    // The bytes of all names, without their terminators.
    size_t nameBytes() const { return m_used - m_count; }
    // A name in the order it was added.
    std::string_view name(size_t entry) const;

    // Orders the rows by the collation, which the list keeps for searching.
    void sort(NameCollation collation);
    bool isSorted() const { return m_sortedCount == m_count; }
    // The name at a row of the sorted list.
    std::string_view nameAtRow(size_t row) const { return name(rowEntries()[row]); }
    QString displayTextAtRow(size_t row) const { return NameCollation::displayText(nameAtRow(row)); }
    // The first row, in the list's order, whose shown text begins with prefix, ignoring letter
    // case; -1 when there is none. A binary search, then a walk over the rows whose keys share
    // the prefix's base letters.
    qsizetype firstRowStartingWith(const QString &prefix) const;

private:
    const uint32_t *offsets() const { return reinterpret_cast<const uint32_t *>(m_offsets.data()); }
    const uint32_t *rowEntries() const { return reinterpret_cast<const uint32_t *>(m_rows.data()); }
    const uint32_t *rowsByInitial() const { return reinterpret_cast<const uint32_t *>(m_byInitial.data()); }
    void indexInitials();
    struct SortRecord;
    struct TiedRunScratch;
    // Orders a run of the sort's records whose key prefixes are alike.
    void sortTiedRun(SortRecord *records, size_t count, TiedRunScratch &scratch) const;
    qsizetype firstRowInFoldedOrder(const QByteArray &foldedPrefix) const;
    qsizetype firstRowUnderLocale(const QString &prefix, const QByteArray &foldedPrefix) const;

    // Where the rows whose text begins with one case-folded character lie in m_byInitial.
    struct Initial
    {
        char32_t folded;
        uint32_t begin;
        uint32_t end;
    };

    MappedBuffer m_bytes;   // the names, each followed by a NUL
    MappedBuffer m_offsets; // where each name starts, in the order added, and the arena's end
    MappedBuffer m_rows;    // row -> entry, in the list's order
    // Under a locale, the rows grouped by their folded first character, each group in the list's
    // order: a match lies in its group, which keeps the walk among accented names short.
    MappedBuffer m_byInitial;
    std::vector<Initial> m_initials; // by folded character
    size_t m_used = 0;
    size_t m_count = 0;
    size_t m_sortedCount = 0;
    NameCollation m_collation{"C"};
};
