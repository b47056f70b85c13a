// What a user can do wrong: press Test Connection again while a test runs, close the property
// sheet during a test, press Esc in every dialog of the data-link service. Nothing may crash,
// hang, leave a connection-test child behind, or write anything the user did not confirm.
// (Esc in the editor dialog and in the main window's build is tested in tst_conneditform and
// tst_unit1.)

#include "ChildProcesses.h"
#include "ConnectionTest.h"
#include "DataLinkFile.h"
#include "DataLinkService.h"
#include "DataLinkSheet.h"
#include "DialogScript.h"
#include "LoopbackServer.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace datalinks;

namespace {

// Shows the dialog and presses Esc where the keyboard focus is, as a user would; returns what
// exec() would have returned. The dialog must be closed by it.
int pressEscape(QDialog &dialog)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return -1;
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, Qt::Key_Escape);
    return dialog.isVisible() ? -1 : dialog.result();
}

DataLinkSettings silentServerSettings(int port)
{
    return {{{"DRIVER", "PostgreSQL Unicode"},
             {"Server", "127.0.0.1"},
             {"Port", QString::number(port)},
             {"UID", "quorlin"},
             {"PWD", "secret"}},
            DriverFamily::PostgreSQL,
            false};
}

QString helper() { return ConnectionTest::defaultHelperProgram(); }

} // namespace

class TestUserFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testPressedTwiceCancelsTheRunningTest();
    void closingTheSheetDuringATestEndsTheChild();
    void escapeInThePropertySheet_data();
    void escapeInThePropertySheet();
    void escapeInTheFilePrompt();
    void escapeWhileSavingAsDataLinkFile();

private:
    QTemporaryDir m_data;
};

void TestUserFaults::initTestCase()
{
    QVERIFY(QFileInfo(helper()).isExecutable());
    // The sheet's save dialog starts in the data-link directory: keep it in a folder of ours.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data.path()));
    QVERIFY(QDir().mkpath(m_data.path() + "/System/OLE DB/Data Links"));
}

void TestUserFaults::testPressedTwiceCancelsTheRunningTest()
{
    const LoopbackServer server(LoopbackServer::Mode::NeverAnswers);
    DataLinkSheet sheet;
    sheet.preset(silentServerSettings(server.port()));
    auto *test = sheet.findChild<QPushButton *>("TestConnection");
    auto *outcome = sheet.findChild<QLabel *>("TestOutcome");
    QVERIFY(test && outcome);
    const QString idleCaption = test->text();

    test->click();
    QVERIFY(sheet.isTestRunning());
    QVERIFY(waitUntil([&] { return childrenRunning(helper()).size() == 1 && server.connectionCount() == 1; }, 10000));
    test->click();
    QVERIFY(!sheet.isTestRunning());
    QVERIFY2(outcome->text().contains("cancelled"), qPrintable(outcome->text()));
    QCOMPARE(test->text(), idleCaption);
    QVERIFY(waitUntil([&] { return childrenRunning(helper()).isEmpty(); }, 3000));

    // Pressed in quick succession: each press starts or cancels, and only one child ever runs.
    for (int press = 0; press < 5; ++press)
        test->click();
    QVERIFY(sheet.isTestRunning());
    QVERIFY(waitUntil([&] { return server.connectionCount() >= 2; }, 10000));
    QCOMPARE(childrenRunning(helper()).size(), 1);
    test->click();
    QVERIFY(waitUntil([&] { return childrenRunning(helper()).isEmpty(); }, 3000));
}

void TestUserFaults::closingTheSheetDuringATestEndsTheChild()
{
    const LoopbackServer server(LoopbackServer::Mode::NeverAnswers);
    auto *sheet = new DataLinkSheet;
    sheet->preset(silentServerSettings(server.port()));
    sheet->show();
    const QPointer<ConnectionTest> test = sheet->findChild<ConnectionTest *>();
    QVERIFY(test);
    sheet->findChild<QPushButton *>("TestConnection")->click();
    QVERIFY(waitUntil([&] { return childrenRunning(helper()).size() == 1; }, 10000));
    sheet->close();
    delete sheet;
    // The test went with the sheet, so nothing of it can report to the dead sheet later.
    QVERIFY(test.isNull());
    QVERIFY(waitUntil([&] { return childrenRunning(helper()).isEmpty(); }, 3000));
}

