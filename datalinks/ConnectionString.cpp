#include "ConnectionString.h"

#include "DataLinkFile.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace datalinks {

namespace {

bool isBlank(QChar c) { return c.isSpace(); }

bool hasBlankAtEnds(QStringView text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

ParseResult failure(Syntax syntax, const QString &error, qsizetype position)
{
    ParseResult result;
    result.syntax = syntax;
    result.error = error;
    result.errorPosition = position;
    return result;
}

// Which one occurrence of a repeated keyword counts.
enum class Repeat { FirstWins, LastWins };

// Collects parsed pairs, folding repeated keywords by the syntax's rule.
class Collector
{
public:
    Collector(Syntax syntax, QStringView text) : m_syntax(syntax)
    {
        // One pair per separator at most: sizing the index once keeps long strings linear.
        m_properties.reserve(text.count(u';') + 1);
    }

    void add(const QString &keyword, const QString &value)
    {
        if (m_syntax == Syntax::Odbc) {
            // The driver manager takes the first of DSN, DRIVER and FILEDSN and ignores the others.
            if (isConnectTarget(keyword)) {
                if (m_haveTarget)
                    return;
                m_haveTarget = true;
            }
            if (!m_properties.contains(keyword))
                m_properties.set(keyword, value);
        } else {
            m_properties.set(keyword, value);
        }
    }

    ParseResult result() &&
    {
        ParseResult r;
        r.ok = true;
        r.syntax = m_syntax;
        r.properties = std::move(m_properties);
        return r;
    }

private:
    static bool isConnectTarget(QStringView keyword)
    {
        return keyword.compare(u"DSN", Qt::CaseInsensitive) == 0 || keyword.compare(u"DRIVER", Qt::CaseInsensitive) == 0
            || keyword.compare(u"FILEDSN", Qt::CaseInsensitive) == 0;
    }

    Syntax m_syntax;
    PropertyList m_properties;
    bool m_haveTarget = false;
};

qsizetype skipBlanks(QStringView text, qsizetype pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    return pos;
}

// After a braced or quoted value only blanks may come before the ';' or the end.
qsizetype expectSeparator(QStringView text, qsizetype pos)
{
    pos = skipBlanks(text, pos);
    if (pos < text.size() && text[pos] != u';')
        return -1;
    return pos;
}

} // namespace

PropertyList::PropertyList(std::initializer_list<Property> properties)
{
    for (const Property &p : properties)
        set(p.keyword, p.value);
}

namespace {

// FNV-1a over the case-folded code points, so that keywords equal without case hash alike.
quint32 keywordHash(QStringView keyword)
{
    quint32 hash = 2166136261u;
    const qsizetype n = keyword.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = keyword[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && keyword[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), keyword[++i].unicode());
        hash = (hash ^ QChar::toCaseFolded(c)) * 16777619u;
    }
    return hash;
}

} // namespace

void PropertyList::reserve(qsizetype size)
{
    m_properties.reserve(size);
    if (size * 2 > m_index.size())
        rebuildIndex(size * 2);
}

