/*
 * Holds a model of an ini reader and a section editor to what libodbcinst itself reads. Each table
 * row supplies raw bytes; the test gives them to the model in memory and to the library through a
 * temporary file, turns both results into the same text form and compares the two. Edited text is
 * first compared byte for byte with the expected file, then read back through the library. The
 * last test looks up data sources through two environment variables, which it sets for each row
 * and puts back. The setup step has to run first, because it points those variables at an empty
 * temporary directory.
 */
#include "DataSourceEntries.h"
#include "OdbcIni.h"

#include <QTemporaryDir>
#include <QTest>

#include <odbcinst.h>

using namespace datalinks;

// The model of unixODBC's odbc.ini reader, checked against the reader itself (libodbcinst's
// SQLGetPrivateProfileString on the same bytes), and the editor that replaces one section:
// every other byte kept, and what it writes read back by unixODBC exactly as meant.
class tst_OdbcIni : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the others; each slot ending in _data fills the table of
    // rows for the test of the same name.
    void initTestCase();
    void readsAsUnixOdbcDoes_data();
    void readsAsUnixOdbcDoes();
    void judgesEntries_data();
    void judgesEntries();
    void replacesOneSection_data();
    void replacesOneSection();
    void refusesWhatItCannotWriteExactly_data();
    void refusesWhatItCannotWriteExactly();
    void findsDataSourcesAsUnixOdbcDoes_data();
    void findsDataSourcesAsUnixOdbcDoes();

private:
    QString writeTemporary(const QByteArray &text);
    QTemporaryDir m_dir;
    // Numbers the files so that each row gets a path of its own. The path is one of the arguments
    // unixODBC's cache goes by, so the listing calls, which pass a constant default, cannot get an
    // earlier row's answer.
    int m_files = 0;
};

namespace {

// unixODBC keeps what it read for 20 seconds, keyed by the arguments: a default of its own per
// call makes every read go to the file.
QByteArray freshDefault()
{
    static int calls = 0;
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the a
    // and b of absent would become part of the character code.
    return "\x01" "absent" + QByteArray::number(++calls);
}

// Splits a list of strings that each end in a NUL, where an empty string ends the list. With
// "A\0B\0\0" and length 4 it takes A at 0, moves to 2, takes B, moves to 4 and stops. The buffer
// must not be empty, as its last byte is overwritten.
QList<QByteArray> nulSeparated(QByteArray &buffer, int length)
{
    QList<QByteArray> items;
    // A full buffer may hold no final NUL; this one keeps the string read below from running past
    // the end.
    buffer[buffer.size() - 1] = '\0';
    // The length is capped at the buffer's size, and a negative one, as from a failed call, yields
    // no items.
    for (qsizetype at = 0; at < std::min<qsizetype>(length, buffer.size()) && buffer.at(at) != '\0';) {
        items.append(QByteArray(buffer.constData() + at));
        at += items.last().size() + 1;
    }
    return items;
}

// What unixODBC reads from the file, as text: every section name in order, then for each
// name the keys of the section found by it, each with the value found by that key.
QByteArray unixOdbcView(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    QByteArray buffer(1 << 20, '\0');
    // A null section asks for the names of the sections; below, a name with a null key asks for
    // the keys of that section.
    const int length = SQLGetPrivateProfileString(nullptr, nullptr, "", buffer.data(), int(buffer.size()), file.constData());
    const QList<QByteArray> names = nulSeparated(buffer, length);
    QByteArray view = "sections:" + names.join('|') + '\n';
    for (const QByteArray &name : names) {
        // Cleared before each call so that names left from the previous one cannot pass for keys
        // of this section. The items already taken are copies and are not affected.
        buffer.fill('\0');
        const int n = SQLGetPrivateProfileString(name.constData(), nullptr, "", buffer.data(), int(buffer.size()),
                                                 file.constData());
        for (const QByteArray &key : nulSeparated(buffer, n)) {
            QByteArray value(4096, '\0');
            // If the library lists a key but cannot find it again, this default lands in the view
            // as its value, and the comparison with the model fails visibly.
            const QByteArray absent = freshDefault();
            const int m = SQLGetPrivateProfileString(name.constData(), key.constData(), absent.constData(), value.data(),
                                                     int(value.size()), file.constData());
            view += '[' + name + "] " + key + '=' + (m < 0 ? QByteArray("<error>") : QByteArray(value.constData())) + '\n';
        }
    }
    return view;
}

// The same from the model.
QByteArray modelView(const QByteArray &text)
{
    // Must give the same layout as unixOdbcView, line for line, since the two are compared as
    // plain text.
    const OdbcIniContents contents = readOdbcIni(text);
    QByteArrayList names;
    for (const OdbcIniSection &section : contents.sections)
        names.append(section.name);
    QByteArray view = "sections:" + names.join('|') + '\n';
    for (const QByteArray &name : names) {
        // Looked up again by name, not taken from the loop above, so that a repeated section name
        // shows the entries the lookup leads to, as a query to the library does.
        const OdbcIniSection *section = findOdbcIniSection(contents, name);
        for (const OdbcIniEntry &entry : section->entries) {
            // Takes the value of the first entry whose key counts as the same: after K=first, the
            // entry k=second is printed as k=first. The search ends at the entry itself at the
            // latest, so there is something to dereference.
            const auto first = std::find_if(section->entries.begin(), section->entries.end(),
                                            [&](const OdbcIniEntry &e) { return sameOdbcIniName(e.key, entry.key); });
            view += '[' + name + "] " + entry.key + '=' + first->value + '\n';
        }
    }
    return view;
}

// Only the first = separates, so a value may hold more of them. Each line passed in by the tables
// here has one.
QList<OdbcIniEntry> entriesOf(const QByteArrayList &lines)
{
    QList<OdbcIniEntry> entries;
    for (const QByteArray &line : lines) {
        const qsizetype equals = line.indexOf('=');
        entries.append({line.left(equals), line.mid(equals + 1)});
    }
    return entries;
}

// With a two-byte start such as "K=" this makes a line of 999 bytes, the longest that is read in
// one piece.
const QByteArray x997(997, 'x');

} // namespace

