// Bad connection strings, driven through every place a string enters the program: the editor's
// load and compose rules (which pass a literal string through untouched), the grammar, and the
// data-link service that presets the property sheet from the string and writes it back out.
// Each ends in the properties exactly as written or in a reason with a position; nothing is cut.

#include "ConnEditRules.h"
#include "ConnectionString.h"
#include "SheetRules.h"

#include <QTest>

using namespace datalinks;

namespace {

constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;

QString lone(char16_t unit) { return QString(QChar(unit)); }

} // namespace

class TestBadConnectionStrings : public QObject
{
    Q_OBJECT

private slots:
    void readsOrRefusesWithoutLoss_data();
    void readsOrRefusesWithoutLoss();
    void editorPassesAnyTextThroughUntouched_data() { readsOrRefusesWithoutLoss_data(); }
    void editorPassesAnyTextThroughUntouched();
    void valuesNoDriverCanReceiveAreFlaggedNotSent_data();
    void valuesNoDriverCanReceiveAreFlaggedNotSent();
};

void TestBadConnectionStrings::readsOrRefusesWithoutLoss_data()
{
    QTest::addColumn<QString>("text");
    // The properties read, or empty when the text must be refused.
    QTest::addColumn<PropertyList>("expected");
    // A piece of the reason given for a refusal.
    QTest::addColumn<QString>("reason");

    const QString huge(tenMegabytes, u'x');
    QTest::newRow("10 MB value") << "DRIVER={SQLite3};Database=" + huge
                                 << PropertyList{{"DRIVER", "SQLite3"}, {"Database", huge}} << QString();
    QString bracedHuge = huge;
    bracedHuge[0] = u'}';
    bracedHuge[tenMegabytes / 2] = u';';
    QString bracedHugeText = bracedHuge;
    bracedHugeText.replace(u'}', QLatin1String("}}"));
    QTest::newRow("10 MB braced value with '}}' and ';'")
        << "PWD={" + bracedHugeText + "}" << PropertyList{{"PWD", bracedHuge}} << QString();
    QTest::newRow("10 MB OLE DB quoted value") << "Provider=SQLOLEDB;Data Source=\"" + huge + "\""
                                               << PropertyList{{"Provider", "SQLOLEDB"}, {"Data Source", huge}}
                                               << QString();
    QTest::newRow("10 MB value, brace left open") << "PWD={" + huge << PropertyList{} << "closing '}'";
    QTest::newRow("10 MB of separators") << QString(tenMegabytes, u';') << PropertyList{} << QString();

    QTest::newRow("NUL in values") << QStringLiteral("Server=a") + QChar(0) + "b;PWD={c" + QChar(0) + "}"
                                   << PropertyList{{"Server", QStringLiteral("a") + QChar(0) + "b"},
                                                   {"PWD", QStringLiteral("c") + QChar(0)}}
                                   << QString();
    QTest::newRow("NUL alone") << QString(QChar(0)) << PropertyList{} << "'='";

    QTest::newRow("'}}' outside braces is text") << "A=}};B=x}" << PropertyList{{"A", "}}"}, {"B", "x}"}} << QString();
    QTest::newRow("brace opened twice") << "A={{x}" << PropertyList{{"A", "{x"}} << QString();
    QTest::newRow("brace closed early, text after") << "A={x}y}" << PropertyList{} << "Only ';'";
    QTest::newRow("brace in keyword") << "{A=1" << PropertyList{} << "brace";
    QTest::newRow("only a closing brace") << "}" << PropertyList{} << "brace";
    QTest::newRow("OLE DB quote left open") << "Provider=x;Password=\"abc" << PropertyList{} << "closing quote";
    QTest::newRow("OLE DB quotes mixed") << "Provider=x;P='a\"b';Q=\"it's\""
                                         << PropertyList{{"Provider", "x"}, {"P", "a\"b"}, {"Q", "it's"}} << QString();
    QTest::newRow("OLE DB text after a quote") << "Provider=x;P=\"a\"b" << PropertyList{} << "Only ';'";

    QTest::newRow("'==' keywords") << "Provider=x;a==b=c;==d=e;f===g"
                                   << PropertyList{{"Provider", "x"}, {"a=b", "c"}, {"=d", "e"}, {"f=", "g"}} << QString();
    QTest::newRow("'==' and nothing else") << "Provider=x;a==b" << PropertyList{} << "'='";
    QTest::newRow("'==' in ODBC is part of the value") << "A==b" << PropertyList{{"A", "=b"}} << QString();

    QTest::newRow("lone high surrogate") << "UID=" + lone(0xD800) + ";PWD={" + lone(0xDBFF) + "}"
                                         << PropertyList{{"UID", lone(0xD800)}, {"PWD", lone(0xDBFF)}} << QString();
    QTest::newRow("lone low surrogate in a keyword") << "K" + lone(0xDC00) + "=1"
                                                     << PropertyList{{"K" + lone(0xDC00), "1"}} << QString();
    QTest::newRow("pair reversed") << "Provider=x;P=\"" + lone(0xDC00) + lone(0xD800) + "\""
                                   << PropertyList{{"Provider", "x"}, {"P", lone(0xDC00) + lone(0xD800)}} << QString();
}

