/*
 * Tests how connection strings are read and written, in ODBC and OLE DB syntax, down to the
 * quoting of single ODBC drivers. Reading turns text into a ParseResult with properties, warnings,
 * or an error and its position; writing turns a PropertyList back into text, and several tests
 * join the two so that what was written must read back equal. Where a test has a partner ending in
 * _data, Qt Test calls that first, and the test then runs once for each row with the columns
 * fetched by name. Two tests draw random lists from fixed seeds, and the last ones follow a string
 * that refers to a data link file on disk.
 */
#include "ConnectionString.h"
#include "DataLinkFile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

// Qt Test keeps table columns by meta-type, so these types must be declared before addColumn and
// QFETCH name them, and outside any namespace.
Q_DECLARE_METATYPE(datalinks::PropertyList)
Q_DECLARE_METATYPE(datalinks::Syntax)
Q_DECLARE_METATYPE(datalinks::DriverFamily)

namespace QTest {
// QCOMPARE picks up this specialization to show both lists when they differ. The round-trip test
// also calls it directly for its own message.
template<>
char *toString(const PropertyList &list)
{
    QStringList parts;
    for (const Property &p : list)
        parts << QStringLiteral("[%1]=[%2]").arg(p.keyword, p.value);
    // The caller gets a heap copy that Qt Test frees with delete[]; a pointer into the temporary
    // byte array would dangle as soon as this returns.
    return qstrdup(parts.join(u' ').toUtf8().constData());
}
} // namespace QTest

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A table function must be a slot too, named after its test plus _data, or the test runs
// without rows.
class TestConnectionString : public QObject
{
    Q_OBJECT

private slots:
    void propertyListKeepsPositionAndIgnoresCase();
    void propertyListFoldsCaseBeyondAscii();
    void propertyListIndexSurvivesGrowthAndRemoval();

    void parseOdbc_data();
    void parseOdbc();
    void parseOdbcConnectTarget_data();
    void parseOdbcConnectTarget();
    void writersKeepTheTargetTheDriverManagerUses_data();
    void writersKeepTheTargetTheDriverManagerUses();
    void parsedStringsStayApart_data();
    void parsedStringsStayApart();
    void parseOleDb_data();
    void parseOleDb();
    void refusesMalformed_data();
    void refusesMalformed();
    void detectsSyntax_data();
    void detectsSyntax();

    void writesMinimalQuoting_data();
    void writesMinimalQuoting();
    void roundTripsGeneratedProperties_data();
    void roundTripsGeneratedProperties();

    void writesForDriver_data();
    void writesForDriver();
    void warningNeverContainsValue();
    void freeTdsReadingOfWrittenText();

    void findsDataLinkFileReference_data();
    void findsDataLinkFileReference();
    void resolvesDataLinkFile();
    void reportsUnreadableDataLinkFile();
};

void TestConnectionString::propertyListKeepsPositionAndIgnoresCase()
{
    PropertyList list{{"Driver", "x"}, {"UID", "u"}, {"PWD", "p"}};
    // Setting a keyword that is present in another case changes the value in place: the size stays
    // 3 and index 1 keeps the spelling "UID".
    list.set("uid", "v");
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(1).keyword, QStringLiteral("UID"));
    QCOMPARE(list.value(u"Uid"), QStringLiteral("v"));
    QVERIFY(list.remove(u"DRIVER"));
    QVERIFY(!list.contains(u"driver"));
    // After a removal the index still finds the shifted entries.
    QCOMPARE(list.indexOf(u"pwd"), 1);
    QCOMPARE(list.value(u"PWD"), QStringLiteral("p"));
    QVERIFY(!list.find(u"missing").has_value());
    // A missing keyword is told apart from one with an empty value, so the fallback is used here.
    QVERIFY(list.find(u"missing").value_or("none") == QLatin1String("none"));
    // Equality ignores the case of keywords, but not the case of values and not the order of
    // entries. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QVERIFY((PropertyList{{"a", "1"}} == PropertyList{{"A", "1"}}));
    QVERIFY(!(PropertyList{{"a", "1"}} == PropertyList{{"a", "X"}}));
    QVERIFY(!(PropertyList{{"a", "1"}, {"b", "2"}} == PropertyList{{"b", "2"}, {"a", "1"}}));
}

void TestConnectionString::propertyListFoldsCaseBeyondAscii()
{
    // The second keyword starts with a character outside the BMP, which is two UTF-16 units.
    // Folding one unit at a time would not match its small letter.
    PropertyList list{{u"Ärger"_qs, "1"}, {u"\U00010400x"_qs, "2"}}; // DESERET CAPITAL LONG I
    QCOMPARE(list.value(u"äRGER"), QStringLiteral("1"));
    QCOMPARE(list.value(u"\U00010428X"), QStringLiteral("2")); // its small letter
    // Folding evens out case, not accents: A and Ä stay different letters.
    QVERIFY(!list.contains(u"Arger"));
}