void tst_OdbcIni::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so none goes on without a
    // directory.
    QVERIFY(m_dir.isValid());
    // Nothing here may read the machine's own files.
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("unused.ini"))));
}

// Writes the bytes unchanged, as the file is not opened in text mode: CR, NUL and a missing last
// line feed all reach the reader. Returns an empty path on failure.
QString tst_OdbcIni::writeTemporary(const QByteArray &text)
{
    const QString path = m_dir.filePath(QStringLiteral("t%1.ini").arg(++m_files));
    QFile file(path);
    // The file is closed when the function returns, so its bytes are on disk before the library
    // opens it.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

void tst_OdbcIni::readsAsUnixOdbcDoes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");

    QTest::newRow("comments, blank and indented lines")
        << QByteArray("; top\n  # indented\n\n[A]\n  K1  =  v1  \n\t; c\n# c\nK2=x\n") << true;
    QTest::newRow("split at the first =, no inline comments")
        << QByteArray("[A]\nConn=SET a=1; b=2\nK=x ; y # z\nBare\nEmpty=\n") << true;
    QTest::newRow("CRLF, vertical tab and form feed are blanks")
        << QByteArray("[A]\r\nK=crlf\r\nV=\v v \f\r\n") << true;
    QTest::newRow("header with blanks and trailing text, unclosed header")
        << QByteArray("[ Spaced ]  trailing ; x\nK=1\n[Unclosed\nK=2\n  [Indented]\nK=3\n") << true;
    QTest::newRow("duplicate sections and keys, ASCII case folded")
        << QByteArray("[dup]\nK=first\nk=second\n[DUP]\nK=third\n") << true;
    QTest::newRow("non-ASCII letters are not folded")
        << QByteArray("[\xc3\xa4]\nK=lower\n[\xc3\x84]\nK=upper\n") << true;
    QTest::newRow("a line of 999 bytes is read whole") << QByteArray("[A]\nK=" + x997 + "\nNext=1\n") << true;
    // The first 999 bytes are one piece, "K=" and 997 x; what is left, "y", is read as a line of
    // its own and so as a key.
    QTest::newRow("a line of 1000 bytes: its last byte becomes a key")
        << QByteArray("[A]\nK=" + x997 + "y\nNext=1\n") << true;
    // 2100 bytes are read as pieces of 999, 999 and 102; the second and third hold only x and
    // become keys.
    QTest::newRow("a line of 2100 bytes: two stray keys")
        << QByteArray("[A]\nK=" + QByteArray(2098, 'x') + "\nNext=1\n") << true;
    // "K=" and 997 x fill the first piece exactly, so the next one starts with [B] and counts as a
    // header, and M belongs to B.
    QTest::newRow("a section header where a long line is cut")
        << QByteArray("[A]\nK=" + x997 + "[B]\nM=1\n") << true;
    // 2 + 996 + 1 makes 999 bytes, so the line feed alone is left for the next piece, which must
    // count as blank and not as a key.
    QTest::newRow("CR is the 999th byte") << QByteArray("[A]\r\nK=" + QByteArray(996, 'x') + "\r\nN=1\r\n") << true;
    // Rows with a NUL give their length, because a QByteArray made from a bare literal would end
    // at the first NUL.
    QTest::newRow("a NUL ends what is read of a line") << QByteArray("[A]\nK=1\0junk\nL=2\n", 17) << true;
    QTest::newRow("a NUL ends a section's name") << QByteArray("[A\0B]\nK=1\n[C]\0[D]\nL=2\n", 22) << true;
    QTest::newRow("a NUL first makes a line blank, even before the first section")
        << QByteArray("\0junk\n[A]\nK=1\n\0M=3\n", 19) << true;
    // The first piece is "K=1", the NUL and 995 x, and reads as K=1. The remaining 5 x and
    // "=stray" form the next piece, so the key xxxxx has the value stray.
    QTest::newRow("a NUL only ends its own piece of a long line")
        << QByteArray(QByteArray("[A]\nK=1\0", 8) + QByteArray(1000, 'x') + "=stray\nL=2\n") << true;
    QTest::newRow("last line without a line feed") << QByteArray("[A]\nK=1") << true;
    QTest::newRow("comments only") << QByteArray("# nothing\n\n; here\n") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("a key before the first section") << QByteArray("K=1\n[A]\nK=1\n") << false;
    QTest::newRow("an indented first header") << QByteArray("  [A]\nK=1\n") << false;
    QTest::newRow("a byte-order mark") << QByteArray("\xef\xbb\xbf[A]\nK=1\n") << false;
    // Past 999 bytes the comment goes on in a piece that begins with c, not #, so it counts as
    // text before the first section.
    QTest::newRow("a long comment before the first section") << QByteArray("# " + QByteArray(1200, 'c') + "\n[A]\nK=1\n")
                                                              << false;
}

