/*
 * Cuts the text into classified pieces once, in layoutOf, and builds both reading and editing on
 * that one layout, so the editor finds a section exactly where the reader sees it. Pieces hold
 * offsets, not text: they are good only for the view they were made from, and names and values are
 * copied out when needed. An edit checks the name and entries first, then locates the section,
 * then copies the bytes around it and puts the new key lines in between. Nothing is kept between
 * calls.
 */
#include "OdbcIni.h"

#include <QCoreApplication>

#include <algorithm>

namespace datalinks {

namespace {

// lupdate files the texts of free functions under the namespace.
QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}

// The bytes the reader's isspace() takes for blanks, in the C locale it runs in.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isCommentMark(char c)
{
    return c == '#' || c == ';';
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// [start, end) of text without its outer blanks.
std::pair<qsizetype, qsizetype> trimmed(QByteArrayView text, qsizetype start, qsizetype end)
{
    // A range of blanks alone collapses to an empty one at its end, which callers test as start ==
    // end.
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return {start, end};
}

// Only Header and Property pieces get name offsets, and only Property pieces get value offsets;
// elsewhere they stay 0.
enum class LineKind { Blank, Comment, Header, Property };

// One line as the reader takes it: at most odbcIniLineLimit bytes, up to and with a line feed.
struct Piece
{
    qsizetype start = 0;
    qsizetype end = 0; // the line feed included, when there is one
    int line = 0;      // the file's line it stands in, from 1
    bool continuation = false; // it begins inside a line that was too long for one piece
    LineKind kind = LineKind::Blank;
    // Header: the name; Property: the key; both without outer blanks.
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    // Property: the value.
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
};

// When readable is false, badLine is the line that stopped the cutting, and pieces lacks that line
// and all after it.
struct Layout
{
    bool readable = true;
    int badLine = 0;
    QList<Piece> pieces;
};

// Without a "]" the name runs to the end, and trimming takes off the line feed. What follows the
// "]" is ignored: "[ Sales ] x" has its "]" at 8, so the name is bytes 2 to 7, "Sales".
void readHeader(QByteArrayView text, qsizetype bracket, qsizetype end, Piece &piece)
{
    qsizetype close = bracket + 1;
    while (close < end && text[close] != ']')
        ++close;
    std::tie(piece.nameStart, piece.nameEnd) = trimmed(text, bracket + 1, close);
    piece.kind = LineKind::Header;
}

// Only the first "=" splits: "DSN = a=b" gives the key "DSN" and the value "a=b". A line without
// "=" is all key, with an empty value. indexOf counts from start, hence the addition for keyEnd.
void readProperty(QByteArrayView text, qsizetype start, qsizetype end, Piece &piece)
{
    const qsizetype equals = text.sliced(start, end - start).indexOf('=');
    const qsizetype keyEnd = equals < 0 ? end : start + equals;
    std::tie(piece.nameStart, piece.nameEnd) = trimmed(text, start, keyEnd);
    std::tie(piece.valueStart, piece.valueEnd) = equals < 0 ? std::pair{end, end} : trimmed(text, keyEnd + 1, end);
    piece.kind = LineKind::Property;
}

// The file cut and classified as unixODBC's reader does (see the header).
Layout layoutOf(QByteArrayView text)
{
    Layout layout;
    bool inSections = false;
    int line = 1;
    qsizetype start = 0;
    while (start < text.size()) {
        Piece piece;
        piece.start = start;
        piece.line = line;
        // A piece before this one that does not end in a line feed was cut at the limit, so this
        // one carries on the same line.
        piece.continuation = start > 0 && text[start - 1] != '\n';
        // The line feed is looked for within the limit. A line of exactly 999 bytes therefore
        // fills one piece, and its line feed becomes a second, blank piece.
        const qsizetype limit = std::min(text.size(), start + odbcIniLineLimit);
        const qsizetype feed = text.sliced(start, limit - start).indexOf('\n');
        piece.end = feed < 0 ? limit : start + feed + 1;
        // Only a line feed moves the count on, so all pieces of an overlong line report the same
        // line number.
        if (feed >= 0)
            ++line;
        start = piece.end;
        // The reader holds a piece as a C string: a NUL byte ends what it sees of it.
        const qsizetype nul = text.sliced(piece.start, piece.end - piece.start).indexOf('\0');
        // seenEnd bounds only the classification. piece.end still takes in the bytes after a NUL,
        // so the pieces cover the text without gaps.
        const qsizetype seenEnd = nul < 0 ? piece.end : piece.start + nul;
        // Until the first header, "[" must be the very first byte of a piece: " [a]" makes the
        // file unreadable, while later on it would start a section. The tail of a comment longer
        // than 999 bytes is judged on its own here too, and can stop the reading.
        if (!inSections) {
            if (seenEnd > piece.start && text[piece.start] == '[') {
                readHeader(text, piece.start, seenEnd, piece);
                inSections = true;
            } else {
                const auto [first, last] = trimmed(text, piece.start, seenEnd);
                if (first < last && !isCommentMark(text[first])) {
                    layout.readable = false;
                    layout.badLine = piece.line;
                    return layout;
                }
                piece.kind = first < last ? LineKind::Comment : LineKind::Blank;
            }
        } else {
            qsizetype first = piece.start;
            while (first < seenEnd && isBlank(text[first]))
                ++first;
            // This test must come first: at the end of the text, text[first] would lie outside it.
            // A piece that starts with a NUL also ends up here.
            if (first == seenEnd)
                piece.kind = LineKind::Blank;
            else if (text[first] == '[')
                readHeader(text, first, seenEnd, piece);
            else if (isCommentMark(text[first]))
                piece.kind = LineKind::Comment;
            else
                readProperty(text, first, seenEnd, piece);
        }
        layout.pieces.append(piece);
    }
    return layout;
}

// Copies the bytes, so the result may outlive the text.
QByteArray nameOf(QByteArrayView text, const Piece &piece)
{
    return text.sliced(piece.nameStart, piece.nameEnd - piece.nameStart).toByteArray();
}

QByteArray valueOf(QByteArrayView text, const Piece &piece)
{
    return text.sliced(piece.valueStart, piece.valueEnd - piece.valueStart).toByteArray();
}

// A line of the file: its first piece, and the pieces that continue it.
struct Line
{
    qsizetype start = 0;
    qsizetype end = 0;
    LineKind kind = LineKind::Blank;
};

QByteArray lineEndOf(QByteArrayView text)
{
    const qsizetype feed = text.indexOf('\n');
    // feed > 0 covers both a text without a line feed (-1) and one that begins with it (0), where
    // there is no byte before it to look at; both get a plain LF.
    return feed > 0 && text[feed - 1] == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

QString nameProblem(QByteArrayView name, QByteArrayView lineEnd)
{
    // Each of these would make readHeader return another name: outer blanks are trimmed, a "]"
    // ends the name early, and a line break or NUL cuts the line.
    const bool unwritable = name.isEmpty() || isBlank(name.front()) || isBlank(name.back())
                            || std::any_of(name.begin(), name.end(), [](char c) { return c == ']' || c == '\n' || c == '\r' || c == '\0'; });
    if (unwritable)
        return tr("\u201c%1\u201d cannot be written as the name of a section of odbc.ini.").arg(QString::fromUtf8(name));
    // The 2 is for the brackets, so a name may have 997 bytes, or 996 when lines end in CRLF.
    if (name.size() + 2 + (lineEnd.contains('\r') ? 1 : 0) > odbcIniLineLimit)
        return tr("The name \u201c%1\u201d is too long for a section of odbc.ini.").arg(QString::fromUtf8(name));
    return {};
}

QString entriesProblem(const QList<OdbcIniEntry> &entries, QByteArrayView lineEnd)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (const QString problem = odbcIniEntryProblem(entries.at(i), lineEnd); !problem.isEmpty())
            return problem;
        // Comparing with the earlier entries only is enough to meet each pair once. Case is
        // ignored, so UID and uid clash.
        for (qsizetype j = 0; j < i; ++j) {
            if (sameOdbcIniName(entries.at(j).key, entries.at(i).key))
                return tr("The key %1 is given twice; unixODBC would read only the first.")
                    .arg(QString::fromUtf8(entries.at(i).key));
        }
    }
    return {};
}

// Writes the entries as they are, without escaping, so they must have passed entriesProblem first.
// No entries give an empty text.
QByteArray sectionLines(const QList<OdbcIniEntry> &entries, QByteArrayView lineEnd)
{
    QByteArray lines;
    for (const OdbcIniEntry &entry : entries)
        lines += entry.key + '=' + entry.value + lineEnd.toByteArray();
    return lines;
}

// An empty text counts as ended, so that a new file does not begin with a line break.
bool endsLine(QByteArrayView text)
{
    return text.isEmpty() || text.back() == '\n';
}

QByteArray appended(QByteArrayView text, QByteArrayView name, const QList<OdbcIniEntry> &entries,
                    QByteArrayView lineEnd)
{
    QByteArray out = text.toByteArray();
    if (!endsLine(out))
        out += lineEnd;
    // A blank line between the last section and the new one, as unixODBC's own tools leave.
    const qsizetype lastLineStart = out.lastIndexOf('\n', out.size() - 2) + 1;
    // The text ends in a line feed here, so the search from size - 2 skips that one and finds the
    // one before. In "a\nb\n" it finds index 1, and the last line starts at 2. If that line is
    // already blank, or the text is empty, no separator is added.
    const auto [first, last] = trimmed(out, lastLineStart, out.size());
    if (first < last)
        out += lineEnd;
    out += '[' + name.toByteArray() + ']' + lineEnd.toByteArray();
    return out + sectionLines(entries, lineEnd);
}

QString overlongLineProblem(int line)
{
    return tr("Line %1 is longer than unixODBC reads in one piece (%2 bytes), next to or inside the section to "
              "replace, so it cannot be replaced exactly. Shorten that line by hand first.")
        .arg(line)
        .arg(odbcIniLineLimit);
}

} // namespace