void TestConnectionString::propertyListIndexSurvivesGrowthAndRemoval()
{
    PropertyList list;
    for (int i = 0; i < 3000; ++i)
        list.set(QStringLiteral("Key%1").arg(i), QString::number(i));
    // Removing from the front moves all later entries down each time, so an index that is not
    // corrected would soon point at wrong places. The upper-case KEY also tests the lookup's
    // folding under load.
    for (int i = 0; i < 3000; i += 2)
        QVERIFY(list.remove(QStringLiteral("KEY%1").arg(i)));
    QCOMPARE(list.size(), 1500);
    for (int i = 0; i < 3000; ++i) {
        const qsizetype at = list.indexOf(QStringLiteral("key%1").arg(i));
        if (i % 2 == 0) {
            QCOMPARE(at, -1);
        } else {
            // Half of the keys before an odd one are gone: Key5 is preceded by Key1 and Key3, so
            // it is now at 5 / 2 = 2.
            QCOMPARE(at, i / 2);
            QCOMPARE(list.at(at).value, QString::number(i));
        }
    }
}

void TestConnectionString::parseOdbc_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PropertyList>("expected");

    QTest::newRow("empty") << "" << PropertyList{};
    QTest::newRow("only separators") << " ; ;; " << PropertyList{};
    QTest::newRow("plain pairs") << "DRIVER=SQLite3;Database=/tmp/a.db"
                                 << PropertyList{{"DRIVER", "SQLite3"}, {"Database", "/tmp/a.db"}};
    QTest::newRow("trailing separator") << "A=1;" << PropertyList{{"A", "1"}};
    // Blanks are trimmed from the keyword only. In ODBC they belong to an unbraced value, so the
    // value here is "  host " with both edges.
    QTest::newRow("blanks around keyword ignored, around value kept")
        << "  Server =  host ;Port=1" << PropertyList{{"Server", "  host "}, {"Port", "1"}};
    QTest::newRow("braced value with separator") << "PWD={a;b};UID=u" << PropertyList{{"PWD", "a;b"}, {"UID", "u"}};
    // Inside braces "}}" stands for one "}". After the opening brace, a}}b}} gives a}b} and the
    // last brace closes the value.
    QTest::newRow("doubled closing brace") << "PWD={a}}b}}}" << PropertyList{{"PWD", "a}b}"}};
    QTest::newRow("blanks after closing brace") << "PWD={x}  ;A=1" << PropertyList{{"PWD", "x"}, {"A", "1"}};
    QTest::newRow("braced value keeps blanks and opening brace") << "V={ {x }" << PropertyList{{"V", " {x "}};
    // Braces quote only when the value begins with one; further in they are ordinary characters.
    QTest::newRow("unbraced value may hold braces inside") << "V=a{b}c" << PropertyList{{"V", "a{b}c"}};
    QTest::newRow("value may contain equals") << "V=a=b==c" << PropertyList{{"V", "a=b==c"}};
    QTest::newRow("empty value") << "V=;W={}" << PropertyList{{"V", ""}, {"W", ""}};
    // For ordinary keywords the first value counts. DSN, DRIVER and FILEDSN follow other rules,
    // tested in parseOdbcConnectTarget, and OLE DB takes the last.
    QTest::newRow("repeated keyword: first wins, any case")
        << "UID=first;uid=second" << PropertyList{{"UID", "first"}};
    QTest::newRow("quotes mean nothing in ODBC") << "V='a b'" << PropertyList{{"V", "'a b'"}};
    QTest::newRow("non-Latin text") << "Database=Dätenbank;PWD={パス;ワード}"
                                    << PropertyList{{"Database", "Dätenbank"}, {"PWD", "パス;ワード"}};
}

