#include "SortedNames.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
constexpr size_t prefixSize = 16;
} // namespace

// What the sort moves: the first bytes of a primary key, which one memcmp compares, and the
// entry they belong to. Only entries whose prefixes tie look further.
struct SortedNames::SortRecord
{
    unsigned char prefix[prefixSize];
    uint32_t entry;
};

namespace {
// The primary keys of one run of tied prefixes, beyond the prefix they share, one after another,
// found by their place in the run. One arena serves every run of a sort, so it grows to the
// largest run and no further, and a run of two costs no allocation.
class RunKeys
{
public:
    void clear()
    {
        m_bytes.clear();
        m_starts.assign(1, 0);
    }
    void append(std::string_view key)
    {
        m_bytes.append(key.substr(std::min(key.size(), prefixSize)));
        m_starts.push_back(uint32_t(m_bytes.size()));
    }
    std::string_view key(uint32_t index) const
    {
        return std::string_view(m_bytes).substr(m_starts[index], m_starts[index + 1] - m_starts[index]);
    }

private:
    std::string m_bytes;
    std::vector<uint32_t> m_starts;
};
} // namespace

// What the sorts of tied runs reuse, one run after another.
struct SortedNames::TiedRunScratch
{
    RunKeys keys;
    std::string key;
    std::vector<uint32_t> order;
    std::vector<uint32_t> entries;
};

SortedNames SortedNames::copyOfNames() const
{
    SortedNames copy;
    copy.m_bytes.reserve(m_used);
    copy.m_offsets.reserve((m_count + 1) * sizeof(uint32_t));
    if (m_used)
        memcpy(copy.m_bytes.data(), m_bytes.data(), m_used);
    if (m_count)
        memcpy(copy.m_offsets.data(), m_offsets.data(), (m_count + 1) * sizeof(uint32_t));
    copy.m_used = m_used;
    copy.m_count = m_count;
    return copy;
}

void SortedNames::clear()
{
    *this = SortedNames();
}

void SortedNames::append(std::string_view name)
{
    if (m_used + name.size() + 1 > std::numeric_limits<uint32_t>::max())
        throw std::length_error("data-link names exceed the list's capacity");
    m_bytes.reserve(m_used + name.size() + 1);
    m_offsets.reserve((m_count + 2) * sizeof(uint32_t));
    auto *starts = reinterpret_cast<uint32_t *>(m_offsets.data());
    starts[m_count] = uint32_t(m_used);
    memcpy(m_bytes.data() + m_used, name.data(), name.size());
    m_bytes.data()[m_used + name.size()] = '\0';
    m_used += name.size() + 1;
    ++m_count;
    starts[m_count] = uint32_t(m_used);
    m_sortedCount = 0;
}

std::string_view SortedNames::name(size_t entry) const
{
    const uint32_t start = offsets()[entry];
    return {m_bytes.data() + start, offsets()[entry + 1] - start - 1};
}

void SortedNames::sort(NameCollation collation)
{
    m_collation = std::move(collation);
    m_rows.reserve(std::max<size_t>(m_count, 1) * sizeof(uint32_t));
    {
        // Sized once from the count, and given back to the system as soon as the rows are known.
        MappedBuffer buffer;
        buffer.reserve(std::max<size_t>(m_count, 1) * sizeof(SortRecord));
        auto *records = reinterpret_cast<SortRecord *>(buffer.data());
        std::string key;
        for (size_t i = 0; i < m_count; ++i) {
            const std::string_view n = name(i);
            m_collation.primaryKey(n.data(), n.size(), key);
            memset(records[i].prefix, 0, prefixSize);
            memcpy(records[i].prefix, key.data(), std::min(prefixSize, key.size()));
            records[i].entry = uint32_t(i);
        }
        std::sort(records, records + m_count,
                  [](const SortRecord &a, const SortRecord &b) { return memcmp(a.prefix, b.prefix, prefixSize) < 0; });
        TiedRunScratch scratch;
        for (size_t begin = 0; begin < m_count;) {
            size_t end = begin + 1;
            while (end < m_count && memcmp(records[end].prefix, records[begin].prefix, prefixSize) == 0)
                ++end;
            if (end - begin > 1)
                sortTiedRun(records + begin, end - begin, scratch);
            begin = end;
        }
        auto *rows = reinterpret_cast<uint32_t *>(m_rows.data());
        for (size_t i = 0; i < m_count; ++i)
            rows[i] = records[i].entry;
    }
    m_sortedCount = m_count;
    indexInitials();
}

