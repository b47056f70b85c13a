#include "PropertyList.h"

#include "HugePages.h"

namespace datalinks {

namespace {

// FNV-1a over the case-folded code points, so that keywords equal without case hash alike.
quint32 keywordHash(QStringView keyword)
{
    quint32 hash = 2166136261u;
    const qsizetype n = keyword.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = keyword[i].unicode();
        if (c < 0x80) {
            // ASCII folds to lower case; most keywords are ASCII, and this runs for every pair.
            if (c - u'A' < 26u)
                c += u'a' - u'A';
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < n && keyword[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), keyword[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 16777619u;
    }
    // FNV leaves the low bits, which pick the slot, poorly mixed for keywords that differ only
    // at the end ("Key_1", "Key_2"); a finishing mix keeps the probe runs short.
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    return hash;
}

} // namespace

PropertyList::PropertyList(std::initializer_list<Property> properties)
{
    for (const Property &p : properties)
        set(p.keyword, p.value);
}

void PropertyList::reserve(qsizetype size)
{
    if (m_properties.isEmpty() && size > m_properties.capacity()) {
        m_properties.reserve(size);
        adviseHugePages(m_properties.data(), size * qsizetype(sizeof(Property)));
    }
    m_properties.reserve(size);
    if (size * 2 > m_index.size())
        rebuildIndex(size * 2);
}

void PropertyList::rebuildIndex(qsizetype capacity)
{
    qsizetype slotCount = 16;
    while (slotCount < capacity)
        slotCount *= 2;
    // Lookups land anywhere in the index: huge pages spare a TLB miss on each when it is large.
    QList<Slot> index;
    index.reserve(slotCount);
    adviseHugePages(index.data(), slotCount * qsizetype(sizeof(Slot)));
    index.resize(slotCount);
    m_index = std::move(index);
    const qsizetype mask = slotCount - 1;
    for (qsizetype i = 0; i < m_properties.size(); ++i) {
        const quint32 hash = keywordHash(m_properties.at(i).keyword);
        qsizetype s = hash & mask;
        while (m_index.at(s).position != 0)
            s = (s + 1) & mask;
        m_index[s] = {hash, quint32(i + 1)};
    }
}

// The slot holding the keyword, or the empty slot where it would go.
qsizetype PropertyList::findSlot(QStringView keyword, quint32 hash) const
{
    const qsizetype mask = m_index.size() - 1;
    qsizetype s = hash & mask;
    for (;;) {
        const Slot &slot = m_index.at(s);
        if (slot.position == 0)
            return s;
        if (slot.hash == hash
            && keyword.compare(m_properties.at(slot.position - 1).keyword, Qt::CaseInsensitive) == 0)
            return s;
        s = (s + 1) & mask;
    }
}

void PropertyList::prefetch(QStringView keyword) const
{
    if (!m_index.isEmpty())
        __builtin_prefetch(m_index.constData() + (keywordHash(keyword) & (m_index.size() - 1)));
}

qsizetype PropertyList::indexOf(QStringView keyword) const
{
    if (m_index.isEmpty())
        return -1;
    const qsizetype s = findSlot(keyword, keywordHash(keyword));
    return qsizetype(m_index.at(s).position) - 1;
}

QString PropertyList::value(QStringView keyword) const
{
    const qsizetype i = indexOf(keyword);
    return i < 0 ? QString() : m_properties.at(i).value;
}

std::optional<QString> PropertyList::find(QStringView keyword) const
{
    const qsizetype i = indexOf(keyword);
    if (i < 0)
        return std::nullopt;
    return m_properties.at(i).value;
}

void PropertyList::set(const QString &keyword, const QString &value)
{
    // Keep the index at most half full.
    if ((m_properties.size() + 1) * 2 > m_index.size())
        rebuildIndex((m_properties.size() + 1) * 4);
    const quint32 hash = keywordHash(keyword);
    const qsizetype s = findSlot(keyword, hash);
    if (m_index.at(s).position != 0) {
        m_properties[m_index.at(s).position - 1].value = value;
        return;
    }
    m_properties.append({keyword, value});
    m_index[s] = {hash, quint32(m_properties.size())};
}

bool PropertyList::addIfAbsent(QString &&keyword, QString &&value)
{
    if ((m_properties.size() + 1) * 2 > m_index.size())
        rebuildIndex((m_properties.size() + 1) * 4);
    const quint32 hash = keywordHash(keyword);
    const qsizetype s = findSlot(keyword, hash);
    if (m_index.at(s).position != 0)
        return false;
    m_properties.append({std::move(keyword), std::move(value)});
    m_index[s] = {hash, quint32(m_properties.size())};
    return true;
}

bool PropertyList::remove(QStringView keyword)
{
    const qsizetype i = indexOf(keyword);
    if (i < 0)
        return false;
    m_properties.removeAt(i);
    rebuildIndex(m_index.size());
    return true;
}

bool operator==(const PropertyList &a, const PropertyList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).keyword.compare(b.at(i).keyword, Qt::CaseInsensitive) != 0 || a.at(i).value != b.at(i).value)
            return false;
    }
    return true;
}

} // namespace datalinks
