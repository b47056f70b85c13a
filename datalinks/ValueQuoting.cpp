/*
 * Writes keywords and values so that a connection-string reader gets them back unchanged. Each
 * value writer first decides whether the bare value would be misread; if so, both hand it to one
 * routine that encloses it and doubles the closing character. The append functions add to the end
 * of the caller's string and keep what it holds.
 */
#include "ValueQuoting.h"

namespace datalinks {

namespace {

bool odbcNeedsBraces(QStringView value)
{
    return value.contains(u';') || value.startsWith(u'{') || hasBlankAtEnds(value);
}

} // namespace

bool hasBlankAtEnds(QStringView text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

void appendEnclosed(QString &out, QStringView value, QChar open, QChar close)
{
    out += open;
    qsizetype runStart = 0;
    for (;;) {
        // Each run is copied up to and including the closing character, which is then added once
        // more: a}b in braces becomes {a}}b}.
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
    // A value with both kinds of quote gets double ones, and its own double quotes are then
    // doubled.
    const QChar quote = value.contains(u'"') && !value.contains(u'\'') ? u'\'' : u'"';
    appendEnclosed(out, value, quote, quote);
}

} // namespace datalinks