// How unixODBC picks what to connect to, as tst_drivermanagerreading observes it.
void TestConnectionString::parseOdbcConnectTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PropertyList>("expected");
    // The keywords of the expected warnings, in the order of the text and spelled as in the entry
    // that caused the warning.
    QTest::addColumn<QStringList>("dropped");

    QTest::newRow("repeated DRIVER: the last loads")
        << "DRIVER=/x/first.so;DRIVER=/x/second.so" << PropertyList{{"DRIVER", "/x/second.so"}} << QStringList{"DRIVER"};
    // The value of the last entry moves to the place of the first, which also keeps its spelling
    // "dsn"; the warning names the later "DSN".
    QTest::newRow("repeated DSN in other case: the last, at the first's place")
        << "dsn=one;UID=u;DSN=two" << PropertyList{{"dsn", "two"}, {"UID", "u"}} << QStringList{"DSN"};
    // A repetition that changes nothing gives no warning, since no value is lost.
    QTest::newRow("repeated DSN with the same value: nothing lost")
        << "DSN=a;DSN=a" << PropertyList{{"DSN", "a"}} << QStringList{};
    QTest::newRow("repeated FILEDSN: the last") << "FILEDSN=a.dsn;FILEDSN=b.dsn" << PropertyList{{"FILEDSN", "b.dsn"}}
                                                << QStringList{"FILEDSN"};
    QTest::newRow("FILEDSN with DRIVER: both stand")
        << "FILEDSN=f.dsn;DRIVER=/x/s.so" << PropertyList{{"FILEDSN", "f.dsn"}, {"DRIVER", "/x/s.so"}} << QStringList{};
    // Whichever of DSN and DRIVER comes first decides. A leading DSN shuts out FILEDSN as well,
    // while a leading DRIVER leaves it standing.
    QTest::newRow("DSN first: DRIVER and FILEDSN ignored")
        << "DSN=one;DRIVER=two;FILEDSN=f;UID=u" << PropertyList{{"DSN", "one"}, {"UID", "u"}}
        << QStringList{"DRIVER", "FILEDSN"};
    // Two warnings for two causes: dsn loses to the DRIVER before it, and the second DRIVER
    // replaces the value x of the first with z.
    QTest::newRow("DRIVER first: DSN ignored, the later DRIVER counts")
        << "Driver={x};dsn=y;DRIVER=z" << PropertyList{{"Driver", "z"}} << QStringList{"dsn", "DRIVER"};
    QTest::newRow("DSN first: a DSN after DRIVER still counts")
        << "DSN=two;DRIVER=d;DSN=one" << PropertyList{{"DSN", "one"}} << QStringList{"DRIVER", "DSN"};
    QTest::newRow("blanks around the keyword do not hide it")
        << " DSN = one ;DSN=two" << PropertyList{{"DSN", "two"}} << QStringList{"DSN"};
    QTest::newRow("a braced value is still a DSN") << "DSN={a;b};DRIVER=d" << PropertyList{{"DSN", "a;b"}}
                                                   << QStringList{"DRIVER"};
    QTest::newRow("keywords that only look alike are ordinary")
        << "DSNX=1;DRIVERS=2;DSN=a" << PropertyList{{"DSNX", "1"}, {"DRIVERS", "2"}, {"DSN", "a"}} << QStringList{};
}

void TestConnectionString::parseOdbcConnectTarget()
{
    QFETCH(QString, text);
    QFETCH(PropertyList, expected);
    QFETCH(QStringList, dropped);
    const ParseResult r = datalinks::parseOdbc(text);
    // A conflict between targets is no error: the string is still accepted and the loss shows up
    // as a warning.
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.properties, expected);
    QStringList warned;
    for (const QuotingWarning &w : r.warnings) {
        warned.append(w.keyword);
        QVERIFY(!w.reason.isEmpty());
    }
    QCOMPARE(warned, dropped);
    // What was kept reads back unchanged, with nothing more to warn about.
    const ParseResult again = datalinks::parseOdbc(writeOdbc(r.properties));
    QCOMPARE(again.properties, expected);
    QVERIFY(again.warnings.isEmpty());
}

// The strings of one reading share one block of memory: each must still behave as a string of
// its own when the others are gone, when it grows, and when it is written to.
void TestConnectionString::parsedStringsStayApart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Syntax>("syntax");
    QTest::newRow("ODBC, braced") << "A=first;B={se}}cond};C=third" << Syntax::Odbc;
    // The doubled equals makes the second keyword "B=x", and its value is se"cond. Both rows hold
    // an escape, so the second value is shorter than its source text and cannot be a plain slice
    // of it.
    QTest::newRow("OLE DB, quoted and escaped") << "A=first;B==x=\"se\"\"cond\";C=third" << Syntax::OleDb;
}

void TestConnectionString::parsedStringsStayApart()
{
    QFETCH(QString, text);
    QFETCH(Syntax, syntax);
    QString first;
    QString second;
    QString third;
    {
        // The result lives only in this block. The three strings copied out of it must keep the
        // shared memory alive after it is gone.
        const ParseResult r = syntax == Syntax::Odbc ? datalinks::parseOdbc(text) : datalinks::parseOleDb(text);
        QVERIFY(r.ok);
        QCOMPARE(r.properties.size(), 3);
        first = r.properties.at(0).value;
        second = r.properties.at(1).value;
        third = r.properties.at(2).value;
    }
    // This copy shares its data with second, so it shows whether the write to second[0] below
    // detaches first.
    const QString secondBefore = second;
    // Every string ends in a NUL where its text ends, as QString promises to C interfaces.
    for (const QString &s : {first, second, third})
        QCOMPARE(s.utf16()[s.size()], ushort(0));
    // If first took the room behind its text for its own, growing would overwrite the start of the
    // second string.
    first += QStringLiteral(" grown past the end of the next string");
    third.clear();
    second[0] = u'S';
    QCOMPARE(first, QStringLiteral("first grown past the end of the next string"));
    // Only the first character may differ. Both rows start the second value with "se", so the same
    // checks fit the two syntaxes.
    QCOMPARE(second.sliced(1), secondBefore.sliced(1));
    QCOMPARE(second.front(), u'S');
    QCOMPARE(secondBefore.front(), u's');
}