void tst_OdbcIni::readsAsUnixOdbcDoes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    const QString path = writeTemporary(text);
    QVERIFY(!path.isEmpty());
    const OdbcIniContents contents = readOdbcIni(text);
    // Checked first, because the two branches below expect opposite things of the library.
    QCOMPARE(contents.readable, readable);
    if (readable) {
        QCOMPARE(modelView(text), unixOdbcView(path));
    } else {
        // unixODBC reads nothing of such a file, not even the sections after the fault.
        QCOMPARE(unixOdbcView(path), QByteArray("sections:\n"));
        // Lines are counted from 1, so 0 would mean that the model rejected the text without
        // saying where.
        QVERIFY(contents.badLine > 0);
    }
}

void tst_OdbcIni::judgesEntries_data()
{
    // Rows must spell out QByteArray for these columns, since Qt Test stores a bare literal as a
    // QString, which suits only the problem column.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<QString>("problem"); // a fragment; empty: unixODBC reads it back exactly

    QTest::newRow("line of 999 bytes, the most") << QByteArray("K") << x997 << QByteArray("\n") << "";
    QTest::newRow("line of 1000 bytes") << QByteArray("K") << x997 + 'y' << QByteArray("\n") << "too long";
    // "K=" and 996 x make 998 bytes, and the CR brings the line to 999; one x more, in the next
    // row, is refused.
    QTest::newRow("CRLF: the CR counts, 998 is the most") << QByteArray("K") << QByteArray(996, 'x')
                                                          << QByteArray("\r\n") << "";
    QTest::newRow("CRLF: 999 with the CR") << QByteArray("K") << x997 << QByteArray("\r\n") << "too long";
    // Key, = and value count together: 600 + 1 + 400 is 1001, though neither part is too long
    // alone.
    QTest::newRow("long key") << QByteArray(600, 'k') << QByteArray(400, 'v') << QByteArray("\n") << "too long";
    // 499 letters of two bytes each and "K=" make 1000 bytes, although the line has only 501
    // characters.
    QTest::newRow("multi-byte letters count as bytes")
        << QByteArray("K") << QByteArray("\xc3\xa4").repeated(499) << QByteArray("\n") << "too long";
    QTest::newRow("= ; # [ ] inside a value") << QByteArray("Conn") << QByteArray("a=b; #c [d] =") << QByteArray("\n")
                                              << "";
    QTest::newRow("inner tab and blanks") << QByteArray("K") << QByteArray("a \t b") << QByteArray("\n") << "";
    QTest::newRow("empty value") << QByteArray("PWD") << QByteArray() << QByteArray("\n") << "";
    QTest::newRow("value with a line feed") << QByteArray("K") << QByteArray("a\nb") << QByteArray("\n") << "line break";
    QTest::newRow("value with a CR") << QByteArray("K") << QByteArray("a\rb") << QByteArray("\n") << "line break";
    QTest::newRow("value with a NUL") << QByteArray("K") << QByteArray("a\0b", 3) << QByteArray("\n") << "line break";
    // The reader strips a vertical tab like a space, so the value would come back as "a".
    QTest::newRow("value ending in a vertical tab") << QByteArray("K") << QByteArray("a\v") << QByteArray("\n")
                                                    << "begins or ends with a blank";
    // Written out, the line would be a=b=1, which reads back as the key a with the value b=1.
    QTest::newRow("key with =") << QByteArray("a=b") << QByteArray("1") << QByteArray("\n") << "as a key";
    QTest::newRow("key read as a header") << QByteArray("[a") << QByteArray("1") << QByteArray("\n") << "as a key";
    QTest::newRow("key read as a comment") << QByteArray("#a") << QByteArray("1") << QByteArray("\n") << "as a key";
    QTest::newRow("key with an outer blank") << QByteArray("a ") << QByteArray("1") << QByteArray("\n") << "as a key";
    QTest::newRow("empty key") << QByteArray() << QByteArray("1") << QByteArray("\n") << "as a key";
}

