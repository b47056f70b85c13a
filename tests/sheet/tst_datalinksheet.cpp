#include "ConnectionString.h"
#include "DataLinkFile.h"
#include "DataLinkSheet.h"
#include "DialogScript.h"
#include "OdbcCatalogue.h"
#include "PropertyText.h"
#include "SheetControls.h"
#include "SheetRules.h"
#include "../datalinks/SilentListener.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

using namespace datalinks;

namespace {
const QString sheetData = QStringLiteral(QUORLIN_SHEET_DATA);
const QString mask = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

void presetSheet(DataLinkSheet &sheet, const QString &text)
{
    const SheetPreset preset = presetFromString(text, familyForProperties);
    QVERIFY2(preset.ok, qPrintable(preset.note));
    sheet.preset(preset.settings, preset.note);
}

QString fieldText(const DataLinkSheet &sheet, const QString &keyword)
{
    QWidget *editor = sheet.fieldEditor(keyword);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentText();
    return QStringLiteral("<no field>");
}

QModelIndex gridIndex(const DataLinkSheet &sheet, int row, int column)
{
    return control<QTableView>(sheet, "AllGrid")->model()->index(row, column);
}

// What the grid shows in a cell, as the user reads it (passwords masked).
QString gridCell(const DataLinkSheet &sheet, int row, int column)
{
    return gridIndex(sheet, row, column).data().toString();
}

// Commits a cell's new text, as the grid's editor does when the user presses Enter.
void setGridCell(const DataLinkSheet &sheet, int row, int column, const QString &text)
{
    control<QTableView>(sheet, "AllGrid")->model()->setData(gridIndex(sheet, row, column), text, Qt::EditRole);
}

QString gridText(const DataLinkSheet &sheet)
{
    QStringList rows;
    for (int row = 0; row < control<QTableView>(sheet, "AllGrid")->model()->rowCount(); ++row)
        rows.append(gridCell(sheet, row, 0) + u'=' + gridCell(sheet, row, 1));
    return rows.join(u'|');
}

QTreeWidgetItem *providerItem(const DataLinkSheet &sheet, const QString &name)
{
    const auto found = control<QTreeWidget>(sheet, "ProviderList")->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

int gridRow(const DataLinkSheet &sheet, const QString &keyword)
{
    for (int row = 0; row < control<QTableView>(sheet, "AllGrid")->model()->rowCount(); ++row) {
        if (gridCell(sheet, row, 0) == keyword)
            return row;
    }
    return -1;
}

void replaceText(QWidget *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

QString resultString(const DataLinkSheet &sheet)
{
    return initializationString(sheet.settings(), /*includePassword=*/true).text;
}

// Shows the All tab and opens the editor of a row's value, as F2 there does.
QLineEdit *openGridValueEditor(DataLinkSheet &sheet, int row)
{
    sheet.show();
    control<QTabWidget>(sheet, "Tabs")->setCurrentWidget(control<QWidget>(sheet, "AllPage"));
    auto *grid = control<QTableView>(sheet, "AllGrid");
    grid->setCurrentIndex(gridIndex(sheet, row, 1));
    grid->edit(gridIndex(sheet, row, 1));
    return grid->viewport()->findChild<QLineEdit *>();
}

} // namespace

class tst_DataLinkSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsDriversAndDataSources();
    void driverTextsAreShownAsWritten();
    void gridNamesAKeywordTheDriverIgnores();
    void choosingOnProviderTabSetsSource();
    void presetsFromString_data();
    void presetsFromString();
    void masksPasswordWithShowToggle();
    void gridMasksSecretsInsideSettings();
    void allowSavingPasswordDecidesResult();
    void blankPasswordWritesEmptyValue();
    void allGridRoundTripsUnknownKeywords();
    void allGridRefusesBadNames_data();
    void allGridRefusesBadNames();
    void quotingWarningShowsBesideFieldBeforeOk();
    void testButtonWhileRunningAndCancel();
    void testConnectionSucceedsWithSqlite();
    void testConnectionFailureHidesPassword();
    void testConnectionFailureSaysWhatWentWrong();
    void testConnectionShowsTheWholeVerdict_data();
    void testConnectionShowsTheWholeVerdict();
    void testConnectionSaysWhatAndWhy_data();
    void testConnectionSaysWhatAndWhy();
    void databaseListComesFromTheServer_data();
    void databaseListComesFromTheServer();
    void databaseListFailureKeepsWhatIsTyped();
    void databaseListThroughDataSource();
    void databaseFileChooser();
    void tlsFileChoosersWriteWhereTheDriverReads_data();
    void tlsFileChoosersWriteWhereTheDriverReads();
    void unreadableLibpqParametersAreKeptAndExplained();
    void tlsChoicesSayWhatTheyDo();
    void savesDataLinkFileWithOverwriteQuestion();
    void keyboardReachesEveryControl_data();
    void keyboardReachesEveryControl();
};

void tst_DataLinkSheet::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("ODBCSYSINI").startsWith(sheetData), "the catalogue must read the fixtures");
}

