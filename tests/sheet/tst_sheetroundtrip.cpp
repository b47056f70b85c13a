// What the property sheet gives back for strings it cannot improve on: another provider's OLE DB
// string comes back as it went in, and a string that names two connections is reduced to the one
// the driver manager uses, with the other named where the user sees it.
#include "ConnectionString.h"
#include "DataLinkSheet.h"
#include "DialogScript.h"
#include "OdbcCatalogue.h"
#include "SheetControls.h"
#include "SheetRules.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using namespace datalinks;

namespace {
SheetPreset presetOf(const QString &text)
{
    return presetFromString(text, familyForProperties);
}
} // namespace

class tst_SheetRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void otherProvidersComeBackAsTheyWentIn_data();
    void otherProvidersComeBackAsTheyWentIn();
    void sheetAcceptsOtherProviderWithoutQuestion();
    void sheetNamesTheIgnoredTarget();
    void sheetNamesWhatTheReadingDropped_data();
    void sheetNamesWhatTheReadingDropped();
};

void tst_SheetRoundTrip::otherProvidersComeBackAsTheyWentIn_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("keyword with an equals sign") << "Provider=SQLOLEDB.1;Data Source=srv;Odd==Key=v";
    QTest::newRow("quoted values, both quotes")
        << "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"C:\\a;b.accdb\";Jet OLEDB:System Database='x\";y'";
    QTest::newRow("password kept as given, with Persist Security Info")
        << "Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=\"p;w\";Persist Security Info=True";
    QTest::newRow("keyword spelt like an ODBC one") << "Provider=SQLNCLI11;DRIVER=x;DSN=y;Extended Properties=\"a=b;c\"";
}

void tst_SheetRoundTrip::otherProvidersComeBackAsTheyWentIn()
{
    QFETCH(QString, text);
    const SheetPreset preset = presetOf(text);
    QVERIFY2(preset.ok, qPrintable(preset.note));
    QVERIFY2(preset.note.isEmpty(), qPrintable(preset.note));
    const DriverWriteResult written = initializationString(preset.settings, /*includePassword=*/true);
    QCOMPARE(written.text, text);
    QVERIFY(written.warnings.isEmpty());
    // A data-link file holds the string itself, not wrapped for the ODBC provider.
    QCOMPARE(dataLinkFileString(preset.settings), text);
}

void tst_SheetRoundTrip::sheetAcceptsOtherProviderWithoutQuestion()
{
    const QString text = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Odd==Key=v");
    const SheetPreset preset = presetOf(text);
    DataLinkSheet sheet;
    sheet.preset(preset.settings, preset.note);
    QVERIFY(sheet.quotingWarningFor(QStringLiteral("Odd=Key")).isEmpty());
    QVERIFY(!control<QLabel>(sheet, "QuotingWarnings")->isVisibleTo(&sheet));
    DialogScript script;
    sheet.accept();
    QVERIFY2(script.titles.isEmpty(), qPrintable(script.titles.join(u',')));
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(initializationString(sheet.settings(), true).text, text);
}

// A list the user made with both a DSN and a DRIVER: the DSN is written first and used, and the
// sheet says, beside the field and before OK, that DRIVER will not be.
void tst_SheetRoundTrip::sheetNamesTheIgnoredTarget()
{
    DataLinkSheet sheet;
    sheet.preset({PropertyList{{"DSN", "UserPg"}, {"DRIVER", "SQLite3"}, {"UID", "joe"}}, DriverFamily::Generic, false});
    QVERIFY(!sheet.quotingWarningFor(QStringLiteral("DRIVER")).isEmpty());
    QVERIFY(sheet.quotingWarningFor(QStringLiteral("DSN")).isEmpty());
    QVERIFY(control<QLabel>(sheet, "QuotingWarnings")->text().contains(QStringLiteral("DRIVER")));
    const QString written = initializationString(sheet.settings(), true).text;
    QCOMPARE(parseOdbc(written).properties, (PropertyList{{"DSN", "UserPg"}, {"UID", "joe"}}));

    DialogScript script;
    QString question;
    script.then([&](QDialog &dialog) {
        question = static_cast<QMessageBox &>(dialog).text();
        return int(QMessageBox::No);
    });
    sheet.accept();
    QVERIFY(question.contains(QStringLiteral("DRIVER")));
    QVERIFY(sheet.result() != QDialog::Accepted);
}

void tst_SheetRoundTrip::sheetNamesWhatTheReadingDropped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("written");
    QTest::newRow("DSN twice") << "DSN=UserPg;DSN=SystemSqlite" << "DSN" << "DSN=SystemSqlite";
    QTest::newRow("DSN, then DRIVER") << "DSN=UserPg;DRIVER=SQLite3;UID=joe" << "DRIVER" << "DSN=UserPg;UID=joe";
    QTest::newRow("ODBC provider: Data Source over a DRIVER in Extended Properties")
        << "Provider=MSDASQL.1;Data Source=UserPg;Extended Properties=\"DRIVER=/x/d.so;SERVER=h\"" << "DRIVER"
        << "DSN=UserPg;SERVER=h";
    QTest::newRow("ODBC provider: two DRIVERs in Extended Properties")
        << "Provider=MSDASQL.1;Extended Properties=\"DRIVER=SQLite;DRIVER=SQLite3\"" << "DRIVER" << "DRIVER=SQLite3";
}

void tst_SheetRoundTrip::sheetNamesWhatTheReadingDropped()
{
    QFETCH(QString, text);
    QFETCH(QString, dropped);
    QFETCH(QString, written);
    const SheetPreset preset = presetOf(text);
    QVERIFY(preset.ok);
    DataLinkSheet sheet;
    sheet.preset(preset.settings, preset.note);
    QVERIFY(control<QLabel>(sheet, "ParseError")->isVisibleTo(&sheet));
    QVERIFY2(control<QLabel>(sheet, "ParseError")->text().startsWith(dropped + QStringLiteral(": ")),
             qPrintable(control<QLabel>(sheet, "ParseError")->text()));
    const QString result = initializationString(sheet.settings(), true).text;
    QCOMPARE(result, written);
    // What the sheet gives back reads back as the same settings, with nothing more to say.
    const SheetPreset again = presetOf(result);
    QVERIFY2(again.note.isEmpty(), qPrintable(again.note));
    QCOMPARE(again.settings.properties, sheet.settings().properties);
}

QTEST_MAIN(tst_SheetRoundTrip)
#include "tst_sheetroundtrip.moc"