void tst_OdbcIni::judgesEntries()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, lineEnd);
    QFETCH(QString, problem);
    const QString found = odbcIniEntryProblem({key, value}, lineEnd);
    // Values shorter than 3 bytes are exempt from the check for repeated values, since something
    // like "1" can occur in a message by chance.
    if (!problem.isEmpty()) {
        QVERIFY2(found.contains(problem), qPrintable(found));
        // A value is never repeated in the reason: it may be a password.
        QVERIFY(value.size() < 3 || !found.contains(QString::fromUtf8(value)));
        return;
    }
    QCOMPARE(found, QString());
    // Accepted: unixODBC reads the line back exactly.
    const QString path = writeTemporary("[S]" + lineEnd + key + '=' + value + lineEnd + "After=1" + lineEnd);
    // The whole view is compared, not just the one value: a line cut in two would show up as a
    // stray key, and After proves that the following line is still read on its own.
    QCOMPARE(unixOdbcView(path), QByteArray("sections:S\n[S] " + key + '=' + value + "\n[S] After=1\n"));
}

void tst_OdbcIni::replacesOneSection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QByteArray>("after");

    // The semicolon in the path must survive as part of the value, because the reader knows no
    // comments at the end of a line.
    const QByteArrayList entries{"Driver=SQLite3", "Database=/tmp/a;b.db"};
    const QByteArray lines = "Driver=SQLite3\nDatabase=/tmp/a;b.db\n";
    const QByteArray crlfLines = "Driver=SQLite3\r\nDatabase=/tmp/a;b.db\r\n";

    QTest::newRow("new file") << QByteArray() << QByteArray("New") << entries << "[New]\n" + lines;
    QTest::newRow("appended after a blank line") << QByteArray("[A]\nK=1\n") << QByteArray("New") << entries
                                                 << "[A]\nK=1\n\n[New]\n" + lines;
    // The open last line must be ended first, otherwise the blank line and the header would be
    // joined to K=1.
    QTest::newRow("appended after a last line with no line feed")
        << QByteArray("[A]\nK=1") << QByteArray("New") << entries << "[A]\nK=1\n\n[New]\n" + lines;
    QTest::newRow("appended after the file's own blank line")
        << QByteArray("[A]\nK=1\n\n") << QByteArray("New") << entries << "[A]\nK=1\n\n[New]\n" + lines;
    QTest::newRow("appended to a file of comments only")
        << QByteArray("# mine\n") << QByteArray("New") << entries << "# mine\n\n[New]\n" + lines;
    QTest::newRow("appended with CRLF to a CRLF file")
        << QByteArray("[A]\r\nK=1\r\n") << QByteArray("New") << entries << "[A]\r\nK=1\r\n\r\n[New]\r\n" + crlfLines;

    // Longer than one piece, yet accepted, because it stands in another section whose bytes are
    // only copied. In the section being replaced such a line is refused.
    const QByteArray longValue(1500, 'L');
    const QByteArray head = "; my data sources\n# second comment\n\n[Long]\nDescription=" + longValue
                            + "\nK = spaced  \n";
    // The bytes ff fe are not valid UTF-8, so they would be changed if the text were ever
    // converted to a QString and back.
    const QByteArray tail = "[After]\nK = v  \n\xff\xfe raw bytes\n";
    // The new lines go where the first old key line stood, and the other key lines are dropped.
    // The note that followed Driver=Old therefore ends up below both new lines.
    QTest::newRow("replaced in the middle: comments, long lines, blank lines, order kept")
        << head + "[New]\nDriver=Old\n; note on this one\nDatabase=/old.db\nNoTXN=1\n\n# belongs to After\n" + tail
        << QByteArray("New") << entries
        << head + "[New]\n" + lines + "; note on this one\n\n# belongs to After\n" + tail;
    // The name takes on the spelling asked for, new becoming New, while everything around it in
    // the header stays.
    QTest::newRow("found without case; header's blanks and trailing text kept")
        << QByteArray("[ new ]  ; prod\nDriver=Old\n[B]\n") << QByteArray("New") << entries
        << "[ New ]  ; prod\n" + lines + "[B]\n";
    QTest::newRow("non-ASCII letters are not folded: another section")
        << QByteArray("[\xc3\xa4]\nK=1\n") << QByteArray("\xc3\x84") << entries
        << "[\xc3\xa4]\nK=1\n\n[\xc3\x84]\n" + lines;
    // A lookup by name stops at the first section, so the second is left alone. It does not
    // disturb the read-back check either, since that compares the spelling of the name exactly.
    QTest::newRow("only the first of two sections of that name")
        << QByteArray("[New]\nDriver=1\n[NEW]\nDriver=2\n") << QByteArray("New") << entries
        << "[New]\n" + lines + "[NEW]\nDriver=2\n";
    QTest::newRow("comments before the first key stay above it")
        << QByteArray("[New]\n# why\nDriver=Old\nX=1\n") << QByteArray("New") << entries << "[New]\n# why\n" + lines;
    // With no key line to take the place of, the entries go directly below the header and so above
    // the comment, unlike in the row before.
    QTest::newRow("a section without keys gets them after its header")
        << QByteArray("[New]\n# c\n\n[B]\n") << QByteArray("New") << entries << "[New]\n" + lines + "# c\n\n[B]\n";
    QTest::newRow("header at the end, no line feed")
        << QByteArray("[A]\nK=1\n[New]") << QByteArray("New") << entries << "[A]\nK=1\n[New]\n" + lines;
    QTest::newRow("last key line without a line feed")
        << QByteArray("[New]\nDriver=Old") << QByteArray("New") << entries << "[New]\n" + lines;
    QTest::newRow("comment at the end without a line feed stays last")
        << QByteArray("[New]\nDriver=Old\n# end") << QByteArray("New") << entries << "[New]\n" + lines + "# end";
    QTest::newRow("indented key lines are replaced too")
        << QByteArray("[New]\n  Driver = Old\n\tX=1\n[B]\n") << QByteArray("New") << entries << "[New]\n" + lines + "[B]\n";
    QTest::newRow("a key line of exactly 999 bytes is replaced whole")
        << QByteArray("[New]\nD=" + x997 + "\n[B]\n") << QByteArray("New") << entries << "[New]\n" + lines + "[B]\n";
    QTest::newRow("replaced with CRLF in a CRLF file")
        << QByteArray("[A]\r\nK=1\r\n[New]\r\nDriver=Old\r\n[B]\r\n") << QByteArray("New") << entries
        << "[A]\r\nK=1\r\n[New]\r\n" + crlfLines + "[B]\r\n";
}