// A list that names both a data source and a driver cannot be written as it stands: the driver
// manager would use only the side written first. The writers keep that side and name the other.
void TestConnectionString::writersKeepTheTargetTheDriverManagerUses_data()
{
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<PropertyList>("written");
    QTest::addColumn<QStringList>("dropped");

    QTest::newRow("DSN listed first")
        << PropertyList{{"DSN", "mydsn"}, {"DRIVER", "/x/d.so"}, {"SERVER", "h"}}
        << PropertyList{{"DSN", "mydsn"}, {"SERVER", "h"}} << QStringList{"DRIVER"};
    QTest::newRow("DRIVER listed first, FILEDSN kept beside it")
        << PropertyList{{"SERVER", "h"}, {"DRIVER", "/x/d.so"}, {"FILEDSN", "f.dsn"}, {"DSN", "mydsn"}}
        << PropertyList{{"SERVER", "h"}, {"DRIVER", "/x/d.so"}, {"FILEDSN", "f.dsn"}} << QStringList{"DSN"};
    QTest::newRow("no conflict") << PropertyList{{"FILEDSN", "f.dsn"}, {"DRIVER", "d"}}
                                 << PropertyList{{"FILEDSN", "f.dsn"}, {"DRIVER", "d"}} << QStringList{};
}

void TestConnectionString::writersKeepTheTargetTheDriverManagerUses()
{
    QFETCH(PropertyList, properties);
    QFETCH(PropertyList, written);
    QFETCH(QStringList, dropped);

    // Reading the text back without warnings proves that no rival target was written; a filter in
    // the reader alone would have left a warning.
    const ParseResult plain = datalinks::parseOdbc(writeOdbc(properties));
    QCOMPARE(plain.properties, written);
    QVERIFY(plain.warnings.isEmpty());

    // writeOdbc returns just text, so a dropped target can be reported only here, through the
    // warnings. The rows hold plain values that need no quoting, so the ODBC reader can check the
    // output of each of these families.
    for (const DriverFamily family : {DriverFamily::Generic, DriverFamily::PostgreSQL, DriverFamily::FreeTDS}) {
        const DriverWriteResult forDriver = writeForDriver(properties, family);
        QCOMPARE(datalinks::parseOdbc(forDriver.text).properties, written);
        QStringList warned;
        for (const QuotingWarning &w : forDriver.warnings)
            warned.append(w.keyword);
        QCOMPARE(warned, dropped);
    }
}

void TestConnectionString::parseOdbc()
{
    QFETCH(QString, text);
    QFETCH(PropertyList, expected);
    const ParseResult r = datalinks::parseOdbc(text);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.syntax, Syntax::Odbc);
    // This comparison ignores keyword case, hence the separate check of the spelling below. As a
    // failed QCOMPARE leaves the function, the loop runs only over lists of equal length.
    QCOMPARE(r.properties, expected);
    // Keyword spelling is kept as written.
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(r.properties.at(i).keyword, expected.at(i).keyword);
}

void TestConnectionString::parseOleDb_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PropertyList>("expected");

    QTest::newRow("provider string")
        << "Provider=MSDASQL.1;Persist Security Info=False;Data Source=x"
        << PropertyList{{"Provider", "MSDASQL.1"}, {"Persist Security Info", "False"}, {"Data Source", "x"}};
    // Unlike ODBC, OLE DB trims unquoted values too. Blanks at an edge survive only inside quotes,
    // as in the next row.
    QTest::newRow("unquoted values and keywords trimmed") << "  Provider = a b  ; User ID =  u "
                                                          << PropertyList{{"Provider", "a b"}, {"User ID", "u"}};
    QTest::newRow("double-quoted value kept as is") << "Password=\" a;b \"" << PropertyList{{"Password", " a;b "}};
    QTest::newRow("single-quoted value") << "Password='x\"y'" << PropertyList{{"Password", "x\"y"}};
    QTest::newRow("doubled enclosing quote") << "P=\"say \"\"hi\"\"\";Q='it''s'"
                                             << PropertyList{{"P", "say \"hi\""}, {"Q", "it's"}};
    QTest::newRow("other quote inside is literal") << "P=\"it's\"" << PropertyList{{"P", "it's"}};
    // In a keyword "==" stands for one "=", and the first single "=" ends it. So a==b=c is keyword
    // a=b with value c, and ==x=1 is keyword =x with value 1.
    QTest::newRow("double equals in keyword") << "a==b=c;==x=1" << PropertyList{{"a=b", "c"}, {"=x", "1"}};
    QTest::newRow("quote inside an unquoted value is literal") << "P=a\"b" << PropertyList{{"P", "a\"b"}};
    QTest::newRow("braces mean nothing in OLE DB") << "Extended Properties={a}" << PropertyList{{"Extended Properties", "{a}"}};
    // The later value replaces the earlier one without moving it: A holds 3 and still stands
    // before B.
    QTest::newRow("repeated keyword: last wins at first position")
        << "A=1;B=2;a=3" << PropertyList{{"A", "3"}, {"B", "2"}};
    QTest::newRow("file name form") << "FILE NAME=/srv/links/x.udl" << PropertyList{{"FILE NAME", "/srv/links/x.udl"}};
}

void TestConnectionString::parseOleDb()
{
    QFETCH(QString, text);
    QFETCH(PropertyList, expected);
    const ParseResult r = datalinks::parseOleDb(text);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.syntax, Syntax::OleDb);
    QCOMPARE(r.properties, expected);
}