void TestUserFaults::escapeInThePropertySheet_data()
{
    QTest::addColumn<bool>("testRunning");
    QTest::newRow("idle") << false;
    QTest::newRow("while a test runs") << true;
}

// Esc cancels the sheet: the caller's data source stays as it was, and a running test ends.
void TestUserFaults::escapeInThePropertySheet()
{
    QFETCH(bool, testRunning);
    const LoopbackServer server(LoopbackServer::Mode::NeverAnswers);
    DataLinkService service;
    UnknownPtr source;
    QCOMPARE(service.GetDataSource(nullptr, 1, QStringLiteral("DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=%1;PWD=x")
                                                    .arg(server.port()),
                                   IID_IUnknown, &source),
             S_OK);
    const UnknownPtr before = source;
    DialogScript answers;
    answers.then([&](QDialog &sheet) {
        if (testRunning) {
            sheet.findChild<QPushButton *>("TestConnection")->click();
            if (!waitUntil([&] { return childrenRunning(helper()).size() == 1; }, 10000))
                return -1;
        }
        return pressEscape(sheet);
    });
    QCOMPARE(service.PromptDataSource(nullptr, nullptr, 2, IID_IUnknown, &source), DB_E_CANCELED);
    QVERIFY(answers.allAnswered());
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(source, before);
    QVERIFY(waitUntil([&] { return childrenRunning(helper()).isEmpty(); }, 3000));
}

void TestUserFaults::escapeInTheFilePrompt()
{
    DataLinkService service;
    DialogScript answers;
    answers.then(pressEscape);
    QString selected = QStringLiteral("unchanged");
    QCOMPARE(service.PromptFileName(nullptr, 0, m_data.path(), QStringLiteral("*.udl"), &selected), DB_E_CANCELED);
    QVERIFY(answers.allAnswered());
    QCOMPARE(selected, QStringLiteral("unchanged"));
}

// Esc in the save dialog saves nothing; Esc in the question about an existing file keeps the
// file as it was; Esc closes the message after a save; the sheet stays open through all three,
// and Esc then closes it.
void TestUserFaults::escapeWhileSavingAsDataLinkFile()
{
    const QString existing = m_data.filePath("existing.udl");
    QVERIFY(writeDataLinkFile(existing, QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DSN=keep\"")).ok());
    const QByteArray kept = [&] {
        QFile f(existing);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    DataLinkService service;
    UnknownPtr source;
    QCOMPARE(service.GetDataSource(nullptr, 1, QStringLiteral("DRIVER={SQLite3};Database=/tmp/x.db"), IID_IUnknown,
                                   &source),
             S_OK);
    DialogScript answers;
    bool sheetStayedOpen = false;
    QString savedMessage;
    answers
        .then([&](QDialog &sheet) {
            sheet.show();
            auto *save = sheet.findChild<QPushButton *>("SaveAsDataLinkFile");
            save->click(); // Esc in the file dialog
            save->click(); // an existing file chosen, then Esc in the question
            save->click(); // a new file saved, then Esc in the message that says so
            sheetStayedOpen = sheet.isVisible();
            return pressEscape(sheet);
        })
        .then(pressEscape)
        .then([&](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(existing);
            return int(QDialog::Accepted);
        })
        .then(pressEscape)
        .then([&](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(m_data.filePath("new.udl"));
            return int(QDialog::Accepted);
        })
        .then([&](QDialog &box) {
            savedMessage = qobject_cast<QMessageBox *>(&box) ? qobject_cast<QMessageBox *>(&box)->text() : QString();
            return pressEscape(box);
        });
    QCOMPARE(service.PromptDataSource(nullptr, nullptr, 2, IID_IUnknown, &source), DB_E_CANCELED);
    QVERIFY2(answers.allAnswered(), qPrintable(answers.titles.join(", ")));
    QVERIFY2(answers.unexpected.isEmpty(), qPrintable(answers.unexpected.join(", ")));
    QVERIFY(sheetStayedOpen);
    QVERIFY2(savedMessage.contains("new.udl"), qPrintable(savedMessage));
    QCOMPARE(QDir(m_data.path()).entryList({"*.udl"}, QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"existing.udl", "new.udl"}));
    QFile after(existing);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), kept);
}

QTEST_MAIN(TestUserFaults)
#include "tst_userfaults.moc"