void tst_OdbcIni::replacesOneSection()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, name);
    QFETCH(QByteArrayList, entries);
    QFETCH(QByteArray, after);
    const OdbcIniEdit edit = withOdbcIniSection(before, name, entriesOf(entries));
    // Checked before the text, so that a refusal shows its reason and not just a difference from
    // the expected bytes.
    QVERIFY2(edit.ok(), qPrintable(edit.error));
    QCOMPARE(edit.text, after);

    // unixODBC reads exactly the entries under that name.
    const QString path = writeTemporary(edit.text);
    QByteArray expected;
    for (const OdbcIniEntry &entry : entriesOf(entries))
        expected += '[' + name + "] " + entry.key + '=' + entry.value + '\n';
    // Keeps only the lines of the view that start with this name in brackets, in their order.
    // Extra, missing or reordered keys all make the result differ from the expected lines.
    const QByteArrayList view = unixOdbcView(path).split('\n');
    QByteArray ours;
    for (const QByteArray &line : view) {
        if (line.startsWith('[' + name + "] "))
            ours += line + '\n';
    }
    QCOMPARE(ours, expected);
}

void tst_OdbcIni::refusesWhatItCannotWriteExactly_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QString>("problem");

    const QByteArrayList entries{"Driver=SQLite3"};
    QTest::newRow("a key before the first section")
        << QByteArray("# ok\nK=1\n[A]\n") << QByteArray("New") << entries << "line 2 stands before the first section";
    QTest::newRow("a line of the section longer than unixODBC reads")
        << QByteArray("[A]\n[New]\nDriver=" + QByteArray(1200, 'x') + "\n") << QByteArray("New") << entries << "Line 3";
    // The rest of the comment after 999 bytes would be read as a key of this section, so keeping
    // the line would add an entry nobody asked for.
    QTest::newRow("a long comment line in the section")
        << QByteArray("[New]\n# " + QByteArray(1200, 'c') + "\nDriver=x\n") << QByteArray("New") << entries << "Line 2";
    QTest::newRow("the section's header where a long line is cut")
        << QByteArray("[A]\nK=" + x997 + "[New]\nDriver=x\n") << QByteArray("New") << entries << "Line 2";
    // [B] begins a section for the reader but stands on the same line as D; replacing that whole
    // line would remove the header too and leave M=1 in New.
    QTest::newRow("the next header where a long line is cut")
        << QByteArray("[New]\nD=" + x997 + "[B]\nM=1\n") << QByteArray("New") << entries << "Line 2";
    // "Database=" has 9 bytes, so 991 more make 1000, one above the limit.
    QTest::newRow("a value too long") << QByteArray() << QByteArray("New")
                                      << QByteArrayList{"Driver=SQLite3", "Database=" + QByteArray(991, 'd')}
                                      << "too long";
    // 9 + 990 is 999 and would fit with a plain line feed; the CR taken over from the file makes
    // it 1000.
    QTest::newRow("a value too long with the file's CRLF")
        << QByteArray("[A]\r\n") << QByteArray("New") << QByteArrayList{"Driver=SQLite3", "Database=" + QByteArray(990, 'd')}
        << "too long";
    // The keys differ only in case, so a read would find the first one for both and the second
    // value would be lost.
    QTest::newRow("a key given twice") << QByteArray() << QByteArray("New")
                                       << QByteArrayList{"Driver=SQLite3", "DRIVER=other"} << "twice";
    // The reader ends the name at the first ], so the header [a]b] would name the section a.
    QTest::newRow("a name holding ]") << QByteArray() << QByteArray("a]b") << entries << "name of a section";
    QTest::newRow("an empty name") << QByteArray() << QByteArray() << entries << "name of a section";
}