// Records whose key prefixes tie are ordered by the rest of their keys, made again for this run
// alone: the keys of all the names at once would be the largest block of the whole sort, about
// the names' own size, where a run holds the keys of a few of them.
void SortedNames::sortTiedRun(SortRecord *records, size_t count, TiedRunScratch &scratch) const
{
    scratch.keys.clear();
    for (size_t i = 0; i < count; ++i) {
        const std::string_view n = name(records[i].entry);
        m_collation.primaryKey(n.data(), n.size(), scratch.key);
        scratch.keys.append(scratch.key);
    }
    scratch.order.resize(count);
    for (size_t i = 0; i < count; ++i)
        scratch.order[i] = uint32_t(i);
    const RunKeys &keys = scratch.keys;
    std::sort(scratch.order.begin(), scratch.order.end(), [this, &keys, records](uint32_t a, uint32_t b) {
        if (const int byKey = keys.key(a).compare(keys.key(b)))
            return byKey < 0;
        const std::string_view x = name(records[a].entry), y = name(records[b].entry);
        return m_collation.tieBreak(x.data(), x.size(), y.data(), y.size()) < 0;
    });
    scratch.entries.resize(count);
    for (size_t i = 0; i < count; ++i)
        scratch.entries[i] = records[scratch.order[i]].entry;
    for (size_t i = 0; i < count; ++i)
        records[i].entry = scratch.entries[i];
}

qsizetype SortedNames::firstRowStartingWith(const QString &prefix) const
{
    if (!isSorted())
        return -1;
    const QByteArray foldedPrefix = NameCollation::folded(prefix);
    if (m_collation.isFoldedCodePointOrder())
        return firstRowInFoldedOrder(foldedPrefix);
    return firstRowUnderLocale(prefix, foldedPrefix);
}

qsizetype SortedNames::firstRowInFoldedOrder(const QByteArray &foldedPrefix) const
{
    // The rows are in folded order, so the matches follow one another from the first.
    const uint32_t *rows = rowEntries();
    const uint32_t *first = std::lower_bound(rows, rows + m_count, foldedPrefix, [this](uint32_t entry, const QByteArray &wanted) {
        const std::string_view n = name(entry);
        return m_collation.keyLess(n.data(), n.size(), wanted);
    });
    if (first == rows + m_count)
        return -1;
    const std::string_view n = name(*first);
    return NameCollation::beginsWithFolded(n.data(), n.size(), foldedPrefix) ? first - rows : -1;
}

qsizetype SortedNames::firstRowUnderLocale(const QString &prefix, const QByteArray &foldedPrefix) const
{
    if (prefix.isEmpty())
        return m_count ? 0 : -1;
    const char32_t initial = NameCollation::foldedInitial(prefix);
    const auto group = std::lower_bound(m_initials.cbegin(), m_initials.cend(), initial,
                                        [](const Initial &i, char32_t wanted) { return i.folded < wanted; });
    if (group == m_initials.cend() || group->folded != initial)
        return -1;
    // Within the group every match shares the prefix's base letters (its key's first level),
    // but rows whose later letters carry other accents come between the matches.
    const QByteArray key = m_collation.searchKey(prefix);
    const uint32_t *rows = rowEntries();
    const uint32_t *begin = rowsByInitial() + group->begin, *end = rowsByInitial() + group->end;
    const uint32_t *first = std::lower_bound(begin, end, key, [this, rows](uint32_t row, const QByteArray &wanted) {
        const std::string_view n = name(rows[row]);
        return m_collation.keyLess(n.data(), n.size(), wanted);
    });
    for (const uint32_t *row = first; row != end; ++row) {
        const std::string_view n = name(rows[*row]);
        if (NameCollation::beginsWithFolded(n.data(), n.size(), foldedPrefix))
            return *row;
        // A text of characters the collation ignores (such as "-") has an empty key, which every
        // row of its group begins with.
        if (!key.isEmpty() && !m_collation.keyStartsWith(n.data(), n.size(), key))
            break;
    }
    return -1;
}

void SortedNames::indexInitials()
{
    m_initials.clear();
    m_byInitial = MappedBuffer();
    if (m_collation.isFoldedCodePointOrder() || m_count == 0)
        return;
    // A counting sort by folded first character, which keeps each group in the list's order.
    MappedBuffer initialsBuffer;
    initialsBuffer.reserve(m_count * sizeof(char32_t));
    auto *initials = reinterpret_cast<char32_t *>(initialsBuffer.data());
    const uint32_t *rows = rowEntries();
    for (size_t row = 0; row < m_count; ++row) {
        const std::string_view n = name(rows[row]);
        initials[row] = NameCollation::foldedInitial(n.data(), n.size());
    }
    std::vector<char32_t> distinct(initials, initials + m_count);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<uint32_t> counts(distinct.size(), 0);
    auto groupOf = [&distinct](char32_t c) { return size_t(std::lower_bound(distinct.begin(), distinct.end(), c) - distinct.begin()); };
    for (size_t row = 0; row < m_count; ++row)
        ++counts[groupOf(initials[row])];
    uint32_t start = 0;
    for (size_t g = 0; g < distinct.size(); ++g) {
        m_initials.push_back({distinct[g], start, start + counts[g]});
        start += counts[g];
    }
    m_byInitial.reserve(m_count * sizeof(uint32_t));
    auto *byInitial = reinterpret_cast<uint32_t *>(m_byInitial.data());
    std::vector<uint32_t> next(distinct.size());
    for (size_t g = 0; g < distinct.size(); ++g)
        next[g] = m_initials[g].begin;
    for (size_t row = 0; row < m_count; ++row)
        byInitial[next[groupOf(initials[row])]++] = uint32_t(row);
}
