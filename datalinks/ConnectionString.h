#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The connection-string grammar of the data-link service: ODBC strings, as unixODBC and the
// drivers read them, and OLE DB initialization strings, as data-link files hold them.
namespace datalinks {

enum class Syntax { Odbc, OleDb };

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

// A property left out of a reading or a writing: its value could not reach the driver intact, or
// the driver manager would not use it. The reason describes the problem and never contains the
// value.
struct QuotingWarning
{
    QString keyword;
    QString reason;
    friend bool operator==(const QuotingWarning &, const QuotingWarning &) = default;
};

struct ParseResult
{
    bool ok = false;
    PropertyList properties;
    Syntax syntax = Syntax::Odbc;
    // Why the text was refused; empty when ok. Never quotes a value.
    QString error;
    // The offset (UTF-16 code units) in the text at which the fault was found; -1 when ok.
    qsizetype errorPosition = -1;
    // What the reading dropped because the driver manager would not use it (ODBC syntax only);
    // the properties are what it would use.
    QList<QuotingWarning> warnings;
};

// ODBC syntax: KEY=value pairs separated by ';', a trailing ';' allowed. Blanks around a keyword
// are ignored, an unbraced value is kept exactly as written (it cannot contain ';' nor start with
// '{'), a braced value {...} writes '}' as '}}'. A repeated ordinary keyword: the first counts,
// at its position. DSN, DRIVER and FILEDSN are read as unixODBC's driver manager reads them: DSN
// on one side, DRIVER and FILEDSN on the other, and whichever side comes first is used and the
// other ignored; of a repeated DSN, DRIVER or FILEDSN the last value counts, at the position of
// the first. Both DRIVER and FILEDSN may stand: the string's DRIVER then beats the file's. What
// is ignored or overridden is named in warnings.
ParseResult parseOdbc(QStringView text);
// OLE DB syntax: values may be quoted with " or ' (the enclosing quote doubled inside); '==' in a
// keyword stands for '='. Unquoted keywords and values are trimmed, quoted values kept as they are.
// A repeated keyword: the last value counts, at the position of the first.
ParseResult parseOleDb(QStringView text);
// OLE DB syntax when the text has a Provider keyword, else ODBC syntax.
ParseResult parseConnectionString(QStringView text);

// Whether a keyword can be written in the syntax at all (non-empty, no blanks around it, and no
// character that the syntax reserves: ';', '=', '{', '}' for ODBC; ';' and quotes for OLE DB).
bool isValidKeyword(QStringView keyword, Syntax syntax);

// The properties with the connection keywords that the driver manager would ignore left out:
// DRIVER and FILEDSN when DSN comes before them in the list, DSN when one of them comes first.
// Each one left out is named in warnings.
struct ConnectTarget
{
    PropertyList properties;
    QList<QuotingWarning> warnings;
};
ConnectTarget usedConnectTarget(const PropertyList &properties);

// DSN, DRIVER and FILEDSN moved to the front, everything else in its order.
PropertyList connectionKeywordsFirst(const PropertyList &properties);

// Write the properties so that parsing the text again gives the same list; values are braced or
// quoted only when they need it. Properties whose keyword is not valid for the syntax are left
// out (see isValidKeyword); callers that take keywords from a user check them first. The ODBC
// writer also leaves out what the driver manager would ignore (see usedConnectTarget), so that
// the text never connects elsewhere than the list says.
QString writeOdbc(const PropertyList &properties);
QString writeOleDb(const PropertyList &properties);
QString write(const PropertyList &properties, Syntax syntax);

// The ODBC drivers whose reading of a connection string differs from the driver manager's.
enum class DriverFamily { Generic, PostgreSQL, MariaDB, SQLite, FreeTDS };

struct DriverWriteResult
{
    QString text;
    QList<QuotingWarning> warnings;
};

// Writes an ODBC string that the driver family reads back as the given properties. A value the
// driver cannot receive intact is not written, nor a connection keyword that the driver manager
// would ignore (see usedConnectTarget); each is reported in warnings instead.
DriverWriteResult writeForDriver(const PropertyList &properties, DriverFamily family);

// The keyword of the data-link file form: "File Name=<path>".
inline constexpr QStringView fileNameKeyword = u"File Name";

// The path of a data-link file that the text refers to, when the text is in OLE DB syntax and
// has a File Name keyword (any case); nothing otherwise.
std::optional<QString> dataLinkFileReference(QStringView text);

// Parses the text; when it refers to a data-link file, parses the string stored in that file
// instead, with the text's other properties applied over it. Errors name the file.
ParseResult resolveDataLinkFileReference(QStringView text);

} // namespace datalinks