void tst_OdbcIni::refusesWhatItCannotWriteExactly()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, name);
    QFETCH(QByteArrayList, entries);
    QFETCH(QString, problem);
    const OdbcIniEdit edit = withOdbcIniSection(before, name, entriesOf(entries));
    QVERIFY(!edit.ok());
    QVERIFY2(edit.error.contains(problem), qPrintable(edit.error));
    // A refused edit carries no text, so a caller cannot save a half-made file by mistake.
    QVERIFY(edit.text.isEmpty());
}

void tst_OdbcIni::findsDataSourcesAsUnixOdbcDoes_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entries"); // key=value|...

    // Servername exists only here and Port differs from the user's value, so the result shows
    // which file was read and whether the two were mixed.
    const QByteArray system = "[Shared]\nDriver=PostgreSQL Unicode\nServername=syshost\nPort=2\n[SystemOnly]\nPort=9\n";
    QTest::newRow("the system's, when the user has none of that name")
        << QByteArray("[Other]\nPort=1\n") << system << "SystemOnly" << "Port=9";
    // Measured with SQLGetPrivateProfileString in ODBC_BOTH_DSN mode: the user's section hides the
    // system's whole, so Servername is not read from the system's.
    QTest::newRow("the user's section hides the system's of the same name")
        << QByteArray("[Shared]\nDriver=PostgreSQL Unicode\nPort=1\n") << system << "Shared"
        << "Driver=PostgreSQL Unicode|Port=1";
    // port=3 is the same key as Port=1 and is left out; the key keeps the spelling of its first
    // occurrence.
    QTest::newRow("the name found without case, the first of a key taken")
        << QByteArray("[shared]\nPort=1\nport=3\nDatabase=sales\n") << system << "SHARED" << "Port=1|Database=sales";
    QTest::newRow("no such data source") << QByteArray() << system << "Missing" << "";
    QTest::newRow("no name") << QByteArray() << system << "" << "";
    // unixODBC reads nothing of a file whose first section does not begin its line.
    QTest::newRow("a user file unixODBC cannot read: the system's")
        << QByteArray("junk\n[Shared]\nPort=1\n") << system << "Shared" << "Driver=PostgreSQL Unicode|Servername=syshost|Port=2";
}

