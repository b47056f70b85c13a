#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace datalinks {

struct Property
{
    QString keyword;
    QString value;
    friend bool operator==(const Property &, const Property &) = default;
};

// An ordered set of properties. Keywords ignore case: at most one property per keyword, and a
// lookup finds it whatever case the caller uses. The spelling of the first set() is kept.
class PropertyList
{
public:
    using const_iterator = QList<Property>::const_iterator;

    PropertyList() = default;
    PropertyList(std::initializer_list<Property> properties);

    bool isEmpty() const { return m_properties.isEmpty(); }
    qsizetype size() const { return m_properties.size(); }
    const Property &at(qsizetype index) const { return m_properties.at(index); }
    const_iterator begin() const { return m_properties.cbegin(); }
    const_iterator end() const { return m_properties.cend(); }
    void reserve(qsizetype size);

    bool contains(QStringView keyword) const { return indexOf(keyword) >= 0; }
    // The index of the property, or -1.
    qsizetype indexOf(QStringView keyword) const;
    // The value, or an empty text when the keyword is absent (see contains()).
    QString value(QStringView keyword) const;
    std::optional<QString> find(QStringView keyword) const;
    // Replaces the value in place when the keyword is present, else appends the property.
    void set(const QString &keyword, const QString &value);
    // A hint that the keyword will be looked up soon: its slot is fetched into the cache.
    void prefetch(QStringView keyword) const;
    // Appends the property unless the keyword is present; returns whether it did.
    bool addIfAbsent(QString &&keyword, QString &&value);
    // Returns whether a property was removed.
    bool remove(QStringView keyword);
    const QList<Property> &properties() const { return m_properties; }

    // Same properties, in the same order; keywords compare without case, values exactly.
    friend bool operator==(const PropertyList &a, const PropertyList &b);

private:
    // An open-addressing index over m_properties: the keyword's case-folded hash and the
    // position + 1 (0 = empty). Small slots and stored hashes keep lookups in cache, so that
    // parsing a string of a million pairs costs ten times what a hundred thousand do.
    struct Slot
    {
        quint32 hash = 0;
        quint32 position = 0;
    };
    qsizetype findSlot(QStringView keyword, quint32 hash) const;
    void rebuildIndex(qsizetype capacity);

    QList<Property> m_properties;
    QList<Slot> m_index;
};

} // namespace datalinks