void tst_DataLinkSheet::listsDriversAndDataSources()
{
    DataLinkSheet sheet;
    for (const QString &name : {QStringLiteral("SQLite3"), QStringLiteral("PostgreSQL Unicode"),
                                QStringLiteral("UserPg"), QStringLiteral("SystemSqlite")}) {
        const QTreeWidgetItem *item = providerItem(sheet, name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY2(item->flags() & Qt::ItemIsEnabled, qPrintable(name));
        QVERIFY2(item->flags() & Qt::ItemIsSelectable, qPrintable(name));
    }
    QCOMPARE(providerItem(sheet, QStringLiteral("UserPg"))->parent(),
             providerItem(sheet, QStringLiteral("SystemSqlite"))->parent());

    // Its library is not there: greyed, not choosable, and the reason is on the row.
    const QTreeWidgetItem *ghost = providerItem(sheet, QStringLiteral("Ghost"));
    QVERIFY(ghost);
    QVERIFY(!(ghost->flags() & Qt::ItemIsEnabled));
    QVERIFY(!(ghost->flags() & Qt::ItemIsSelectable));
    QVERIFY2(ghost->text(1).startsWith(QStringLiteral("Not available: ")) && ghost->text(1).size() > 15,
             qPrintable(ghost->text(1)));
    QVERIFY(!control<QLabel>(sheet, "NoDriverMessage")->isVisibleTo(&sheet));

    // Its setup library is not installed, as in Debian's own entry: the driver stays choosable and
    // the note says so; a setup library that loads earns no note.
    const QTreeWidgetItem *postgres = providerItem(sheet, QStringLiteral("PostgreSQL Unicode"));
    QVERIFY(postgres->flags() & Qt::ItemIsEnabled);
    for (const int column : {0, 1}) {
        const QString note = postgres->toolTip(column);
        QVERIFY2(note.contains(QLatin1String("Its setup library libodbcpsqlS.so cannot be loaded ("))
                     && note.contains(QLatin1String("libodbcpsqlS.so: cannot open shared object file"))
                     && note.contains(QLatin1String("connecting does not need it")),
                 qPrintable(note));
    }
    const QTreeWidgetItem *sqlite = providerItem(sheet, QStringLiteral("SQLite3"));
    QVERIFY2(!sqlite->toolTip(0).contains(QLatin1String("setup library")), qPrintable(sqlite->toolTip(0)));
    QVERIFY(sqlite->toolTip(0).contains(QLatin1String("SQLite3 ODBC Driver")));
}

// Names and descriptions come from odbcinst.ini, which anyone may write: a tooltip
// shows them as written, never as markup that would hide what they say.
void tst_DataLinkSheet::driverTextsAreShownAsWritten()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QFile list(config.filePath(QStringLiteral("odbcinst.ini")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("[<b>Bold</b> driver]\nDescription=<i>slanted</i> as written\nDriver=libsqlite3odbc.so\n");
    list.close();
    const QByteArray saved = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", QFile::encodeName(config.path()));
    const auto restore = qScopeGuard([&] { qputenv("ODBCSYSINI", saved); });

    DataLinkSheet sheet;
    // As QToolTip reads a tip: rich text when Qt takes it for markup, else plain.
    const auto shown = [](const QString &tip) {
        QTextDocument document;
        if (Qt::mightBeRichText(tip))
            document.setHtml(tip);
        else
            document.setPlainText(tip);
        return document.toPlainText();
    };
    const QTreeWidgetItem *bold = providerItem(sheet, QStringLiteral("<b>Bold</b> driver"));
    QVERIFY(bold);
    QVERIFY2(shown(bold->toolTip(1)).contains(QLatin1String("<i>slanted</i> as written")), qPrintable(bold->toolTip(1)));
}

void tst_DataLinkSheet::choosingOnProviderTabSetsSource()
{
    DataLinkSheet sheet;
    control<QTreeWidget>(sheet, "ProviderList")->setCurrentItem(providerItem(sheet, QStringLiteral("SQLite3")));
    QCOMPARE(resultString(sheet), QStringLiteral("DRIVER=SQLite3"));
    QVERIFY(control<QRadioButton>(sheet, "UseDriverFields")->isChecked());
    QVERIFY2(sheet.fieldEditor(QStringLiteral("Database")), "the SQLite fields are shown");
    QVERIFY(!sheet.fieldEditor(QStringLiteral("Servername")));
    QTest::keyClick(control<QPushButton>(sheet, "NextButton"), Qt::Key_Space);
    QCOMPARE(control<QTabWidget>(sheet, "Tabs")->currentWidget(), control<QWidget>(sheet, "ConnectionPage"));

    control<QTreeWidget>(sheet, "ProviderList")->setCurrentItem(providerItem(sheet, QStringLiteral("UserPg")));
    QVERIFY(control<QRadioButton>(sheet, "UseDataSourceName")->isChecked());
    QCOMPARE(control<QComboBox>(sheet, "DataSourceName")->currentText(), QStringLiteral("UserPg"));
    QCOMPARE(resultString(sheet), QStringLiteral("DSN=UserPg"));
    QVERIFY2(sheet.fieldEditor(QStringLiteral("Servername")), "the data source's driver gives the fields");

    // Back to the driver fields: the data source name goes, no driver is chosen.
    control<QRadioButton>(sheet, "UseDriverFields")->click();
    QCOMPARE(resultString(sheet), QString());
}

void tst_DataLinkSheet::presetsFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<bool>("dataSourceName");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("grid");

    QTest::newRow("ODBC with a driver") << "DRIVER={SQLite3};Database=/tmp/a.db;Timeout=5000;NoCreat=1"
                                        << "SQLite3" << false << "Database=/tmp/a.db|Timeout=5000|NoCreat=1" << ""
                                        << "" << "DRIVER=SQLite3|Database=/tmp/a.db|Timeout=5000|NoCreat=1";
    QTest::newRow("ODBC with a data source, aliases of the driver")
        << "DSN=UserPg;UID=joe;PWD=pw;Server=db.example;SSLmode=require" << "UserPg" << true
        << "Servername=db.example|SSLmode=require" << "joe" << "pw"
        << "DSN=UserPg|UID=joe|PWD=" + mask + "|Server=db.example|SSLmode=require";
    QTest::newRow("OLE DB for the ODBC provider")
        << "Provider=MSDASQL.1;Persist Security Info=True;Data Source=UserPg;User ID=joe;Password=\"p;w\";"
           "Initial Catalog=sales;Extended Properties=\"Port=5433\""
        << "UserPg" << true << "Port=5433|Database=sales" << "joe" << "p;w"
        << "Port=5433|DSN=UserPg|UID=joe|PWD=" + mask + "|DATABASE=sales";
    QTest::newRow("OLE DB for another provider: the All grid")
        << "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=db;Integrated Security=SSPI" << "" << false << ""
        << "" << "" << "Provider=SQLOLEDB|Data Source=srv|Initial Catalog=db|Integrated Security=SSPI";
}

void tst_DataLinkSheet::presetsFromString()
{
    DataLinkSheet sheet;
    presetSheet(sheet, fetched<QString>("text"));
    QCOMPARE(gridText(sheet), fetched<QString>("grid"));
    QFETCH(QString, provider);
    const QTreeWidgetItem *current = control<QTreeWidget>(sheet, "ProviderList")->currentItem();
    QCOMPARE(current ? current->text(0) : QString(), provider);
    QCOMPARE(control<QRadioButton>(sheet, "UseDataSourceName")->isChecked(), fetched<bool>("dataSourceName"));
    QCOMPARE(control<QRadioButton>(sheet, "UseDriverFields")->isChecked(), !control<QRadioButton>(sheet, "UseDataSourceName")->isChecked());
    for (const Property &field : propertiesFrom(fetched<QString>("fields")))
        QCOMPARE(fieldText(sheet, field.keyword), field.value);
    QCOMPARE(control<QLineEdit>(sheet, "UserName")->text(), fetched<QString>("user"));
    QCOMPARE(control<QLineEdit>(sheet, "Password")->text(), fetched<QString>("password"));
    QCOMPARE(control<QTabWidget>(sheet, "Tabs")->currentWidget(), control<QWidget>(sheet, "ConnectionPage"));
    QVERIFY(!control<QLabel>(sheet, "ParseError")->isVisibleTo(&sheet));
}

void tst_DataLinkSheet::masksPasswordWithShowToggle()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe"));
    QCOMPARE(control<QLineEdit>(sheet, "Password")->echoMode(), QLineEdit::Password);
    QTest::keyClicks(control<QLineEdit>(sheet, "Password"), QStringLiteral("hunter2"));
    QCOMPARE(control<QLineEdit>(sheet, "Password")->echoMode(), QLineEdit::Password);
    QTest::mouseClick(control<QCheckBox>(sheet, "ShowPassword"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(sheet, "Password")->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(control<QCheckBox>(sheet, "ShowPassword"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(sheet, "Password")->echoMode(), QLineEdit::Password);

    // The grid shows a mask; its editor is masked too, and what it commits becomes the password.
    const int row = gridRow(sheet, QStringLiteral("Password"));
    QVERIFY(row >= 0);
    QCOMPARE(gridCell(sheet, row, 1), mask);
    QLineEdit *editor = openGridValueEditor(sheet, row);
    QVERIFY(editor);
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    QCOMPARE(editor->text(), QStringLiteral("hunter2"));
    editor->setText(QStringLiteral("hunter3"));
    QTest::keyClick(editor, Qt::Key_Return); // the delegate commits from the event loop
    QTRY_COMPARE(control<QLineEdit>(sheet, "Password")->text(), QStringLiteral("hunter3"));
    QCOMPARE(gridCell(sheet, row, 1), mask);
}

// pqopt carries libpq's own settings, its password among them: the grid shows the rest of it
// and masks the password, edits it masked, and keeps what is committed.
void tst_DataLinkSheet::gridMasksSecretsInsideSettings()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe;pqopt={sslmode=require password=Zq9Secret77}"));
    const int row = gridRow(sheet, QStringLiteral("pqopt"));
    QVERIFY(row >= 0);
    const QString value = gridCell(sheet, row, 1);
    QVERIFY2(!value.contains(QLatin1String("Zq9Secret77")), qPrintable(value));
    QVERIFY2(value.contains(QLatin1String("sslmode=require")), qPrintable(value));
    QLineEdit *editor = openGridValueEditor(sheet, row);
    QVERIFY(editor);
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    editor->setText(QStringLiteral("sslmode=verify-full password=Zq9Secret78"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(gridCell(sheet, row, 1).contains(QLatin1String("sslmode=verify-full")));
    QVERIFY(!gridCell(sheet, row, 1).contains(QLatin1String("Zq9Secret78")));
    control<QCheckBox>(sheet, "AllowSavingPassword")->setChecked(true);
    QVERIFY2(resultString(sheet).contains(QLatin1String("password=Zq9Secret78")), qPrintable(resultString(sheet)));
}

void tst_DataLinkSheet::allowSavingPasswordDecidesResult()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe"));
    QTest::keyClicks(control<QLineEdit>(sheet, "Password"), QStringLiteral("s3cret"));

    // A string without a password leaves saving it off, and the sheet says what that means.
    QVERIFY(!control<QCheckBox>(sheet, "AllowSavingPassword")->isChecked());
    QVERIFY(!control<QLabel>(sheet, "AllowSavingNote")->text().isEmpty());
    QCOMPARE(resultString(sheet), QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe"));
    QVERIFY(!dataLinkFileString(sheet.settings()).contains(QStringLiteral("s3cret")));

    QTest::mouseClick(control<QCheckBox>(sheet, "AllowSavingPassword"), Qt::LeftButton);
    QVERIFY(control<QLabel>(sheet, "AllowSavingNote")->text().isEmpty());
    QCOMPARE(resultString(sheet), QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe;Password=s3cret"));
}

void tst_DataLinkSheet::blankPasswordWritesEmptyValue()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe;Password=old"));
    QVERIFY(control<QCheckBox>(sheet, "AllowSavingPassword")->isChecked());
    QTest::mouseClick(control<QCheckBox>(sheet, "BlankPassword"), Qt::LeftButton);
    QVERIFY(!control<QLineEdit>(sheet, "Password")->isEnabled());
    QVERIFY(control<QLineEdit>(sheet, "Password")->text().isEmpty());
    QCOMPARE(resultString(sheet), QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe;Password="));
    QTest::mouseClick(control<QCheckBox>(sheet, "BlankPassword"), Qt::LeftButton);
    QVERIFY(control<QLineEdit>(sheet, "Password")->isEnabled());
    QCOMPARE(resultString(sheet), QStringLiteral("DRIVER=PostgreSQL Unicode;Username=joe"));
}

void tst_DataLinkSheet::allGridRoundTripsUnknownKeywords()
{
    DataLinkSheet sheet;
    const QString initial = QStringLiteral("DRIVER=Unknown Driver;Zork={a;b};DATABASE=one;Mystery= x ;Empty=");
    presetSheet(sheet, initial);
    // Untouched, the string comes back as it was.
    QCOMPARE(parseOdbc(resultString(sheet)).properties, parseOdbc(initial).properties);

    // A driver field edit changes its own property, in its place.
    replaceText(sheet.fieldEditor(QStringLiteral("DATABASE")), QStringLiteral("two"));
    QCOMPARE(textOf(sheet.settings().properties),
             QStringLiteral("DRIVER=Unknown Driver|Zork=a;b|DATABASE=two|Mystery= x |Empty="));

    // Add, rename and fill a property in the grid.
    QTest::mouseClick(control<QPushButton>(sheet, "AddProperty"), Qt::LeftButton);
    const int added = control<QTableView>(sheet, "AllGrid")->model()->rowCount() - 1;
    QCOMPARE(gridCell(sheet, added, 0), QStringLiteral("Keyword"));
    setGridCell(sheet, added, 0, QStringLiteral("Extra"));
    setGridCell(sheet, added, 1, QStringLiteral("v;w"));
    // A grid edit shows in the field of a known keyword.
    setGridCell(sheet, gridRow(sheet, QStringLiteral("DATABASE")), 1, QStringLiteral("three"));
    QCOMPARE(fieldText(sheet, QStringLiteral("DATABASE")), QStringLiteral("three"));

    control<QTableView>(sheet, "AllGrid")->setCurrentIndex(gridIndex(sheet, gridRow(sheet, QStringLiteral("Mystery")), 1));
    QTest::mouseClick(control<QPushButton>(sheet, "RemoveProperty"), Qt::LeftButton);
    QCOMPARE(textOf(sheet.settings().properties),
             QStringLiteral("DRIVER=Unknown Driver|Zork=a;b|DATABASE=three|Empty=|Extra=v;w"));
    const ParseResult back = parseOdbc(resultString(sheet));
    QVERIFY(back.ok);
    QCOMPARE(back.properties, sheet.settings().properties);
}

void tst_DataLinkSheet::allGridRefusesBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("equals sign") << "a=b";
    QTest::newRow("brace") << "{x}";
    QTest::newRow("empty") << "";
    QTest::newRow("existing, other case") << "mystery";
}

void tst_DataLinkSheet::allGridRefusesBadNames()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=Unknown Driver;Zork=1;Mystery=2"));
    const PropertyList before = sheet.settings().properties;
    setGridCell(sheet, gridRow(sheet, QStringLiteral("Zork")), 0, fetched<QString>("name"));
    QCOMPARE(textOf(sheet.settings().properties), textOf(before));
    QCOMPARE(gridText(sheet), QStringLiteral("DRIVER=Unknown Driver|Zork=1|Mystery=2"));
    QVERIFY(!control<QLabel>(sheet, "AllGridMessage")->text().isEmpty());
}

void tst_DataLinkSheet::quotingWarningShowsBesideFieldBeforeOk()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/tmp/a.db"));
    auto *database = sheet.fieldEditor(QStringLiteral("Database"));
    QVERIFY(database);
    auto *warning = database->parentWidget()->findChild<QLabel *>(QStringLiteral("DatabaseWarning"));
    QVERIFY(warning);
    QVERIFY(!warning->isVisibleTo(&sheet));

    // The SQLite driver reads no braces, so a ';' cannot reach it.
    replaceText(database, QStringLiteral("/tmp/a;b.db"));
    QVERIFY(warning->isVisibleTo(&sheet));
    QVERIFY(!warning->text().isEmpty());
    QVERIFY(!warning->text().contains(QStringLiteral("a;b")));
    QCOMPARE(sheet.quotingWarningFor(QStringLiteral("database")), warning->text());
    QVERIFY(control<QLabel>(sheet, "QuotingWarnings")->isVisibleTo(&sheet));
    QCOMPARE(resultString(sheet), QStringLiteral("DRIVER=SQLite3"));
    QVERIFY(!gridIndex(sheet, gridRow(sheet, QStringLiteral("Database")), 1).data(Qt::ToolTipRole).toString().isEmpty());

    // OK asks before it drops the value; No keeps the sheet open.
    DialogScript script;
    QString question;
    script.then([&](QDialog &dialog) {
        question = static_cast<QMessageBox &>(dialog).text();
        return int(QMessageBox::No);
    });
    control<QDialogButtonBox>(sheet, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
    QVERIFY2(question.contains(QStringLiteral("Database")), qPrintable(question));
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    script.then([](QDialog &) { return int(QMessageBox::Yes); });
    control<QDialogButtonBox>(sheet, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QVERIFY(script.allAnswered());
    QVERIFY(script.unexpected.isEmpty());

    replaceText(database, QStringLiteral("/tmp/ab.db"));
    QVERIFY(!warning->isVisibleTo(&sheet));
    QVERIFY(!control<QLabel>(sheet, "QuotingWarnings")->isVisibleTo(&sheet));
}

void tst_DataLinkSheet::testButtonWhileRunningAndCancel()
{
    DataLinkSheet sheet;
    sheet.setConnectionTestProgram(sheetData + QStringLiteral("/slow-helper.sh"));
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/tmp/never-opened.db"));
    const QString idleText = control<QPushButton>(sheet, "TestConnection")->text();
    QVERIFY(!control<QProgressBar>(sheet, "TestProgress")->isVisibleTo(&sheet));

    QTest::mouseClick(control<QPushButton>(sheet, "TestConnection"), Qt::LeftButton);
    QVERIFY(sheet.isTestRunning());
    QCOMPARE(control<QPushButton>(sheet, "TestConnection")->text(), QStringLiteral("Cancel &Test"));
    QVERIFY(control<QProgressBar>(sheet, "TestProgress")->isVisibleTo(&sheet));
    QCOMPARE(control<QProgressBar>(sheet, "TestProgress")->maximum(), 0); // busy: no end is known
    QVERIFY(!control<QLabel>(sheet, "TestOutcome")->text().isEmpty());
    // The sheet stays responsive while the test runs.
    QTest::qWait(200);
    QVERIFY(sheet.isTestRunning());
    QTest::keyClicks(control<QLineEdit>(sheet, "UserName"), QStringLiteral("ann"));
    QCOMPARE(control<QLineEdit>(sheet, "UserName")->text(), QStringLiteral("ann"));

    QTest::mouseClick(control<QPushButton>(sheet, "TestConnection"), Qt::LeftButton);
    QVERIFY(!sheet.isTestRunning());
    QCOMPARE(control<QPushButton>(sheet, "TestConnection")->text(), idleText);
    QVERIFY(!control<QProgressBar>(sheet, "TestProgress")->isVisibleTo(&sheet));
    QCOMPARE(control<QLabel>(sheet, "TestOutcome")->text(), QStringLiteral("Test connection cancelled."));
}

void tst_DataLinkSheet::testConnectionSucceedsWithSqlite()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A test never creates a database; an empty file is an empty SQLite one.
    QFile database(dir.filePath(QStringLiteral("t.db")));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=%1").arg(database.fileName()));
    QTest::mouseClick(control<QPushButton>(sheet, "TestConnection"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isTestRunning(), 20000);
    // The verdict, then what was reached; a file on this computer has no encryption to speak of.
    const QString outcome = control<QLabel>(sheet, "TestOutcome")->text();
    const QStringList lines = outcome.split(u'\n');
    QCOMPARE(lines.constFirst(), QStringLiteral("Test connection succeeded."));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Server: SQLite 3")), qPrintable(outcome));
    QVERIFY2(lines.contains(QStringLiteral("Database: ") + database.fileName()), qPrintable(outcome));
    QVERIFY2(!outcome.contains(QStringLiteral("Encryption")), qPrintable(outcome));
    QVERIFY(!control<QProgressBar>(sheet, "TestProgress")->isVisibleTo(&sheet));

    // Tab reaches the outcome, and the keyboard copies it.
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    control<QTabWidget>(sheet, "Tabs")->setCurrentWidget(control<QWidget>(sheet, "ConnectionPage"));
    control<QPushButton>(sheet, "TestConnection")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QLabel>(sheet, "TestOutcome"));
    QTest::keyClick(control<QLabel>(sheet, "TestOutcome"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control<QLabel>(sheet, "TestOutcome"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), control<QLabel>(sheet, "TestOutcome")->text());
}

void tst_DataLinkSheet::testConnectionFailureHidesPassword()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/nonexistent/folder/x.db;NoCreat=1;PWD=Sup3rSecret"));
    QTest::mouseClick(control<QPushButton>(sheet, "TestConnection"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isTestRunning(), 20000);
    const QString outcome = control<QLabel>(sheet, "TestOutcome")->text();
    QVERIFY2(outcome.startsWith(QStringLiteral("Test connection failed")), qPrintable(outcome));
    QVERIFY2(outcome.contains(QStringLiteral("x.db")), qPrintable(outcome));
    QVERIFY2(!outcome.contains(QStringLiteral("Sup3rSecret")), qPrintable(outcome));
}

void tst_DataLinkSheet::testConnectionFailureSaysWhatWentWrong()
{
    // A port that nothing listens on: bound, read, and let go.
    int port = 0;
    {
        const SilentListener probe;
        port = probe.port();
    }
    QVERIFY(port > 0);
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;Username=u;"
                                      "Password=secret-pw")
                           .arg(port));
    control<QPushButton>(sheet, "TestConnection")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isTestRunning(), 10000);
    const QString outcome = control<QLabel>(sheet, "TestOutcome")->text();
    // The verdict in words first, then what the driver said, for a report.
    QVERIFY2(outcome.startsWith(QStringLiteral("Test connection failed: Nothing accepts connections")), qPrintable(outcome));
    QVERIFY2(outcome.contains(QStringLiteral("\nThe driver said: [SQLSTATE")), qPrintable(outcome));
    QVERIFY2(outcome.contains(QStringLiteral("refused")), qPrintable(outcome));
    QVERIFY(!outcome.contains(QStringLiteral("secret-pw")));
}

void tst_DataLinkSheet::testConnectionShowsTheWholeVerdict_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("a success") << "ok" << "Test connection succeeded.";
    // A warning that came with the success, below it; a password it holds masked.
    QTest::newRow("a success with information")
        << "info-ok" << "Test connection succeeded.\nThe driver said: [SQLSTATE 01000] [Fake][Server] Changed "
                        "database context to 'sales'.";
    QTest::newRow("a success with information that holds the password")
        << "info-echo" << "Test connection succeeded.\nThe driver said: [SQLSTATE 01000] [Fake] Logged in with "
                          "password ****.";
    // A driver that ends badly after connecting has not passed.
    QTest::newRow("a crash unloading the driver")
        << "crash-unload" << "Test connection failed: The connection was made, but the driver crashed while closing it.";
}

