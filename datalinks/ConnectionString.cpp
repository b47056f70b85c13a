#include "ConnectionString.h"

#include "DataLinkFile.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstring>

#include <sys/mman.h>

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

// The two sides of the driver manager's choice of what to connect to: a data source, or a driver
// (named directly, or by a file DSN).
enum class Target { None, DataSource, Driver };

Target targetOf(QStringView keyword)
{
    // Cheap test first: most keywords are neither, and this runs once per pair.
    if (keyword.size() != 3 && keyword.size() != 6 && keyword.size() != 7)
        return Target::None;
    if (keyword.compare(u"DSN", Qt::CaseInsensitive) == 0)
        return Target::DataSource;
    if (keyword.compare(u"DRIVER", Qt::CaseInsensitive) == 0 || keyword.compare(u"FILEDSN", Qt::CaseInsensitive) == 0)
        return Target::Driver;
    return Target::None;
}

QString ignoredTargetReason(Target used)
{
    return used == Target::DataSource
        ? tr("DSN comes first, so the driver manager connects through the data source and ignores this "
             "keyword; it is left out.")
        : tr("DRIVER or FILEDSN comes first, so the driver manager connects through the driver and ignores "
             "this keyword; it is left out.");
}

// A block of many megabytes is faulted in a huge page at a time rather than 4 KB at a time: the
// faults otherwise cost as much as the parsing. Only the whole huge pages inside it are marked.
void adviseHugePages(void *data, qsizetype bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr quintptr hugePage = 2 * 1024 * 1024;
    if (bytes < qsizetype(hugePage))
        return;
    const quintptr begin = (quintptr(data) + hugePage - 1) & ~(hugePage - 1);
    const quintptr end = (quintptr(data) + quintptr(bytes)) & ~(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// An empty string with room for capacity characters. From a megabyte on, the room begins on a
// huge-page boundary (the string's data may start anywhere in its block) and is faulted in huge
// pages: a few faults instead of hundreds, which on a virtual machine cost more than the text's
// whole parsing. The skipped start of the block is never touched, so it costs no memory.
QString roomyString(qsizetype capacity)
{
    if (capacity <= 0)
        return QString();
    constexpr qsizetype hugePage = 2 * 1024 * 1024;
    constexpr qsizetype hugeChars = hugePage / qsizetype(sizeof(char16_t));
    const bool huge = capacity * qsizetype(sizeof(char16_t)) >= hugePage / 2;
    // Whole huge pages for the room, and one more to move its start to a boundary.
    const qsizetype room = huge ? (capacity + hugeChars - 1) / hugeChars * hugeChars + hugeChars : capacity;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(room);
    if (!header)
        qBadAlloc();
    char16_t *start = data;
    if (huge) {
        start = reinterpret_cast<char16_t *>((quintptr(data) + hugePage - 1) & ~quintptr(hugePage - 1));
        adviseHugePages(start, (data + room - start) * qsizetype(sizeof(char16_t)));
    }
    return QString(QString::DataPointer(header, start, 0));
}

// The keywords and values read from one text, copied into one block that their strings share
// (each holds a reference to it, as copies of one QString do). Parsing then costs one allocation
// instead of two per pair, which is most of its time on long strings. A string is written in
// place only when it is the block's last owner, so strings never write over each other.
class StringArena
{
public:
    // Room for every keyword and value of the text, each with the NUL that every QString ends
    // in: a pair takes at least its keyword, its value, '=' and a separator (but the last) from
    // the text, and gives back its keyword, its value and two NULs.
    explicit StringArena(QStringView text)
    {
        m_block = roomyString(text.size() + 2);
        m_end = m_block.data_ptr().data();
    }

    void start() { m_start = m_end; }
    void append(QStringView part)
    {
        std::memcpy(m_end, part.data(), size_t(part.size()) * sizeof(char16_t));
        m_end += part.size();
    }
    // The string appended since start().
    QString finish()
    {
        const qsizetype size = m_end - m_start;
        *m_end++ = 0;
        QString::DataPointer &block = m_block.data_ptr();
        block.d_ptr()->ref();
        return QString(QString::DataPointer(block.d_ptr(), m_start, size));
    }
    QString copy(QStringView part)
    {
        start();
        append(part);
        return finish();
    }

private:
    QString m_block; // the arena's own reference, given up when parsing ends
    char16_t *m_start = nullptr;
    char16_t *m_end = nullptr;
};

// Collects parsed pairs, folding repeated keywords by the syntax's rule.
class Collector
{
public:
    Collector(Syntax syntax, QStringView text) : m_syntax(syntax), m_arena(text)
    {
        // One pair per separator at most: sizing the index once keeps long strings linear.
        m_properties.reserve(countSeparators(text) + 1);
    }

    StringArena &arena() { return m_arena; }
    // Called with the keyword before its value is read, so that the value's copying overlaps the
    // fetch of the keyword's slot.
    void expect(QStringView keyword) const { m_properties.prefetch(keyword); }

    void add(QString &&keyword, QString &&value)
    {
        if (m_syntax == Syntax::OleDb) {
            m_properties.set(keyword, value);
            return;
        }
        const Target target = targetOf(keyword);
        if (target == Target::None) {
            m_properties.addIfAbsent(std::move(keyword), std::move(value));
            return;
        }
        // unixODBC takes the side named first and skips the other side's keywords; within the
        // side a repeated keyword replaces the earlier value.
        if (m_used != Target::None && m_used != target) {
            warn(keyword, ignoredTargetReason(m_used));
            return;
        }
        m_used = target;
        const qsizetype index = m_properties.indexOf(keyword);
        if (index >= 0 && m_properties.at(index).value != value)
            warn(keyword, tr("This keyword is given more than once with different values; the driver manager uses "
                             "the last one, and the others are left out."));
        m_properties.set(keyword, value);
    }

    ParseResult result() &&
    {
        ParseResult r;
        r.ok = true;
        r.syntax = m_syntax;
        r.properties = std::move(m_properties);
        r.warnings = std::move(m_warnings);
        return r;
    }

private:
    void warn(const QString &keyword, const QString &reason)
    {
        for (const QuotingWarning &w : std::as_const(m_warnings)) {
            if (w.keyword.compare(keyword, Qt::CaseInsensitive) == 0 && w.reason == reason)
                return;
        }
        m_warnings.append({keyword, reason});
    }

    // indexOf scans many characters a step, where count() takes them one by one.
    static qsizetype countSeparators(QStringView text)
    {
        qsizetype count = 0;
        for (qsizetype at = text.indexOf(u';'); at >= 0; at = text.indexOf(u';', at + 1))
            ++count;
        return count;
    }

    Syntax m_syntax;
    StringArena m_arena;
    PropertyList m_properties;
    QList<QuotingWarning> m_warnings;
    Target m_used = Target::None;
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

namespace {

// The position of c at or after from, or the end of the text. indexOf scans many characters per
// step, which is most of the speed on long values.
qsizetype findOrEnd(QStringView text, qsizetype from, QChar c)
{
    const qsizetype at = text.indexOf(c, from);
    return at < 0 ? text.size() : at;
}

// A value between quote characters (the brace or the quote) in which a doubled closing character
// stands for itself. pos is just past the opening character; on return it is just past the
// closing one. Returns false when the value is not closed.
bool readEnclosed(QStringView text, qsizetype &pos, QChar close, StringArena &arena, QString &value)
{
    const qsizetype n = text.size();
    arena.start();
    for (;;) {
        const qsizetype at = text.indexOf(close, pos);
        if (at < 0)
            return false;
        if (at + 1 < n && text[at + 1] == close) {
            // The run and one of the doubled characters; go on after both.
            arena.append(text.sliced(pos, at + 1 - pos));
            pos = at + 2;
            continue;
        }
        arena.append(text.sliced(pos, at - pos));
        value = arena.finish();
        pos = at + 1;
        return true;
    }
}

} // namespace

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
        while (pos < n) {
            const char16_t c = text[pos].unicode();
            if (c == u'=' || c == u';')
                break;
            if (c == u'{' || c == u'}')
                return failure(Syntax::Odbc, tr("A keyword cannot contain a brace."), pos);
            ++pos;
        }
        if (pos == n || text[pos] != u'=')
            return failure(Syntax::Odbc, tr("A keyword must be followed by '='."), keywordStart);
        QString keyword = collector.arena().copy(text.sliced(keywordStart, pos - keywordStart).trimmed());
        if (keyword.isEmpty())
            return failure(Syntax::Odbc, tr("A value has no keyword."), keywordStart);
        collector.expect(keyword);
        ++pos; // '='

        QString value;
        if (pos < n && text[pos] == u'{') {
            const qsizetype open = pos++;
            if (!readEnclosed(text, pos, u'}', collector.arena(), value))
                return failure(Syntax::Odbc, tr("A braced value has no closing '}'."), open);
            const qsizetype next = expectSeparator(text, pos);
            if (next < 0)
                return failure(Syntax::Odbc, tr("Only ';' may follow a braced value."), pos);
            pos = next;
        } else {
            const qsizetype valueStart = pos;
            pos = findOrEnd(text, pos, u';');
            value = collector.arena().copy(text.sliced(valueStart, pos - valueStart));
        }
        collector.add(std::move(keyword), std::move(value));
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
        bool sawEquals = false;
        bool escaped = false;
        while (pos < n) {
            const char16_t c = text[pos].unicode();
            if (c == u';')
                break;
            if (c == u'=') {
                if (pos + 1 < n && text[pos + 1] == u'=') {
                    escaped = true;
                    pos += 2;
                    continue;
                }
                sawEquals = true;
                break;
            }
            ++pos;
        }
        if (!sawEquals)
            return failure(Syntax::OleDb, tr("A keyword must be followed by '='."), keywordStart);
        QStringView written = text.sliced(keywordStart, pos - keywordStart);
        QString keyword;
        if (!escaped) {
            keyword = collector.arena().copy(written.trimmed());
        } else {
            // Blanks around the keyword go after "==" is read, as an escaped '=' is no blank.
            QString unescaped = written.toString();
            unescaped.replace(QStringLiteral("=="), QStringLiteral("="));
            keyword = collector.arena().copy(QStringView(unescaped).trimmed());
        }
        if (keyword.isEmpty())
            return failure(Syntax::OleDb, tr("A value has no keyword."), keywordStart);
        collector.expect(keyword);
        ++pos; // '='

        pos = skipBlanks(text, pos);
        QString value;
        if (pos < n && (text[pos] == u'"' || text[pos] == u'\'')) {
            const QChar quote = text[pos];
            const qsizetype open = pos++;
            if (!readEnclosed(text, pos, quote, collector.arena(), value))
                return failure(Syntax::OleDb, tr("A quoted value has no closing quote."), open);
            const qsizetype next = expectSeparator(text, pos);
            if (next < 0)
                return failure(Syntax::OleDb, tr("Only ';' may follow a quoted value."), pos);
            pos = next;
        } else {
            const qsizetype valueStart = pos;
            pos = findOrEnd(text, pos, u';');
            value = collector.arena().copy(text.sliced(valueStart, pos - valueStart).trimmed());
        }
        collector.add(std::move(keyword), std::move(value));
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

// Appends value enclosed in open and close, with every close inside doubled.
void appendEnclosed(QString &out, QStringView value, QChar open, QChar close)
{
    out += open;
    qsizetype runStart = 0;
    for (;;) {
        const qsizetype at = value.indexOf(close, runStart);
        if (at < 0)
            break;
        out += value.sliced(runStart, at + 1 - runStart);
        out += close;
        runStart = at + 1;
    }
    out += value.sliced(runStart);
    out += close;
}

bool odbcNeedsBraces(QStringView value)
{
    return value.contains(u';') || value.startsWith(u'{') || hasBlankAtEnds(value);
}

void appendOdbcValue(QString &out, QStringView value)
{
    if (odbcNeedsBraces(value))
        appendEnclosed(out, value, u'{', u'}');
    else
        out += value;
}

QString odbcValue(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    appendOdbcValue(out, value);
    return out;
}

void appendOleDbKeyword(QString &out, QStringView keyword)
{
    if (!keyword.contains(u'=')) {
        out += keyword;
        return;
    }
    for (const QChar c : keyword) {
        out += c;
        if (c == u'=')
            out += c;
    }
}

void appendOleDbValue(QString &out, QStringView value)
{
    const bool needsQuotes = value.contains(u';') || hasBlankAtEnds(value) || value.startsWith(u'"')
                             || value.startsWith(u'\'') || value.startsWith(u'=');
    if (!needsQuotes) {
        out += value;
        return;
    }
    const QChar quote = value.contains(u'"') && !value.contains(u'\'') ? u'\'' : u'"';
    appendEnclosed(out, value, quote, quote);
}

// Room for the text and a few quoting characters per pair, so that writing stays one pass.
qsizetype estimatedLength(const PropertyList &properties)
{
    qsizetype length = 0;
    for (const Property &p : properties)
        length += p.keyword.size() + p.value.size() + 6;
    return length;
}

void reserveText(QString &out, qsizetype length)
{
    out = roomyString(length);
}

} // namespace

ConnectTarget usedConnectTarget(const PropertyList &properties)
{
    ConnectTarget result;
    Target used = Target::None;
    bool conflict = false;
    for (const Property &p : properties) {
        const Target target = targetOf(p.keyword);
        if (target == Target::None)
            continue;
        if (used == Target::None)
            used = target;
        else if (target != used)
            conflict = true;
    }
    if (!conflict) {
        result.properties = properties;
        return result;
    }
    result.properties.reserve(properties.size());
    for (const Property &p : properties) {
        const Target target = targetOf(p.keyword);
        if (target != Target::None && target != used)
            result.warnings.append({p.keyword, ignoredTargetReason(used)});
        else
            result.properties.set(p.keyword, p.value);
    }
    return result;
}

PropertyList connectionKeywordsFirst(const PropertyList &properties)
{
    PropertyList result;
    for (QStringView keyword : {u"DSN", u"DRIVER", u"FILEDSN"}) {
        const qsizetype index = properties.indexOf(keyword);
        if (index >= 0)
            result.set(properties.at(index).keyword, properties.at(index).value);
    }
    for (const Property &p : properties)
        result.set(p.keyword, p.value);
    return result;
}

QString writeOdbc(const PropertyList &properties)
{
    const ConnectTarget used = usedConnectTarget(properties);
    QString out;
    reserveText(out, estimatedLength(used.properties));
    for (const Property &p : used.properties) {
        if (!isValidKeyword(p.keyword, Syntax::Odbc))
            continue;
        if (!out.isEmpty())
            out += u';';
        out += p.keyword;
        out += u'=';
        appendOdbcValue(out, p.value);
    }
    return out;
}

QString writeOleDb(const PropertyList &properties)
{
    QString out;
    reserveText(out, estimatedLength(properties));
    for (const Property &p : properties) {
        if (!isValidKeyword(p.keyword, Syntax::OleDb))
            continue;
        if (!out.isEmpty())
            out += u';';
        appendOleDbKeyword(out, p.keyword);
        out += u'=';
        appendOleDbValue(out, p.value);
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
    const ConnectTarget used = usedConnectTarget(properties);
    DriverWriteResult result;
    result.warnings = used.warnings;
    for (const Property &p : used.properties) {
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