void TestConnectionString::refusesMalformed_data()
{
    QTest::addColumn<Syntax>("syntax");
    QTest::addColumn<QString>("text");
    // Zero-based offset in the text where the error is reported.
    QTest::addColumn<int>("position");

    QTest::newRow("odbc: keyword without equals") << Syntax::Odbc << "A=1;secret" << 4;
    QTest::newRow("odbc: empty keyword") << Syntax::Odbc << "=x" << 0;
    // An open brace is reported where it starts, at 8, not at the end of the text, where its
    // absence would be noticed. The OLE DB quote is treated alike.
    QTest::newRow("odbc: unterminated brace") << Syntax::Odbc << "A=1;PWD={abc" << 8;
    QTest::newRow("odbc: text after closing brace") << Syntax::Odbc << "PWD={a}b;" << 7;
    QTest::newRow("odbc: brace in keyword") << Syntax::Odbc << "{A}=1" << 0;
    QTest::newRow("oledb: keyword without equals") << Syntax::OleDb << "Provider=x;junk" << 11;
    QTest::newRow("oledb: unterminated quote") << Syntax::OleDb << "P=\"abc" << 2;
    // The position is that of the first character after the closing quote, here the blank at 5,
    // not the b at 6.
    QTest::newRow("oledb: text after closing quote") << Syntax::OleDb << "P='a' b" << 5;
    // The doubled equals belongs to the keyword, so the pair has no separator at all and the error
    // points to its start.
    QTest::newRow("oledb: only doubled equals") << Syntax::OleDb << "a==b" << 0;
    QTest::newRow("oledb: blank keyword") << Syntax::OleDb << "  =x" << 2;
}

void TestConnectionString::refusesMalformed()
{
    QFETCH(Syntax, syntax);
    QFETCH(QString, text);
    QFETCH(int, position);
    const ParseResult r = syntax == Syntax::Odbc ? datalinks::parseOdbc(text) : datalinks::parseOleDb(text);
    QVERIFY(!r.ok);
    // A refused string gives no partial list, so a caller cannot go on with half of the
    // properties.
    QVERIFY(r.properties.isEmpty());
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.errorPosition, position);
    // The message names no part of the input: the text may be a password typed in the wrong place.
    QVERIFY(!r.error.contains(QLatin1String("secret")));
    QVERIFY(!r.error.contains(QLatin1String("abc")));
}

void TestConnectionString::detectsSyntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Syntax>("syntax");

    QTest::newRow("odbc") << "DRIVER={SQLite3};Database=x" << true << Syntax::Odbc;
    QTest::newRow("provider makes OLE DB") << "Provider=SQLOLEDB;Data Source=\"a;b\"" << true << Syntax::OleDb;
    QTest::newRow("provider keyword in any case") << "  provider = x" << true << Syntax::OleDb;
    // Split at each semicolon, as OLE DB would, this text has a Provider keyword. The braces of
    // the ODBC reading make it part of the password.
    QTest::newRow("provider only inside a braced value stays ODBC")
        << "DRIVER=x;PWD={a;Provider=b}" << true << Syntax::Odbc;
    // As ODBC this text would be acceptable, with "open and its quote as a plain value. The
    // Provider keyword decides, so the user sees the OLE DB error instead of a wrong reading.
    QTest::newRow("broken OLE DB string is reported as OLE DB") << "Provider=x;P=\"open" << false << Syntax::OleDb;
    QTest::newRow("broken OLE DB string that the ODBC reading also refuses")
        << "Provider=x;P=\"a;b" << false << Syntax::OleDb;
    QTest::newRow("broken ODBC string") << "DRIVER=x;PWD={open" << false << Syntax::Odbc;
    // The reverse case: OLE DB would accept {a}b as a plain value, but without a Provider that
    // success does not count and the ODBC error stands.
    QTest::newRow("broken ODBC string that reads as OLE DB without provider")
        << "DRIVER=x;PWD={a}b" << false << Syntax::Odbc;
}

void TestConnectionString::detectsSyntax()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(Syntax, syntax);
    const ParseResult r = parseConnectionString(text);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.syntax, syntax);
}

