#include "ConnectionStringReader.h"

#include "ConnectTarget.h"
#include "StringArena.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace datalinks {

namespace {

bool isBlank(QChar c) { return c.isSpace(); }

QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}

ParseResult failure(Syntax syntax, const QString &error, qsizetype position)
{
    ParseResult result;
    result.syntax = syntax;
    result.error = error;
    result.errorPosition = position;
    return result;
}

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
        const ConnectSide side = connectSideOf(keyword);
        if (side == ConnectSide::None) {
            m_properties.addIfAbsent(std::move(keyword), std::move(value));
            return;
        }
        // unixODBC takes the side named first and skips the other side's keywords; within the
        // side a repeated keyword replaces the earlier value.
        if (m_used != ConnectSide::None && m_used != side) {
            warn(keyword, ignoredSideReason(m_used));
            return;
        }
        m_used = side;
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
    ConnectSide m_used = ConnectSide::None;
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

} // namespace datalinks