void PropertyList::rebuildIndex(qsizetype capacity)
{
    qsizetype slotCount = 16;
    while (slotCount < capacity)
        slotCount *= 2;
    m_index = QList<Slot>(slotCount);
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

ParseResult parseOdbc(QStringView text)
{
    Collector collector(Syntax::Odbc, text);
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        pos = skipBlanks(text, pos);
        if (pos == n)
            break;
        if (text[pos] == u';') {
            ++pos;
            continue;
        }
        const qsizetype keywordStart = pos;
        while (pos < n && text[pos] != u'=' && text[pos] != u';') {
            if (text[pos] == u'{' || text[pos] == u'}')
                return failure(Syntax::Odbc, tr("A keyword cannot contain a brace."), pos);
            ++pos;
        }
        if (pos == n || text[pos] != u'=')
            return failure(Syntax::Odbc, tr("A keyword must be followed by '='."), keywordStart);
        const QString keyword = text.sliced(keywordStart, pos - keywordStart).trimmed().toString();
        if (keyword.isEmpty())
            return failure(Syntax::Odbc, tr("A value has no keyword."), keywordStart);
        ++pos; // '='

        QString value;
        if (pos < n && text[pos] == u'{') {
            const qsizetype open = pos++;
            bool closed = false;
            while (pos < n) {
                if (text[pos] == u'}') {
                    if (pos + 1 < n && text[pos + 1] == u'}') {
                        value += u'}';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                // Copy the run up to the next brace in one go.
                const qsizetype runStart = pos;
                while (pos < n && text[pos] != u'}')
                    ++pos;
                value += text.sliced(runStart, pos - runStart);
            }
            if (!closed)
                return failure(Syntax::Odbc, tr("A braced value has no closing '}'."), open);
            const qsizetype next = expectSeparator(text, pos);
            if (next < 0)
                return failure(Syntax::Odbc, tr("Only ';' may follow a braced value."), pos);
            pos = next;
        } else {
            const qsizetype valueStart = pos;
            while (pos < n && text[pos] != u';')
                ++pos;
            value = text.sliced(valueStart, pos - valueStart).toString();
        }
        collector.add(keyword, value);
        if (pos < n)
            ++pos; // ';'
    }
    return std::move(collector).result();
}

ParseResult parseOleDb(QStringView text)
{
    Collector collector(Syntax::OleDb, text);
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        pos = skipBlanks(text, pos);
        if (pos == n)
            break;
        if (text[pos] == u';') {
            ++pos;
            continue;
        }
        const qsizetype keywordStart = pos;
        QString keyword;
        bool sawEquals = false;
        while (pos < n && text[pos] != u';') {
            if (text[pos] == u'=') {
                if (pos + 1 < n && text[pos + 1] == u'=') {
                    keyword += u'=';
                    pos += 2;
                    continue;
                }
                sawEquals = true;
                break;
            }
            keyword += text[pos++];
        }
        if (!sawEquals)
            return failure(Syntax::OleDb, tr("A keyword must be followed by '='."), keywordStart);
        keyword = keyword.trimmed();
        if (keyword.isEmpty())
            return failure(Syntax::OleDb, tr("A value has no keyword."), keywordStart);
        ++pos; // '='

        pos = skipBlanks(text, pos);
        QString value;
        if (pos < n && (text[pos] == u'"' || text[pos] == u'\'')) {
            const QChar quote = text[pos];
            const qsizetype open = pos++;
            bool closed = false;
            while (pos < n) {
                if (text[pos] == quote) {
                    if (pos + 1 < n && text[pos + 1] == quote) {
                        value += quote;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                const qsizetype runStart = pos;
                while (pos < n && text[pos] != quote)
                    ++pos;
                value += text.sliced(runStart, pos - runStart);
            }
            if (!closed)
                return failure(Syntax::OleDb, tr("A quoted value has no closing quote."), open);
            const qsizetype next = expectSeparator(text, pos);
            if (next < 0)
                return failure(Syntax::OleDb, tr("Only ';' may follow a quoted value."), pos);
            pos = next;
        } else {
            const qsizetype valueStart = pos;
            while (pos < n && text[pos] != u';')
                ++pos;
            value = text.sliced(valueStart, pos - valueStart).trimmed().toString();
        }
        collector.add(keyword, value);
        if (pos < n)
            ++pos; // ';'
    }
    return std::move(collector).result();
}

ParseResult parseConnectionString(QStringView text)
{
    // The ODBC reading decides first, so that "Provider=" inside a braced value does not count.
    ParseResult odbc = parseOdbc(text);
    if (odbc.ok && !odbc.properties.contains(u"Provider"))
        return odbc;
    ParseResult oleDb = parseOleDb(text);
    if (oleDb.ok && oleDb.properties.contains(u"Provider"))
        return oleDb;
    if (odbc.ok)
        return oleDb; // a Provider keyword, but broken OLE DB quoting
    if (oleDb.ok)
        return odbc;
    // Neither reading works: report the fault in the syntax the text was meant in.
    static const QRegularExpression provider(QStringLiteral("(^|;)\\s*provider\\s*=(?!=)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return provider.match(text).hasMatch() ? oleDb : odbc;
}

bool isValidKeyword(QStringView keyword, Syntax syntax)
{
    if (keyword.isEmpty() || hasBlankAtEnds(keyword) || keyword.contains(u';'))
        return false;
    if (syntax == Syntax::Odbc)
        return !keyword.contains(u'=') && !keyword.contains(u'{') && !keyword.contains(u'}');
    return true;
}

namespace {

QString braced(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'{';
    for (const QChar c : value) {
        out += c;
        if (c == u'}')
            out += u'}';
    }
    out += u'}';
    return out;
}

bool odbcNeedsBraces(QStringView value)
{
    return value.contains(u';') || value.startsWith(u'{') || hasBlankAtEnds(value);
}

QString odbcValue(QStringView value)
{
    return odbcNeedsBraces(value) ? braced(value) : value.toString();
}

QString oleDbKeyword(QStringView keyword)
{
    QString out = keyword.toString();
    out.replace(QStringLiteral("="), QStringLiteral("=="));
    return out;
}

QString oleDbValue(QStringView value)
{
    const bool needsQuotes = value.contains(u';') || hasBlankAtEnds(value) || value.startsWith(u'"')
                             || value.startsWith(u'\'') || value.startsWith(u'=');
    if (!needsQuotes)
        return value.toString();
    const QChar quote = value.contains(u'"') && !value.contains(u'\'') ? u'\'' : u'"';
    QString out;
    out.reserve(value.size() + 2);
    out += quote;
    for (const QChar c : value) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

// Room for the text and a few quoting characters per pair, so that writing stays one pass.
qsizetype estimatedLength(const PropertyList &properties)
{
    qsizetype length = 0;
    for (const Property &p : properties)
        length += p.keyword.size() + p.value.size() + 4;
    return length;
}

} // namespace

QString writeOdbc(const PropertyList &properties)
{
    QString out;
    out.reserve(estimatedLength(properties));
    for (const Property &p : properties) {
        if (!isValidKeyword(p.keyword, Syntax::Odbc))
            continue;
        if (!out.isEmpty())
            out += u';';
        out += p.keyword;
        out += u'=';
        out += odbcValue(p.value);
    }
    return out;
}

QString writeOleDb(const PropertyList &properties)
{
    QString out;
    out.reserve(estimatedLength(properties));
    for (const Property &p : properties) {
        if (!isValidKeyword(p.keyword, Syntax::OleDb))
            continue;
        if (!out.isEmpty())
            out += u';';
        out += oleDbKeyword(p.keyword);
        out += u'=';
        out += oleDbValue(p.value);
    }
    return out;
}

QString write(const PropertyList &properties, Syntax syntax)
{
    return syntax == Syntax::Odbc ? writeOdbc(properties) : writeOleDb(properties);
}

namespace {

bool isOneOf(QStringView keyword, std::initializer_list<QStringView> names)
{
    for (const QStringView name : names) {
        if (keyword.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The text a driver family receives for one value, or the reason it cannot receive it intact.
struct DriverValue
{
    QString text;
    QString problem;
};

DriverValue postgresValue(QStringView keyword, QStringView value)
{
    // psqlODBC strips braces (and undoubles "}}") only for the password; pqopt loses its braces
    // but keeps "}}" doubled. Every other value arrives exactly as written, braces included.
    const bool password = isOneOf(keyword, {u"Password", u"PWD"});
    const bool pqopt = isOneOf(keyword, {u"pqopt"});
    if (password)
        return {odbcValue(value), {}};
    const bool needsBraces = value.contains(u';') || value.startsWith(u'{');
    if (!needsBraces)
        return {value.toString(), {}};
    if (pqopt && !value.contains(u'}'))
        return {QLatin1Char('{') + value.toString() + QLatin1Char('}'), {}};
    if (pqopt)
        return {{}, tr("psqlODBC cannot receive this value: it needs braces and contains '}'.")};
    return {{}, tr("psqlODBC keeps braces in this value, so a value that contains ';' or starts with '{' "
                   "cannot be sent.")};
}

DriverValue mariaDbValue(QStringView value)
{
    if (hasBlankAtEnds(value))
        return {{}, tr("MariaDB Connector/ODBC trims blanks around values, so this value would lose its "
                       "leading or trailing blanks.")};
    return {odbcValue(value), {}};
}

DriverValue sqliteValue(QStringView value)
{
    if (value.contains(u';'))
        return {{}, tr("The SQLite ODBC driver does not read braces, so a value cannot contain ';'.")};
    return {value.toString(), {}};
}

DriverValue freeTdsValue(QStringView value)
{
    // FreeTDS ends a braced value at the first "};" and does not undouble "}}"; every pair is
    // followed by ';' so that a closing brace at the very end is not taken into the value.
    const bool needsBraces = value.contains(u';') || value.startsWith(u'{');
    if (!needsBraces)
        return {value.toString(), {}};
    if (value.contains(u"};"))
        return {{}, tr("FreeTDS ends a braced value at the first '};', which this value contains.")};
    return {QLatin1Char('{') + value.toString() + QLatin1Char('}'), {}};
}

// Drivers receive C strings, and the connection test's helper UTF-8: a NUL would end the
// string there and half a surrogate pair would turn into U+FFFD, so the driver would get another
// text than the one shown, without a word.
bool reachesDriverIntact(QStringView text)
{
    return !text.contains(QChar(0)) && text.isValidUtf16();
}

} // namespace

DriverWriteResult writeForDriver(const PropertyList &properties, DriverFamily family)
{
    DriverWriteResult result;
    for (const Property &p : properties) {
        if (!isValidKeyword(p.keyword, Syntax::Odbc)) {
            result.warnings.append({p.keyword, tr("This keyword cannot be written in an ODBC connection string.")});
            continue;
        }
        if (!reachesDriverIntact(p.keyword) || !reachesDriverIntact(p.value)) {
            result.warnings.append({p.keyword, tr("A NUL character or a broken UTF-16 sequence cannot be passed to "
                                                  "an ODBC driver.")});
            continue;
        }
        DriverValue v;
        switch (family) {
        case DriverFamily::Generic:
            v = {odbcValue(p.value), {}};
            break;
        case DriverFamily::PostgreSQL:
            v = postgresValue(p.keyword, p.value);
            break;
        case DriverFamily::MariaDB:
            v = mariaDbValue(p.value);
            break;
        case DriverFamily::SQLite:
            v = sqliteValue(p.value);
            break;
        case DriverFamily::FreeTDS:
            v = freeTdsValue(p.value);
            break;
        }
        if (!v.problem.isEmpty()) {
            result.warnings.append({p.keyword, v.problem});
            continue;
        }
        if (!result.text.isEmpty() && family != DriverFamily::FreeTDS)
            result.text += u';';
        result.text += p.keyword;
        result.text += u'=';
        result.text += v.text;
        if (family == DriverFamily::FreeTDS)
            result.text += u';';
    }
    return result;
}

std::optional<QString> dataLinkFileReference(QStringView text)
{
    const ParseResult parsed = parseOleDb(text);
    if (parsed.ok) {
        if (auto path = parsed.properties.find(fileNameKeyword))
            return path;
        return std::nullopt;
    }
    // The editor writes "FILE NAME=" and the path unquoted, so a path with a quote or a ';'
    // does not parse; the whole rest of the text is then the path.
    const QStringView trimmed = text.trimmed();
    if (!trimmed.startsWith(fileNameKeyword, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView rest = trimmed.sliced(fileNameKeyword.size()).trimmed();
    if (!rest.startsWith(u'=') || rest.startsWith(u"=="))
        return std::nullopt;
    return rest.sliced(1).trimmed().toString();
}

ParseResult resolveDataLinkFileReference(QStringView text)
{
    const std::optional<QString> path = dataLinkFileReference(text);
    if (!path)
        return parseConnectionString(text);
    const DataLinkReadResult file = readDataLinkFile(*path);
    if (!file.ok)
        return failure(Syntax::OleDb, file.error, -1);
    ParseResult stored = parseConnectionString(file.initString);
    if (!stored.ok) {
        stored.error = tr("The data-link file \u201c%1\u201d holds a string that cannot be read: %2")
                           .arg(*path, stored.error);
        stored.errorPosition = -1;
        return stored;
    }
    // The other properties of the referring string override the file's.
    const ParseResult referring = parseOleDb(text);
    if (referring.ok) {
        for (const Property &p : referring.properties) {
            if (p.keyword.compare(fileNameKeyword, Qt::CaseInsensitive) != 0)
                stored.properties.set(p.keyword, p.value);
        }
    }
    return stored;
}

} // namespace datalinks