void TestConnectionString::writesMinimalQuoting_data()
{
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<QString>("odbc");
    QTest::addColumn<QString>("oledb");

    QTest::newRow("plain") << PropertyList{{"A", "1"}, {"B", "x y"}} << "A=1;B=x y" << "A=1;B=x y";
    QTest::newRow("separator in value") << PropertyList{{"P", "a;b"}} << "P={a;b}" << "P=\"a;b\"";
    // The value begins with a brace, so ODBC must enclose it: an opening brace, then {a, then }}
    // for the inner brace, then the closing one. OLE DB gives braces no meaning and writes it
    // bare.
    QTest::newRow("closing brace inside braces doubled") << PropertyList{{"P", "{a}"}} << "P={{a}}}" << "P={a}";
    QTest::newRow("blanks around value") << PropertyList{{"P", " a "}} << "P={ a }" << "P=\" a \"";
    // A bare leading quote would open a quoted value in OLE DB. Single quotes enclose it without
    // any doubling.
    QTest::newRow("double quote picks single quotes") << PropertyList{{"P", "\"x"}} << "P=\"x" << "P='\"x'";
    QTest::newRow("both quotes: double doubled") << PropertyList{{"P", "'\"; "}} << "P={'\"; }" << "P=\"'\"\"; \"";
    // Written bare in OLE DB, P==x would read as the keyword P=x without a value. ODBC ends the
    // keyword at the first equals, so it needs no quotes.
    QTest::newRow("leading equals quoted in OLE DB") << PropertyList{{"P", "=x"}} << "P==x" << "P=\"=x\"";
    // ODBC has no escape for an equals sign in a keyword, so that writer leaves the property out
    // and the text is empty.
    QTest::newRow("equals in OLE DB keyword doubled") << PropertyList{{"a=b", "1"}} << "" << "a==b=1";
    // Readers trim keywords, so " A" would come back as "A"; both writers skip it and go on with
    // B.
    QTest::newRow("keyword with a blank edge is not written") << PropertyList{{" A", "1"}, {"B", "2"}} << "B=2"
                                                              << "B=2";
}

void TestConnectionString::writesMinimalQuoting()
{
    QFETCH(PropertyList, properties);
    QFETCH(QString, odbc);
    QFETCH(QString, oledb);
    // The exact text is compared, so quoting that is valid but not needed fails as well.
    QCOMPARE(writeOdbc(properties), odbc);
    QCOMPARE(writeOleDb(properties), oledb);
}

namespace {

// Characters that stress the grammar more often than chance would.
const QString nastyCharacters = QStringLiteral(";={}\"' \t=;{}}'\"ab Zé€\u00A0");

QString randomText(QRandomGenerator &rng, int maxLength)
{
    // bounded() excludes its limit; the + 1 makes maxLength itself possible, and 0 gives an empty
    // text.
    const int length = int(rng.bounded(maxLength + 1));
    QString text;
    for (int i = 0; i < length; ++i) {
        // Of ten picks, six take a character from the list above, three a letter from a to z, and
        // one a character from U+0020 to U+2FFF, so half a surrogate pair cannot occur.
        const quint32 pick = rng.bounded(10);
        if (pick < 6)
            text += nastyCharacters.at(rng.bounded(nastyCharacters.size()));
        else if (pick < 9)
            text += QChar(u'a' + rng.bounded(26));
        else
            text += QChar(char16_t(0x20 + rng.bounded(0x2FE0))); // any BMP character below the surrogates
    }
    return text;
}

PropertyList randomProperties(QRandomGenerator &rng, Syntax syntax)
{
    PropertyList list;
    const int count = int(rng.bounded(7));
    // Counts the entries stored, not the attempts: a keyword that is invalid in this syntax, or
    // already present in any case, is drawn again.
    while (list.size() < count) {
        const QString keyword = randomText(rng, 8);
        if (isValidKeyword(keyword, syntax) && !list.contains(keyword))
            list.set(keyword, randomText(rng, 12));
    }
    return list;
}

} // namespace

void TestConnectionString::roundTripsGeneratedProperties_data()
{
    QTest::addColumn<Syntax>("syntax");
    QTest::newRow("odbc") << Syntax::Odbc;
    QTest::newRow("oledb") << Syntax::OleDb;
}

void TestConnectionString::roundTripsGeneratedProperties()
{
    QFETCH(Syntax, syntax);
    // With a fixed seed each run draws the same lists, so the case number in a failure message is
    // enough to repeat it.
    QRandomGenerator rng(20261216);
    for (int i = 0; i < 20000; ++i) {
        const PropertyList original = randomProperties(rng, syntax);
        const QString text = write(original, syntax);
        const ParseResult back = syntax == Syntax::Odbc ? datalinks::parseOdbc(text) : datalinks::parseOleDb(text);
        if (!back.ok || !(back.properties == original)) {
            // The texts go in with one arg call, which replaces all their markers at once. One by
            // one, a percent sign and a digit in generated text could be taken for a marker.
            QFAIL(qPrintable(QStringLiteral("case %1: %2 -> \u00AB%3\u00BB -> %4 %5")
                                 .arg(i)
                                 .arg(QString::fromUtf8(QTest::toString(original)), text, back.error,
                                      QString::fromUtf8(QTest::toString(back.properties)))));
        }
    }
}

