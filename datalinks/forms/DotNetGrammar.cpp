/*
 * Turns connection-string text into key/value pairs and provides the quoting and key checks for
 * writing them back. Reading takes two steps: readPairs scans left to right and keeps every pair
 * in order, repeats included, and foldedPairs then settles repeats and removals. The writing
 * helpers mirror the scanner and share its control-character test, so a change to what the scanner
 * accepts has to be matched there.
 */
#include "DotNetGrammar.h"

#include "FormSupport.h"
#include "ValueQuoting.h"

#include <algorithm>

namespace datalinks::formdetail {

namespace {

// Char.IsControl less Char.IsWhiteSpace: what the grammar takes only inside quotes.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control && !c.isSpace();
}

} // namespace

QString dotNetValue(QStringView value)
{
    // A bare empty value would remove the key when read back. A leading '=' would join the
    // separator: key a with value =x would give a==x, where the scanner sees an escaped '=' inside
    // the key.
    const bool needsQuotes = value.isEmpty() || value.contains(u';') || value.contains(u'"') || value.contains(u'\'')
        || value.front().isSpace() || value.back().isSpace() || value.startsWith(u'=')
        || std::any_of(value.begin(), value.end(), isControl);
    if (!needsQuotes)
        return value.toString();
    const QChar quote = value.contains(u'"') && !value.contains(u'\'') ? u'\'' : u'"';
    QString out;
    appendEnclosed(out, value, quote, quote);
    return out;
}

bool isWritableDotNetKey(QStringView key)
{
    return !key.isEmpty() && !key.startsWith(u';') && !key.front().isSpace() && !key.back().isSpace()
        && std::none_of(key.begin(), key.end(), isControl);
}

DotNetPairs readPairs(QStringView text)
{
    DotNetPairs out;
    // The pairs already read are dropped, so a failed read never hands back a partial list.
    const auto fail = [&out](const QString &error, qsizetype at) {
        out.pairs.clear();
        out.error = error;
        out.errorPosition = at;
        return out;
    };
    // Translated only when it is said: every string read passes here.
    const auto controlError = [] { return tr("A control character may stand only inside a quoted value."); };
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (true) {
        while (pos < n && (text[pos] == u';' || text[pos].isSpace()))
            ++pos;
        if (pos == n)
            break;
        const qsizetype start = pos;
        QString key;
        // Only a single '=' ends the key, and doubled ones are taken from the left: a===b gives
        // the key "a=" and the value "b".
        while (true) {
            if (pos == n)
                return fail(tr("A keyword must be followed by '='."), start);
            const QChar c = text[pos];
            if (c == u'=') {
                if (pos + 1 < n && text[pos + 1] == u'=') {
                    key += u'=';
                    pos += 2;
                    continue;
                }
                break;
            }
            if (isControl(c))
                return fail(controlError(), pos);
            key += c;
            ++pos;
        }
        ++pos; // '='
        while (!key.isEmpty() && key.back().isSpace())
            key.chop(1);
        if (key.isEmpty())
            return fail(tr("A value has no keyword."), start);
        while (pos < n && text[pos].isSpace())
            ++pos;
        // The value stays unset unless text or quotes follow, which keeps a= (remove the key)
        // apart from a="" (set it to an empty string).
        DotNetPair pair{key, std::nullopt, start};
        if (pos < n && (text[pos] == u'"' || text[pos] == u'\'')) {
            const QChar quote = text[pos];
            const qsizetype open = pos++;
            QString value;
            while (true) {
                if (pos == n)
                    return fail(tr("A quoted value has no closing quote."), open);
                // Only the opening kind of quote counts here; the other kind is ordinary text.
                if (text[pos] == quote) {
                    if (pos + 1 < n && text[pos + 1] == quote) {
                        value += quote;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                value += text[pos++];
            }
            while (pos < n && text[pos].isSpace())
                ++pos;
            // The ';' itself is left for the skipping loop at the top of the next round.
            if (pos < n && text[pos] != u';')
                return fail(tr("Only ';' may follow a quoted value."), pos);
            pair.value = value;
        } else {
            const qsizetype valueStart = pos;
            // A further '=' needs no doubling here: a=b=c has the value "b=c".
            while (pos < n && text[pos] != u';' && !isControl(text[pos]))
                ++pos;
            if (pos < n && text[pos] != u';')
                return fail(controlError(), pos);
            QStringView value = text.sliced(valueStart, pos - valueStart);
            while (!value.isEmpty() && value.back().isSpace())
                value.chop(1);
            // Quotes elsewhere in a bare value pass: a=b"c is read, a=b" is refused.
            if (value.endsWith(u'"') || value.endsWith(u'\''))
                return fail(tr("A value that is not in quotes cannot end with a quote."), valueStart);
            if (!value.isEmpty())
                pair.value = value.toString();
        }
        out.pairs.append(pair);
    }
    return out;
}

PropertyList foldedPairs(const QList<DotNetPair> &pairs)
{
    PropertyList properties;
    for (const DotNetPair &pair : pairs) {
        // Order matters: a=1;a= leaves no a, while a=;a=1 leaves a with 1.
        if (pair.value)
            properties.set(pair.key, *pair.value);
        else
            properties.remove(pair.key);
    }
    return properties;
}

} // namespace datalinks::formdetail
