#include "ConnectionString.h"

namespace datalinks {

PropertyList::PropertyList(std::initializer_list<Property> properties)
{
    for (const Property &p : properties)
        set(p.keyword, p.value);
}

qsizetype PropertyList::indexOf(QStringView keyword) const
{
    for (qsizetype i = 0; i < m_properties.size(); ++i) {
        if (QStringView(m_properties.at(i).keyword).compare(keyword, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
    const qsizetype i = indexOf(keyword);
    if (i < 0)
        m_properties.append({keyword, value});
    else
        m_properties[i].value = value;
}

bool PropertyList::remove(QStringView keyword)
{
    const qsizetype i = indexOf(keyword);
    if (i < 0)
        return false;
    m_properties.removeAt(i);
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

ParseResult parseOdbc(QStringView) { return {}; }
ParseResult parseOleDb(QStringView) { return {}; }
ParseResult parseConnectionString(QStringView) { return {}; }
bool isValidKeyword(QStringView, Syntax) { return false; }
QString writeOdbc(const PropertyList &) { return {}; }
QString writeOleDb(const PropertyList &) { return {}; }
QString write(const PropertyList &properties, Syntax syntax)
{
    return syntax == Syntax::Odbc ? writeOdbc(properties) : writeOleDb(properties);
}
DriverWriteResult writeForDriver(const PropertyList &, DriverFamily) { return {}; }
std::optional<QString> dataLinkFileReference(QStringView) { return std::nullopt; }
ParseResult resolveDataLinkFileReference(QStringView) { return {}; }

} // namespace datalinks
