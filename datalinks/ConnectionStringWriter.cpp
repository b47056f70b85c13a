/*
 * Turns a property list into connection-string text in one pass: each writer reserves room, skips
 * pairs whose keyword the syntax cannot hold, and joins the rest with ';', leaving none at the
 * end.
 */
#include "ConnectionStringWriter.h"

#include "ConnectTarget.h"
#include "HugePages.h"
#include "ValueQuoting.h"

namespace datalinks {

bool isValidKeyword(QStringView keyword, Syntax syntax)
{
    if (keyword.isEmpty() || hasBlankAtEnds(keyword) || keyword.contains(u';'))
        return false;
    if (syntax == Syntax::Odbc)
        return !keyword.contains(u'=') && !keyword.contains(u'{') && !keyword.contains(u'}');
    // '=' is accepted because an OLE DB keyword can carry it doubled, as "==".
    return true;
}

namespace {

// Room for the text and a few quoting characters per pair, so that writing stays one pass.
qsizetype estimatedLength(const PropertyList &properties)
{
    qsizetype length = 0;
    // "DSN" with value "a" counts 3 + 1 + 6 = 10, though "DSN=a" takes five; many doubled
    // characters can still outgrow the estimate.
    for (const Property &p : properties)
        length += p.keyword.size() + p.value.size() + 6;
    return length;
}

void reserveText(QString &out, qsizetype length)
{
    out = roomyString(length);
}

} // namespace

QString writeOdbc(const PropertyList &properties)
{
    const ConnectTarget used = usedConnectTarget(properties);
    QString out;
    reserveText(out, estimatedLength(used.properties));
    for (const Property &p : used.properties) {
        if (!isValidKeyword(p.keyword, Syntax::Odbc))
            continue;
        // Testing the text rather than the index avoids a leading ';' when the first pairs were
        // skipped, so the reserved string has to start empty.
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

} // namespace datalinks