// Through the real helper and the fake driver that misbehaves on request, named by its path.
void tst_DataLinkSheet::testConnectionShowsTheWholeVerdict()
{
    QFETCH(QString, mode);
    QFETCH(QString, outcome);
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER={%1};MODE=%2;PWD=Sup3rSecret").arg(QStringLiteral(QUORLIN_FAKE_DRIVER), mode));
    QTest::mouseClick(control<QPushButton>(sheet, "TestConnection"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isTestRunning(), 20000);
    QCOMPARE(control<QLabel>(sheet, "TestOutcome")->text(), outcome);
}

void tst_DataLinkSheet::testConnectionSaysWhatAndWhy_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("firstLines");

    // What the connection was, below the verdict; a line break the server put in a value
    // written out, so that the value cannot pass for a line of its own.
    QTest::newRow("a success names the server, the driver, the database and the user")
        << "MODE=facts-ok"
        << QStringList{"Test connection succeeded.", "Server: FakeDB 01.02.0003", "Driver: libfake.so 00.07.0000",
                       "Database: sales", "User: ali\\ce\\x0adbms_name=Evil",
                       "Encryption: unknown (the driver does not say)"};
    // The layer the test found, with what to try, above the driver's own words.
    QTest::newRow("a refused log-on")
        << "MODE=refuse;STATE=28000;NATIVE=7"
        << QStringList{"Test connection failed: The server refused the user name or the password. Check both, and "
                       "that this user may log on from this computer.",
                       "The driver said: [SQLSTATE 28000] [Fake] refused as asked"};
    QTest::newRow("a missing database")
        << "MODE=refuse;STATE=3D000"
        << QStringList{"Test connection failed: The database does not exist on this server, or this user may not "
                       "use it. Check its name, or choose another.",
                       "The driver said: [SQLSTATE 3D000] [Fake] refused as asked"};
    // No layer found: the driver's words, as before.
    QTest::newRow("a layer not known")
        << "MODE=refuse;STATE=HY000" << QStringList{"Test connection failed [SQLSTATE HY000]: [Fake] refused as asked"};
}

