// The sheet's pages over one model: an edit on one page reaches the model and shows on the
// others, the grid hears of the one row that changed, and Test Connection waits as long as the
// model says.
#include "DataLinkSheet.h"
#include "OdbcCatalogue.h"
#include "SheetControls.h"
#include "SheetModel.h"
#include "SheetRules.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

namespace {
// Takes the path of a caller that holds only a string: the text is parsed into settings first, and
// those settings go to the sheet together with the parser's note.
void presetSheet(DataLinkSheet &sheet, const QString &text)
{
    const SheetPreset preset = presetFromString(text, familyForProperties);
    QVERIFY2(preset.ok, qPrintable(preset.note));
    sheet.preset(preset.settings, preset.note);
}

// The model behind the AllGrid table. The tests read a keyword from column 0 and read or write its
// value in column 1.
QAbstractItemModel *grid(const DataLinkSheet &sheet)
{
    return control<QTableView>(sheet, "AllGrid")->model();
}

// Finds a row by the exact, case-sensitive text of column 0, so the tests don't depend on the
// order of the rows. It returns -1 when no row matches, so callers check the result before they
// build an index from it.
int gridRow(const DataLinkSheet &sheet, const QString &keyword)
{
    for (int row = 0; row < grid(sheet)->rowCount(); ++row) {
        if (grid(sheet)->index(row, 0).data().toString() == keyword)
            return row;
    }
    return -1;
}

const QString postgres = QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=db.example;Database=sales;Username=joe");
} // namespace

class tst_SheetModel : public QObject
{
    Q_OBJECT

private slots:
    void fieldEditRedrawsOnlyItsGridRow();
    void gridEditShowsOnConnectionPage_data();
    void gridEditShowsOnConnectionPage();
    void testConnectionWaitsAsTheModelSays();
};

void tst_SheetModel::fieldEditRedrawsOnlyItsGridRow()
{
    DataLinkSheet sheet;
    presetSheet(sheet, postgres);
    // The spies are attached after the preset, so the signals from filling the sheet are not
    // counted and only those of the edit below are.
    QSignalSpy resets(grid(sheet), &QAbstractItemModel::modelReset);
    QSignalSpy changes(grid(sheet), &QAbstractItemModel::dataChanged);
    // A server's database is typed into its list's line.
    auto *databases = qobject_cast<QComboBox *>(sheet.fieldEditor(QStringLiteral("Database")));
    QVERIFY(databases && databases->lineEdit());
    QLineEdit *database = databases->lineEdit();
    // A single key makes a single edit: "sales" becomes "sales2", and the count of one dataChanged
    // below depends on that.
    QTest::keyClicks(database, QStringLiteral("2"));

    const int row = gridRow(sheet, QStringLiteral("Database"));
    QVERIFY(row >= 0);
    QCOMPARE(grid(sheet)->index(row, 1).data().toString(), QStringLiteral("sales2"));
    QCOMPARE(sheet.settings().properties.value(u"Database"), QStringLiteral("sales2"));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changes.count(), 1);
    // Arguments 0 and 1 of dataChanged are the top left and bottom right indexes. Both must lie in
    // the Database row, so a signal that covers the whole grid would fail here.
    QCOMPARE(changes.first().at(0).toModelIndex().row(), row);
    QCOMPARE(changes.first().at(1).toModelIndex().row(), row);
}

void tst_SheetModel::gridEditShowsOnConnectionPage_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("control");
    QTest::newRow("driver field") << "Database" << "Database";
    QTest::newRow("driver field by its alias") << "Servername" << "Servername";
    // The property keyword and the widget's object name differ in case here, which is why the
    // table has a column for each.
    QTest::newRow("user name") << "Username" << "UserName";
}

void tst_SheetModel::gridEditShowsOnConnectionPage()
{
    QFETCH(QString, keyword);
    // This local variable hides the control() helper, so the lookup below has to be written as
    // ::control.
    QFETCH(QString, control);
    DataLinkSheet sheet;
    presetSheet(sheet, postgres);
    const int row = gridRow(sheet, keyword);
    QVERIFY(row >= 0);
    QVERIFY(grid(sheet)->setData(grid(sheet)->index(row, 1), QStringLiteral("edited"), Qt::EditRole));
    // A line, or the line of a server's database list.
    auto *shown = ::control<QWidget>(sheet, qPrintable(control));
    auto *list = qobject_cast<QComboBox *>(shown);
    QVERIFY(list || qobject_cast<QLineEdit *>(shown));
    // Whichever widget type was found, its visible text is compared. The settings are checked
    // after it, so the edit must have reached both the page and the model.
    QCOMPARE(list ? list->currentText() : qobject_cast<QLineEdit *>(shown)->text(), QStringLiteral("edited"));
    QCOMPARE(sheet.settings().properties.value(keyword), QStringLiteral("edited"));
}

// The login timeout is the model's: the Advanced tab shows it and writes it, and Test Connection
// hands it to the helper whichever way it was set.
void tst_SheetModel::testConnectionWaitsAsTheModelSays()
{
    QTemporaryDir dir;
    const QString helper = dir.filePath(QStringLiteral("helper.sh"));
    const QString arguments = dir.filePath(QStringLiteral("arguments"));
    {
        // The inner block closes the file before it is run, so the script is completely written
        // and no longer open for writing.
        QFile script(helper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\nexit 3\n").arg(arguments).toUtf8());
    }
    QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Gives an empty string while the file is missing, which lets the QTRY checks poll until the
    // helper has written it.
    auto recorded = [&arguments] {
        QFile file(arguments);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    };

    DataLinkSheet sheet;
    sheet.setConnectionTestProgram(helper);
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/tmp/never-opened.db"));
    auto *model = sheet.findChild<SheetModel *>();
    QVERIFY(model);
    auto *timeout = control<QSpinBox>(sheet, "LoginTimeout");

    // First direction: a value set on the model has to show in the spin box and reach the helper.
    // Only the first two words of the recorded line are compared, so later arguments don't matter.
    model->setLoginTimeout(42);
    QCOMPARE(timeout->value(), 42);
    control<QPushButton>(sheet, "TestConnection")->click();
    QTRY_COMPARE(recorded().section(u' ', 0, 1), QStringLiteral("--login-timeout 42"));
    // The first run has to finish before its record is removed and the button is clicked again.
    QTRY_VERIFY(!sheet.isTestRunning());

    // With the old record gone, whatever is read next comes from the second run.
    QFile::remove(arguments);
    // Second direction: the spin box is changed and the model has to follow, 42 giving way to 7.
    timeout->setValue(7);
    QCOMPARE(model->loginTimeout(), 7);
    control<QPushButton>(sheet, "TestConnection")->click();
    QTRY_COMPARE(recorded().section(u' ', 0, 1), QStringLiteral("--login-timeout 7"));
    QTRY_VERIFY(!sheet.isTestRunning());
}

QTEST_MAIN(tst_SheetModel)
#include "tst_sheetmodel.moc"