void TestConnectionString::writesForDriver_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<QString>("text");
    // Keywords expected in the warnings: these properties are left out of the text, and the others
    // are still written.
    QTest::addColumn<QStringList>("refused");

    const PropertyList awkwardPassword{{"UID", "u"}, {"PWD", "a;b}c{"}};
    QTest::newRow("generic braces the password")
        << DriverFamily::Generic << awkwardPassword << "UID=u;PWD={a;b}}c{}" << QStringList{};
    // For this family the password is enclosed and its closing braces doubled as in generic ODBC;
    // the rows that follow show that other keywords get no such treatment.
    QTest::newRow("psqlODBC undoes braces for the password")
        << DriverFamily::PostgreSQL << PropertyList{{"Username", "u"}, {"Password", " a;b}c{"}}
        << "Username=u;Password={ a;b}}c{}" << QStringList{};
    QTest::newRow("psqlODBC keeps other values raw, blanks included")
        << DriverFamily::PostgreSQL << PropertyList{{"Database", " x}y "}} << "Database= x}y " << QStringList{};
    QTest::newRow("psqlODBC cannot take a separator outside the password")
        << DriverFamily::PostgreSQL << PropertyList{{"Database", "a;b"}, {"Port", "5432"}} << "Port=5432"
        << QStringList{"Database"};
    QTest::newRow("psqlODBC cannot take a leading brace outside the password")
        << DriverFamily::PostgreSQL << PropertyList{{"ConnSettings", "{x}"}} << "" << QStringList{"ConnSettings"};
    QTest::newRow("psqlODBC pqopt braced without a closing brace inside")
        << DriverFamily::PostgreSQL << PropertyList{{"pqopt", "a=1;b=2"}} << "pqopt={a=1;b=2}" << QStringList{};
    // The value starts with a brace, so it would have to be enclosed, but it also holds a closing
    // brace, which this keyword cannot carry. Nothing is left but to refuse it.
    QTest::newRow("psqlODBC pqopt cannot hold a closing brace when braced")
        << DriverFamily::PostgreSQL << PropertyList{{"pqopt", "{a}"}} << "" << QStringList{"pqopt"};
    QTest::newRow("MariaDB braces and doubles")
        << DriverFamily::MariaDB << awkwardPassword << "UID=u;PWD={a;b}}c{}" << QStringList{};
    // Braces would not save the blank at the end, so the property is refused rather than sent as a
    // different password.
    QTest::newRow("MariaDB trims blanks, so such a value is refused")
        << DriverFamily::MariaDB << PropertyList{{"PWD", "pw "}, {"SERVER", "h"}} << "SERVER=h" << QStringList{"PWD"};
    QTest::newRow("SQLite takes braces literally")
        << DriverFamily::SQLite << PropertyList{{"Database", "{x}"}} << "Database={x}" << QStringList{};
    QTest::newRow("SQLite cannot take a separator")
        << DriverFamily::SQLite << PropertyList{{"Database", "/a;b.db"}, {"NoCreat", "1"}} << "NoCreat=1"
        << QStringList{"Database"};
    // The inner brace stays single, because what ends the value is "};" and not "}" alone. That is
    // also why the last pair needs its semicolon.
    QTest::newRow("FreeTDS ends every pair and braces without doubling")
        << DriverFamily::FreeTDS << PropertyList{{"UID", "u"}, {"PWD", "a;b}c{"}} << "UID=u;PWD={a;b}c{};"
        << QStringList{};
    QTest::newRow("FreeTDS cannot take a value containing };")
        << DriverFamily::FreeTDS << PropertyList{{"PWD", "a};b"}} << "" << QStringList{"PWD"};
    // In {{x}}; the first "};" begins at the second closing brace, so the reader gets {x} back
    // whole.
    QTest::newRow("FreeTDS: a closing brace at the end stays inside")
        << DriverFamily::FreeTDS << PropertyList{{"PWD", "{x}"}} << "PWD={{x}};" << QStringList{};
    QTest::newRow("invalid keyword is refused for every driver")
        << DriverFamily::Generic << PropertyList{{"A=B", "1"}} << "" << QStringList{"A=B"};
}

void TestConnectionString::writesForDriver()
{
    QFETCH(DriverFamily, family);
    QFETCH(PropertyList, properties);
    QFETCH(QString, text);
    QFETCH(QStringList, refused);
    const DriverWriteResult r = datalinks::writeForDriver(properties, family);
    QCOMPARE(r.text, text);
    QStringList warned;
    for (const QuotingWarning &w : r.warnings) {
        warned << w.keyword;
        QVERIFY(!w.reason.isEmpty());
    }
    QCOMPARE(warned, refused);
}

void TestConnectionString::warningNeverContainsValue()
{
    const QString secret = QStringLiteral("};");
    for (const DriverFamily family : {DriverFamily::PostgreSQL, DriverFamily::MariaDB, DriverFamily::SQLite,
                                      DriverFamily::FreeTDS}) {
        // The value is built so that each of the four families must refuse it: blanks at the
        // edges, a semicolon, and a "};" inside. The letters xq mark it, and must turn up neither
        // in the reason nor in the text.
        const DriverWriteResult r = writeForDriver({{"Database", QStringLiteral("  xq;") + secret + QStringLiteral("{zz ")}}, family);
        QCOMPARE(r.warnings.size(), 1);
        QVERIFY(!r.warnings.first().reason.contains(QLatin1String("xq")));
        QVERIFY(!r.text.contains(QLatin1String("xq")));
    }
}