void tst_DataLinkSheet::testConnectionSaysWhatAndWhy()
{
    QFETCH(QString, settings);
    QFETCH(QStringList, firstLines);
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER={%1};%2;PWD=Sup3rSecret").arg(QStringLiteral(QUORLIN_FAKE_DRIVER), settings));
    control<QPushButton>(sheet, "TestConnection")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isTestRunning(), 20000);
    const QString outcome = control<QLabel>(sheet, "TestOutcome")->text();
    QVERIFY2(outcome.split(u'\n').mid(0, firstLines.size()) == firstLines, qPrintable(outcome));
    QVERIFY2(!outcome.contains(QStringLiteral("Sup3rSecret")), qPrintable(outcome));
}

void tst_DataLinkSheet::databaseListComesFromTheServer_data()
{
    QTest::addColumn<bool>("byOpening");
    QTest::newRow("opening the list") << true;
    QTest::newRow("the refresh button") << false;
}

// Through a helper that answers as a server with two databases does.
void tst_DataLinkSheet::databaseListComesFromTheServer()
{
    QFETCH(bool, byOpening);
    DataLinkSheet sheet;
    sheet.setConnectionTestProgram(sheetData + QStringLiteral("/catalog-helper.sh"));
    presetSheet(sheet, QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=1;Database=typed;Username=u"));
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    control<QTabWidget>(sheet, "Tabs")->setCurrentWidget(control<QWidget>(sheet, "ConnectionPage"));
    auto *databases = qobject_cast<QComboBox *>(sheet.fieldEditor(QStringLiteral("Database")));
    QVERIFY(databases);
    QVERIFY(databases->isEditable());
    QCOMPARE(databases->accessibleName(), QStringLiteral("Database"));
    auto *refresh = sheet.findChild<QToolButton *>(QStringLiteral("DatabaseRefresh"));
    QVERIFY(refresh);
    QVERIFY(!refresh->accessibleName().isEmpty());
    QCOMPARE(databases->count(), 0);

    if (byOpening)
        databases->showPopup();
    else
        refresh->click();
    QTRY_COMPARE_WITH_TIMEOUT(databases->count(), 2, 10000);
    QCOMPARE(databases->itemText(0), QStringLiteral("sales"));
    QCOMPARE(databases->itemText(1), QStringLiteral("hr"));
    // The list offers; what was typed stays until a name is chosen, and the choice is the value.
    QCOMPARE(databases->currentText(), QStringLiteral("typed"));
    QVERIFY(resultString(sheet).contains(QStringLiteral("Database=typed")));
    databases->hidePopup();
    databases->setCurrentIndex(1);
    QVERIFY2(resultString(sheet).contains(QStringLiteral("Database=hr")), qPrintable(resultString(sheet)));
}

void tst_DataLinkSheet::databaseListFailureKeepsWhatIsTyped()
{
    DataLinkSheet sheet;
    sheet.setConnectionTestProgram(sheetData + QStringLiteral("/catalog-helper.sh"));
    presetSheet(sheet, QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=1;Database=typed;Username=refused;"
                                      "Password=Sup3rSecret"));
    auto *databases = qobject_cast<QComboBox *>(sheet.fieldEditor(QStringLiteral("Database")));
    QVERIFY(databases);
    sheet.findChild<QToolButton *>(QStringLiteral("DatabaseRefresh"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!control<QLabel>(sheet, "TestOutcome")->text().isEmpty(), 10000);
    // Why, in the words Test Connection uses; the field as it was.
    QCOMPARE(control<QLabel>(sheet, "TestOutcome")->text(),
             QStringLiteral("The databases could not be listed: The server refused the user name or the password. "
                            "Check both, and that this user may log on from this computer.\n"
                            "The driver said: [SQLSTATE 28000] [Fake] password authentication failed"));
    QCOMPARE(databases->currentText(), QStringLiteral("typed"));
    QCOMPARE(databases->count(), 0);
}

// Through a data source of a server driver: the list comes through it with the log-on typed, a
// name chosen is written beside DSN= under the driver's keyword, and an empty field leaves the
// data source's own database, which the field shows in its place.
void tst_DataLinkSheet::databaseListThroughDataSource()
{
    DataLinkSheet sheet;
    sheet.setConnectionTestProgram(sheetData + QStringLiteral("/catalog-helper.sh"));
    presetSheet(sheet, QStringLiteral("DSN=UserPg;Username=typed"));
    auto *databases = qobject_cast<QComboBox *>(sheet.fieldEditor(QStringLiteral("Database")));
    QVERIFY(databases);
    QVERIFY(databases->isEditable());
    QCOMPARE(databases->lineEdit()->placeholderText(), QStringLiteral("From the data source: from_dsn"));

    sheet.findChild<QToolButton *>(QStringLiteral("DatabaseRefresh"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(databases->count(), 2, 10000);
    QCOMPARE(databases->itemText(0), QStringLiteral("from_dsn"));
    QCOMPARE(databases->itemText(1), QStringLiteral("through_the_data_source"));
    QCOMPARE(resultString(sheet), QStringLiteral("DSN=UserPg;Username=typed"));

    databases->setCurrentIndex(1);
    QCOMPARE(resultString(sheet), QStringLiteral("DSN=UserPg;Username=typed;Database=through_the_data_source"));
    databases->setEditText(QString());
    QCOMPARE(resultString(sheet), QStringLiteral("DSN=UserPg;Username=typed"));
    QCOMPARE(databases->lineEdit()->placeholderText(), QStringLiteral("From the data source: from_dsn"));
}

void tst_DataLinkSheet::databaseFileChooser()
{
    QTemporaryDir dir;
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=%1").arg(dir.filePath(QStringLiteral("old.db"))));
    auto *browse = sheet.findChild<QPushButton *>(QStringLiteral("DatabaseBrowse"));
    QVERIFY(browse);

    DialogScript script;
    QString startDirectory;
    const QString chosen = dir.filePath(QStringLiteral("new.db"));
    script.then([&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        startDirectory = files.directory().absolutePath();
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    script.then([](QDialog &) { return int(QDialog::Rejected); });
    browse->click();
    QCOMPARE(startDirectory, QDir(dir.path()).absolutePath());
    QCOMPARE(fieldText(sheet, QStringLiteral("Database")), chosen);
    QCOMPARE(sheet.settings().properties.value(u"Database"), chosen);

    // Cancel leaves the field.
    browse->click();
    QCOMPARE(fieldText(sheet, QStringLiteral("Database")), chosen);
    QCOMPARE(script.titles, QStringList(2, QStringLiteral("Select Database File")));
}

void tst_DataLinkSheet::tlsFileChoosersWriteWhereTheDriverReads_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file"); // made in a temporary folder
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("expected"); // %1: the temporary folder

    const QString pg = QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=db.example");
    QTest::newRow("psqlODBC CA, into a new pqopt")
        << pg << "sslrootcert" << "Select Certificate File" << "ca.crt" << "pqopt" << "sslrootcert=%1/ca.crt";
    QTest::newRow("psqlODBC key, quoted for its blank, beside what pqopt held under its alias")
        << pg + QStringLiteral(";D5={sslcert=/c.crt keepalives=1}") << "sslkey" << "Select Key File" << "my client.key"
        << "D5" << "sslcert=/c.crt keepalives=1 sslkey='%1/my client.key'";
    QTest::newRow("psqlODBC client certificate replaces the old one in place")
        << pg + QStringLiteral(";pqopt={sslcert=/old.crt sslkey=/k}") << "sslcert" << "Select Certificate File"
        << "new.crt" << "pqopt" << "sslcert=%1/new.crt sslkey=/k";
    const QString maria = QStringLiteral("DRIVER={MariaDB Unicode};SERVER=db.example");
    QTest::newRow("MariaDB CA") << maria << "SSLCA" << "Select Certificate File" << "ca.pem" << "SSLCA" << "%1/ca.pem";
    QTest::newRow("MariaDB key") << maria << "SSLKEY" << "Select Key File" << "client.key" << "SSLKEY"
                                 << "%1/client.key";
}

void tst_DataLinkSheet::tlsFileChoosersWriteWhereTheDriverReads()
{
    QFETCH(QString, preset);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, file);
    QFETCH(QString, keyword);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString chosen = dir.filePath(file);
    QFile made(chosen);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();

    DataLinkSheet sheet;
    presetSheet(sheet, preset);
    auto *browse = sheet.findChild<QPushButton *>(field + QStringLiteral("Browse"));
    QVERIFY(browse);
    DialogScript script;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    script.then([&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        mode = files.fileMode();
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    browse->click();
    QCOMPARE(script.titles, QStringList{title});
    // A certificate or a key must be there already: the driver only reads it.
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(fieldText(sheet, field), chosen);
    QCOMPARE(sheet.settings().properties.value(keyword), expected.arg(dir.path()));
    // The setting has no keyword of its own when the driver reads it inside another.
    if (keyword != field)
        QVERIFY(!sheet.settings().properties.contains(field));
    // The result string carries it to the driver: read back, it gives the same value.
    const PropertyList back = parseOdbc(resultString(sheet)).properties;
    QCOMPARE(back.value(keyword), expected.arg(dir.path()));

    // Emptying the field takes the setting out again, and only it.
    replaceText(sheet.fieldEditor(field), QString());
    const QString left = sheet.settings().properties.value(keyword);
    QVERIFY2(!left.contains(chosen), qPrintable(left));
    if (keyword != field && preset.contains(QLatin1String("sslkey=/k")))
        QCOMPARE(left, QStringLiteral("sslkey=/k"));
}

void tst_DataLinkSheet::unreadableLibpqParametersAreKeptAndExplained()
{
    DataLinkSheet sheet;
    const QString broken = QStringLiteral("sslcert='/unterminated");
    presetSheet(sheet, QStringLiteral("DRIVER={PostgreSQL Unicode};pqopt={%1}").arg(broken));
    QWidget *rootCert = sheet.fieldEditor(QStringLiteral("sslrootcert"));
    QVERIFY(rootCert);
    replaceText(rootCert, QStringLiteral("/ca.crt"));
    // pqopt is left exactly as the user wrote it; the field keeps what was typed and says why
    // it went nowhere.
    QCOMPARE(sheet.settings().properties.value(u"pqopt"), broken);
    QCOMPARE(fieldText(sheet, QStringLiteral("sslrootcert")), QStringLiteral("/ca.crt"));
    auto *warning = sheet.findChild<QLabel *>(QStringLiteral("sslrootcertWarning"));
    QVERIFY(warning);
    QVERIFY(!warning->isHidden());
    QVERIFY2(warning->text().contains(QLatin1String("pqopt")), qPrintable(warning->text()));

    // Corrected on the All tab, the setting goes in when the field is edited again.
    const int row = gridRow(sheet, QStringLiteral("pqopt"));
    QVERIFY(row >= 0);
    setGridCell(sheet, row, 1, QStringLiteral("sslcert=/c.crt"));
    replaceText(rootCert, QStringLiteral("/ca2.crt"));
    QCOMPARE(sheet.settings().properties.value(u"pqopt"), QStringLiteral("sslcert=/c.crt sslrootcert=/ca2.crt"));
    QVERIFY(warning->isHidden());
}

void tst_DataLinkSheet::tlsChoicesSayWhatTheyDo()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=db.example"));
    auto *mode = qobject_cast<QComboBox *>(sheet.fieldEditor(QStringLiteral("SSLmode")));
    auto *note = sheet.findChild<QLabel *>(QStringLiteral("SSLmodeNote"));
    QVERIFY(mode && note);
    // Unset, it explains what the driver's default does.
    QVERIFY2(note->text().contains(QLatin1String("when the server offers it")), qPrintable(note->text()));
    QSet<QString> notes;
    for (int i = 0; i < mode->count(); ++i) {
        if (mode->itemText(i).isEmpty())
            continue;
        mode->setCurrentIndex(i);
        QCOMPARE(sheet.settings().properties.value(u"SSLmode"), mode->itemText(i));
        QVERIFY(!note->isHidden());
        QCOMPARE(mode->itemData(i, Qt::ToolTipRole).toString(), note->text());
        notes.insert(note->text());
    }
    QCOMPARE(notes.size(), 6);
    mode->setCurrentIndex(mode->findText(QStringLiteral("verify-full")));
    QVERIFY2(note->text().contains(QLatin1String("names the server")), qPrintable(note->text()));
    // A value the table does not know is kept, and no note pretends to explain it.
    mode->setEditText(QStringLiteral("verify-something"));
    QCOMPARE(sheet.settings().properties.value(u"SSLmode"), QStringLiteral("verify-something"));
    QVERIFY(note->isHidden());
}

void tst_DataLinkSheet::savesDataLinkFileWithOverwriteQuestion()
{
    QTemporaryDir common;
    const QByteArray savedDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(common.path()));
    const QString links = common.path() + QStringLiteral("/System/OLE DB/Data Links");
    QVERIFY(QDir().mkpath(links));
    const QString target = links + QStringLiteral("/saved.udl");

    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/tmp/one.db;PWD=pw"));
    DialogScript script;
    QStringList messages;
    const auto chooseTarget = [&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        messages.append(files.directory().absolutePath());
        [&] {
            QCOMPARE(files.acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(files.testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(files.nameFilters().first(), QStringLiteral("Data Link Files (*.udl)"));
        }();
        files.selectFile(target);
        return int(QDialog::Accepted);
    };
    const auto answer = [&](QMessageBox::StandardButton button) {
        return [&messages, button](QDialog &dialog) {
            messages.append(static_cast<QMessageBox &>(dialog).text());
            return int(button);
        };
    };

    // A new file: written, and the sheet says so.
    script.then(chooseTarget).then(answer(QMessageBox::Ok));
    control<QPushButton>(sheet, "SaveAsDataLinkFile")->click();
    QCOMPARE(messages.value(0), links);
    QVERIFY2(messages.value(1).contains(target), qPrintable(messages.value(1)));
    DataLinkReadResult read = readDataLinkFile(target);
    QVERIFY2(read.ok, qPrintable(read.error));
    SheetPreset back = presetFromString(read.initString, familyForProperties);
    QCOMPARE(back.settings.properties, sheet.settings().properties);
    const QByteArray firstBytes = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // The file is there: the sheet asks, and No leaves it as it was.
    replaceText(sheet.fieldEditor(QStringLiteral("Database")), QStringLiteral("/tmp/two.db"));
    messages.clear();
    script.then(chooseTarget).then(answer(QMessageBox::No));
    control<QPushButton>(sheet, "SaveAsDataLinkFile")->click();
    QVERIFY2(messages.value(1).contains(QStringLiteral("already exists")), qPrintable(messages.value(1)));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), firstBytes);
    file.close();

    // Yes replaces it.
    script.then(chooseTarget).then(answer(QMessageBox::Yes)).then(answer(QMessageBox::Ok));
    control<QPushButton>(sheet, "SaveAsDataLinkFile")->click();
    read = readDataLinkFile(target);
    QVERIFY(read.ok);
    back = presetFromString(read.initString, familyForProperties);
    QCOMPARE(back.settings.properties.value(u"Database"), QStringLiteral("/tmp/two.db"));
    QVERIFY(script.allAnswered());
    QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u',')));
    // The writes went through a temporary file, which is gone.
    QCOMPARE(QDir(links).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("saved.udl")});
    qputenv("XDG_DATA_DIRS", savedDataDirs);
}