bool sameOdbcIniName(QByteArrayView a, QByteArrayView b)
{
    // The sizes must be compared first, because std::equal reads as many bytes of b as a has.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

QByteArray odbcIniNameKey(QByteArrayView name)
{
    // The bytes may start uninitialized because transform writes every one of them.
    QByteArray key(name.size(), Qt::Uninitialized);
    std::transform(name.begin(), name.end(), key.begin(), asciiLower);
    return key;
}

OdbcIniContents readOdbcIni(QByteArrayView text)
{
    const Layout layout = layoutOf(text);
    OdbcIniContents contents;
    contents.readable = layout.readable;
    contents.badLine = layout.badLine;
    if (!layout.readable)
        return contents;
    // The tail of an overlong line becomes an entry of its own, as continuation is not looked at
    // here. layoutOf lets no property stand before the first header; the isEmpty test guards
    // last() all the same.
    for (const Piece &piece : layout.pieces) {
        if (piece.kind == LineKind::Header)
            contents.sections.append({nameOf(text, piece), {}});
        else if (piece.kind == LineKind::Property && !contents.sections.isEmpty())
            contents.sections.last().entries.append({nameOf(text, piece), valueOf(text, piece)});
    }
    return contents;
}

// The pointer leads into contents, so it holds only as long as contents lives and its sections are
// not changed.
const OdbcIniSection *findOdbcIniSection(const OdbcIniContents &contents, QByteArrayView name)
{
    const auto found = std::find_if(contents.sections.begin(), contents.sections.end(),
                                    [name](const OdbcIniSection &s) { return sameOdbcIniName(s.name, name); });
    return found == contents.sections.end() ? nullptr : &*found;
}

QString odbcIniEntryProblem(const OdbcIniEntry &entry, QByteArrayView lineEnd)
{
    const QString key = QString::fromUtf8(entry.key);
    const auto breaksLine = [](char c) { return c == '\n' || c == '\r' || c == '\0'; };
    // A leading "[", "#" or ";" would turn the line into a header or a comment, and an "=" in the
    // key would split it too early. Later in the key, "[", "#" and ";" do no harm.
    const QByteArray &k = entry.key;
    if (k.isEmpty() || isBlank(k.front()) || isBlank(k.back()) || k.front() == '[' || isCommentMark(k.front())
        || k.contains('=') || std::any_of(k.begin(), k.end(), breaksLine))
        return tr("\u201c%1\u201d cannot be written as a key of odbc.ini.").arg(key);
    const QByteArray &v = entry.value;
    if (std::any_of(v.begin(), v.end(), breaksLine))
        return tr("The value of %1 holds a line break, which odbc.ini cannot hold.").arg(key);
    if (!v.isEmpty() && (isBlank(v.front()) || isBlank(v.back())))
        return tr("The value of %1 begins or ends with a blank, which odbc.ini would drop.").arg(key);
    // The 1 is the "=", and a carriage return counts while the line feed does not. With the key
    // DSN and CRLF, a value may have 994 bytes: 3 + 1 + 994 + 1 = 999.
    const qsizetype length = k.size() + 1 + v.size() + (lineEnd.contains('\r') ? 1 : 0);
    if (length > odbcIniLineLimit)
        return tr("The value of %1 is too long for odbc.ini: unixODBC reads at most %2 bytes of a line, and this "
                  "line would have %3.")
            .arg(key)
            .arg(odbcIniLineLimit)
            .arg(length);
    return {};
}

// A refusal returns an empty text along with the error, so callers must look at ok() before they
// use the text.
OdbcIniEdit withOdbcIniSection(QByteArrayView text, QByteArrayView name, const QList<OdbcIniEntry> &entries)
{
    const QByteArray lineEnd = lineEndOf(text);
    if (QString problem = nameProblem(name, lineEnd); !problem.isEmpty())
        return {{}, problem};
    if (QString problem = entriesProblem(entries, lineEnd); !problem.isEmpty())
        return {{}, problem};
    const Layout layout = layoutOf(text);
    if (!layout.readable)
        return {{},
                tr("unixODBC cannot read this file: line %1 stands before the first section and is neither blank nor a "
                   "comment, so it reads no data source from it. Correct that line by hand first.")
                    .arg(layout.badLine)};

    const QList<Piece> &pieces = layout.pieces;
    const auto isHeader = [](const Piece &p) { return p.kind == LineKind::Header; };
    const auto header = std::find_if(pieces.begin(), pieces.end(), [&](const Piece &p) {
        return isHeader(p) && sameOdbcIniName(nameOf(text, p), name);
    });
    if (header == pieces.end())
        return {appended(text, name, entries, lineEnd), {}};

    // The section runs up to the next header of any name, so comments and blank lines just above
    // that header belong to this section and are kept with it.
    const auto next = std::find_if(header + 1, pieces.end(), isHeader);
    // The section must begin and end at the file's lines, and hold no line that the reader
    // splits into more than blank pieces: otherwise replacing it would cut into another line.
    if (header->continuation)
        return {{}, overlongLineProblem(header->line)};
    // Such a header is really the tail of this section's last line, cut at the limit.
    if (next != pieces.end() && next->continuation)
        return {{}, overlongLineProblem(next->line)};
    // A line of exactly 999 bytes passes, since its second piece is only the line feed. One more
    // byte that is not blank gives that piece another kind, and the edit is refused.
    for (auto p = header + 1; p != next; ++p) {
        if (p->continuation && p->kind != LineKind::Blank)
            return {{}, overlongLineProblem(p->line)};
    }

    // Whole lines: a blank piece that continues a line belongs to it.
    QList<Line> lines;
    for (auto p = header; p != next; ++p) {
        if (p->continuation && !lines.isEmpty())
            lines.last().end = p->end;
        else
            lines.append({p->start, p->end, p->kind});
    }
    const qsizetype sectionEnd = lines.last().end;

    QByteArray out = text.first(header->start).toByteArray();
    // The old name matched without case, so the new one differs from it at most in case. The
    // indent, the blanks inside the brackets and what follows them are copied: "[ sales ] x"
    // becomes "[ Sales ] x".
    out += text.sliced(header->start, header->nameStart - header->start);
    out += name;
    out += text.sliced(header->nameEnd, lines.first().end - header->nameEnd);
    // out holds the text before the section too, so header->start is taken off to leave the header
    // line alone; its line feed is not counted.
    if (out.size() - header->start - (out.endsWith('\n') ? 1 : 0) > odbcIniLineLimit)
        return {{}, tr("With the new name, line %1 (the section's header) would be longer than unixODBC reads in one "
                       "piece (%2 bytes).")
                        .arg(header->line)
                        .arg(odbcIniLineLimit)};
    // The last line of the file may lack a line feed; without this one, the next line would be
    // joined to it.
    const auto addLine = [&out, &lineEnd](QByteArrayView line) {
        if (!endsLine(out))
            out += lineEnd;
        out += line;
    };
    const QByteArray keyLines = sectionLines(entries, lineEnd);
    // The new key lines stand where the first old one stood, else straight after the header.
    const bool hasKeyLine =
        std::any_of(lines.begin() + 1, lines.end(), [](const Line &l) { return l.kind == LineKind::Property; });
    // Without an old key line the keys go in at once, and the loop below then only copies.
    bool keysWritten = !hasKeyLine;
    if (!hasKeyLine)
        addLine(keyLines);
    // Starts at 1 because the header is already written. The first old key line gives way to all
    // the new ones and the later ones are dropped: "A=1", "# n", "B=2" with the new entry C=3
    // becomes "C=3", "# n".
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        if (line.kind != LineKind::Property) {
            addLine(text.sliced(line.start, line.end - line.start));
        } else if (!keysWritten) {
            addLine(keyLines);
            keysWritten = true;
        }
    }
    if (sectionEnd < text.size() && !endsLine(out))
        out += lineEnd;
    // Empty when the section was the last one. Later sections of the same name lie in this part
    // and stay untouched.
    out += text.sliced(sectionEnd);
    return {out, {}};
}

} // namespace datalinks