// FreeTDS's reading as measured: a braced value ends at the first "};" and "}}" is not undone.
static PropertyList readAsFreeTds(QStringView text)
{
    PropertyList list;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // Relies on the form the FreeTDS writer gives: each pair has an equals sign and ends with
        // a semicolon, the last one too.
        const qsizetype eq = text.indexOf(u'=', pos);
        const QString keyword = text.sliced(pos, eq - pos).toString();
        pos = eq + 1;
        qsizetype end;
        QString value;
        if (text.sliced(pos).startsWith(u'{')) {
            // For PWD={{x}}; the search from the brace at 4 finds "};" at 8. The value is the 3
            // characters from 5, {x}, and reading goes on at 10.
            end = text.indexOf(u"};", pos);
            value = text.sliced(pos + 1, end - pos - 1).toString();
            pos = end + 2;
        } else {
            end = text.indexOf(u';', pos);
            value = text.sliced(pos, end - pos).toString();
            pos = end + 1;
        }
        list.set(keyword, value);
    }
    return list;
}

void TestConnectionString::freeTdsReadingOfWrittenText()
{
    QRandomGenerator rng(7);
    int written = 0;
    for (int i = 0; i < 5000; ++i) {
        const PropertyList original = randomProperties(rng, Syntax::Odbc);
        const DriverWriteResult r = writeForDriver(original, DriverFamily::FreeTDS);
        // What the writer refused is taken out by its warnings, so a property that is lost without
        // a warning makes the comparison fail.
        PropertyList expected = original;
        for (const QuotingWarning &w : r.warnings)
            expected.remove(w.keyword);
        written += int(expected.size());
        QCOMPARE(readAsFreeTds(r.text), expected);
    }
    // Guards against an empty success: a writer that refused nearly everything, with warnings,
    // would pass each comparison above.
    QVERIFY(written > 1000);
}

void TestConnectionString::findsDataLinkFileReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path"); // empty: no reference

    QTest::newRow("upper case") << "FILE NAME=/srv/x.udl" << "/srv/x.udl";
    QTest::newRow("mixed case and blanks") << "  File name = /srv/x.udl " << "/srv/x.udl";
    QTest::newRow("quoted path with separator") << "File Name=\"/srv/a;b.udl\"" << "/srv/a;b.udl";
    // Read as OLE DB, the semicolon would end the path at it's and leave x.udl as a pair without
    // an equals sign. The reference then takes all the text after the equals sign as the path.
    QTest::newRow("unquoted path with quote falls back to the rest")
        << "FILE NAME=/srv/it's;x.udl" << "/srv/it's;x.udl";
    QTest::newRow("with other keywords") << "Provider=x;File Name=/a.udl" << "/a.udl";
    QTest::newRow("ODBC string") << "DRIVER=x;Database=y" << "";
    QTest::newRow("keyword only similar") << "FileName=/a.udl" << "";
}

void TestConnectionString::findsDataLinkFileReference()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    const std::optional<QString> found = dataLinkFileReference(text);
    // No reference and an empty path look the same here, so the rows with an empty path accept
    // both.
    QCOMPARE(found.value_or(QString()), path);
}

void TestConnectionString::resolvesDataLinkFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pg.udl"));
    QVERIFY(writeDataLinkFile(path, QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=db;Username=a")).ok());

    // The string adds to what the file holds: its Username b replaces the file's a in the same
    // place, and the reference itself does not appear among the properties.
    const ParseResult r = resolveDataLinkFileReference(QStringLiteral("File Name=%1;Username=b").arg(path));
    QVERIFY2(r.ok, qPrintable(r.error));
    // The syntax is that of the file's content, although the string that refers to it has the OLE
    // DB form.
    QCOMPARE(r.syntax, Syntax::Odbc);
    QCOMPARE(r.properties,
             (PropertyList{{"DRIVER", "PostgreSQL Unicode"}, {"Servername", "db"}, {"Username", "b"}}));

    // A string that refers to no file is parsed as it is.
    const ParseResult plain = resolveDataLinkFileReference(u"DRIVER=x");
    QVERIFY(plain.ok);
    QCOMPARE(plain.properties, (PropertyList{{"DRIVER", "x"}}));
}

void TestConnectionString::reportsUnreadableDataLinkFile()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.udl"));
    const ParseResult r = resolveDataLinkFileReference(QStringLiteral("FILE NAME=") + missing);
    QVERIFY(!r.ok);
    QVERIFY(r.properties.isEmpty());
    // The path may be shown, unlike values, because the user needs to know which file could not be
    // read.
    QVERIFY2(r.error.contains(missing), qPrintable(r.error));

    const QString broken = dir.filePath(QStringLiteral("broken.udl"));
    // The file is written although its content cannot be parsed; the error must come from
    // resolving it.
    QVERIFY(writeDataLinkFile(broken, QStringLiteral("PWD={open")).ok());
    const ParseResult b = resolveDataLinkFileReference(QStringLiteral("FILE NAME=") + broken);
    QVERIFY(!b.ok);
    QVERIFY2(b.error.contains(broken), qPrintable(b.error));
    // The value "open" must not leak into the message. It is also the start of the word "opened",
    // so a message with that word passes.
    QVERIFY(!b.error.contains(QLatin1String("open")) || b.error.contains(QLatin1String("opened")));
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestConnectionString)
#include "tst_connectionstring.moc"