void tst_OdbcIni::findsDataSourcesAsUnixOdbcDoes()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, system);
    QFETCH(QString, name);
    QFETCH(QString, entries);
    // A directory for each row, since ODBCSYSINI names a directory in which the file must be
    // called odbc.ini, whereas ODBCINI names the user's file itself.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString userFile = dir.filePath(QStringLiteral("user.ini"));
    for (const auto &[path, text] : {std::pair{userFile, user}, std::pair{dir.filePath(QStringLiteral("odbc.ini")), system}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // These are the values set in initTestCase; they are put back so that later reads do not look
    // into a directory that is deleted when this function ends.
    const QByteArray oldSystem = qgetenv("ODBCSYSINI");
    const QByteArray oldUser = qgetenv("ODBCINI");
    qputenv("ODBCSYSINI", QFile::encodeName(dir.path()));
    qputenv("ODBCINI", QFile::encodeName(userFile));
    // No check stands between setting the variables and restoring them: a failing QVERIFY or
    // QCOMPARE returns at once and would skip the restoring.
    QStringList found;
    for (const Property &p : dataSourceEntries(name))
        found << p.keyword + u'=' + p.value;
    qputenv("ODBCSYSINI", oldSystem);
    qputenv("ODBCINI", oldUser);
    // A name that is not found gives an empty list, which joins to the empty string those rows
    // expect.
    QCOMPARE(found.join(u'|'), entries);
}

// Runs with a QCoreApplication only, so the test needs no display. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_OdbcIni)
#include "tst_odbcini.moc"