void tst_DataLinkSheet::keyboardReachesEveryControl_data()
{
    QTest::addColumn<QString>("preset");
    QTest::newRow("SQLite: one file") << "DRIVER=SQLite3;Database=/tmp/a.db";
    // Several certificate and key files on one page.
    QTest::newRow("psqlODBC: TLS files") << "DRIVER={PostgreSQL Unicode};Database=db";
    QTest::newRow("MariaDB: TLS files") << "DRIVER={MariaDB Unicode};DATABASE=db";
}

void tst_DataLinkSheet::keyboardReachesEveryControl()
{
    QFETCH(QString, preset);
    DataLinkSheet sheet;
    presetSheet(sheet, preset);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    control<QTabWidget>(sheet, "Tabs")->setCurrentWidget(control<QWidget>(sheet, "ConnectionPage"));

    // On every page, Tab pressed again and again reaches every control that takes the focus,
    // and nothing traps it (of two radio buttons, Tab stops at the checked one; arrows move on).
    for (QWidget *page : {control<QWidget>(sheet, "ProviderPage"), control<QWidget>(sheet, "ConnectionPage"), control<QWidget>(sheet, "AdvancedPage"), control<QWidget>(sheet, "AllPage")}) {
        control<QTabWidget>(sheet, "Tabs")->setCurrentWidget(page);
        control<QTabWidget>(sheet, "Tabs")->setFocus();
        QSet<QWidget *> visited;
        for (int step = 0; step < 80; ++step) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            visited.insert(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        for (QWidget *control : page->findChildren<QWidget *>()) {
            const auto *radio = qobject_cast<QRadioButton *>(control);
            if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus)
                || control->focusProxy() || (radio && !radio->isChecked()))
                continue;
            QVERIFY2(visited.contains(control), qPrintable(page->objectName() + u'/' + control->objectName()));
        }
        if (page == control<QWidget>(sheet, "ConnectionPage"))
            QVERIFY(visited.contains(sheet.fieldEditor(QStringLiteral("Database"))));
    }
    control<QTabWidget>(sheet, "Tabs")->setCurrentWidget(control<QWidget>(sheet, "ConnectionPage"));

    // No two mnemonics of the page, its tab row and the buttons below clash.
    QMap<QChar, QString> mnemonics;
    const auto addMnemonic = [&](const QString &text, const QString &owner) {
        const qsizetype amp = text.indexOf(u'&');
        if (amp < 0 || amp + 1 >= text.size())
            return;
        const QChar key = text.at(amp + 1).toLower();
        QVERIFY2(!mnemonics.contains(key), qPrintable(QStringLiteral("%1 and %2 share &%3").arg(owner, mnemonics.value(key), key)));
        mnemonics.insert(key, owner);
    };
    for (int i = 0; i < control<QTabWidget>(sheet, "Tabs")->count(); ++i)
        addMnemonic(control<QTabWidget>(sheet, "Tabs")->tabText(i), control<QTabWidget>(sheet, "Tabs")->tabText(i));
    addMnemonic(control<QPushButton>(sheet, "SaveAsDataLinkFile")->text(), control<QPushButton>(sheet, "SaveAsDataLinkFile")->objectName());
    addMnemonic(control<QPushButton>(sheet, "SaveAsDataSource")->text(), control<QPushButton>(sheet, "SaveAsDataSource")->objectName());

    if (auto *copyAs = sheet.findChild<QPushButton *>(QStringLiteral("CopyAsButton")))
        addMnemonic(copyAs->text(), copyAs->objectName());
    for (QAbstractButton *button : control<QDialogButtonBox>(sheet, "ButtonBox")->buttons())
        addMnemonic(button->text(), button->text());
    for (QAbstractButton *button : control<QWidget>(sheet, "ConnectionPage")->findChildren<QAbstractButton *>())
        addMnemonic(button->text(), button->objectName());
    for (QLabel *label : control<QWidget>(sheet, "ConnectionPage")->findChildren<QLabel *>())
        addMnemonic(label->text(), label->objectName());
}

// A keyword psqlODBC does not read is marked in the All grid, with the keyword it most likely meant;
// one it reads is not.
void tst_DataLinkSheet::gridNamesAKeywordTheDriverIgnores()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER={PostgreSQL Unicode};Servr=h;Database=d"));
    const QString typo = gridIndex(sheet, gridRow(sheet, QStringLiteral("Servr")), 0).data(Qt::ToolTipRole).toString();
    QVERIFY2(typo.contains(QLatin1String("did you mean Servername?")), qPrintable(typo));
    QVERIFY(gridIndex(sheet, gridRow(sheet, QStringLiteral("Database")), 0).data(Qt::ToolTipRole).toString().isEmpty());
}

QTEST_MAIN(tst_DataLinkSheet)
#include "tst_datalinksheet.moc"
