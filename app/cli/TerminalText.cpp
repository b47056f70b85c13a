/*
 * Copies text one UTF-16 unit at a time, writing control and reordering characters as visible hex
 * escapes.
 */
#include "TerminalText.h"

namespace cli {

namespace {

bool reordersText(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

QString escaped(char16_t c)
{
    if (c <= 0xFF)
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

} // namespace

QString terminalSafe(QStringView text, LineBreaks lineBreaks)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // A carriage return is escaped even with Keep, since it could overwrite the line shown.
        const bool kept = lineBreaks == LineBreaks::Keep && (c == u'\n' || c == u'\t');
        if (!kept && (isControl(c) || reordersText(c)))
            safe += escaped(c);
        else
            safe += qc;
    }
    return safe;
}

} // namespace cli