void TestBadConnectionStrings::readsOrRefusesWithoutLoss()
{
    QFETCH(QString, text);
    QFETCH(PropertyList, expected);
    QFETCH(QString, reason);

    const ParseResult parsed = parseConnectionString(text);
    if (!reason.isEmpty()) {
        QVERIFY(!parsed.ok);
        QVERIFY2(parsed.error.contains(reason), qPrintable(parsed.error));
        QVERIFY(parsed.errorPosition >= 0 && parsed.errorPosition <= text.size());
        // A reason, not an echo of the text (which may hold a password).
        QVERIFY(parsed.error.size() < 200);
    } else {
        QVERIFY2(parsed.ok, qPrintable(parsed.error.left(200)));
        QVERIFY(parsed.properties == expected);
        // Written back in its own syntax it reads the same, value for value.
        const QString written = write(parsed.properties, parsed.syntax);
        QVERIFY(parseConnectionString(written).properties == expected);
    }

    // The property sheet is preset from the same text: the same refusal, shown as a note, or
    // every property kept.
    const SheetPreset preset = presetFromString(text, [](const PropertyList &) { return DriverFamily::Generic; });
    QCOMPARE(preset.ok, parsed.ok || text.trimmed().isEmpty());
    if (!preset.ok) {
        QVERIFY(preset.note.contains(reason));
        QVERIFY(preset.settings.properties.isEmpty());
    } else {
        QVERIFY(preset.settings.properties == expected);
    }
}

void TestBadConnectionStrings::editorPassesAnyTextThroughUntouched()
{
    QFETCH(QString, text);
    const auto directory = [] { return QStringLiteral("/d"); };
    const EditorState loaded = loadConnectionString(text, directory);
    QVERIFY(!loaded.useDataLinkFile);
    QVERIFY(loaded.connectionString == text);
    QVERIFY(composeConnectionString(loaded, directory) == text);
}

void TestBadConnectionStrings::valuesNoDriverCanReceiveAreFlaggedNotSent_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + "b";
    QTest::newRow("lone high surrogate") << "a" + lone(0xD800);
    QTest::newRow("lone low surrogate") << lone(0xDC00) + "b";
    QTest::newRow("pair reversed") << lone(0xDC00) + lone(0xD800);
}

// ODBC hands drivers C strings, and the connection test hands its helper UTF-8: a NUL would cut
// the string there and a lone surrogate would become U+FFFD, so a different password (or
// database) would be sent without a word. Such a value is reported and left out instead.
void TestBadConnectionStrings::valuesNoDriverCanReceiveAreFlaggedNotSent()
{
    QFETCH(QString, value);
    for (const DriverFamily family : {DriverFamily::Generic, DriverFamily::PostgreSQL, DriverFamily::MariaDB,
                                      DriverFamily::SQLite, DriverFamily::FreeTDS}) {
        const DriverWriteResult written =
            writeForDriver({{"DRIVER", "x"}, {"PWD", value}, {"UID", "u"}}, family);
        QCOMPARE(written.warnings.size(), 1);
        QCOMPARE(written.warnings.first().keyword, QStringLiteral("PWD"));
        QVERIFY(!written.warnings.first().reason.contains(value));
        QVERIFY(!written.text.contains(value));
        QVERIFY(written.text.contains(QLatin1String("UID=u")));
    }
}

QTEST_GUILESS_MAIN(TestBadConnectionStrings)
#include "tst_badconnectionstrings.moc"
