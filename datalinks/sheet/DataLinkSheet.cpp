/*
 * Ties the four tab pages to one shared SheetModel and turns the sheet's buttons into actions on
 * it. The model's signals refresh the warning text and the Copy As menu, while OK, testing and
 * saving read the properties back from it, so the sheet keeps no copy of its own. A connection
 * test outlives the click that starts it: onTestClicked starts or cancels it, and onTestFinished
 * shows what came of it. Each question the sheet asks defaults to No, and an existing file or data
 * source is replaced after a Yes.
 */
#include "DataLinkSheet.h"

#include "AdvancedPage.h"
#include "AllPage.h"
#include "ApplicationHandler.h"
#include "ConnectionPage.h"
#include "ConnectionTest.h"
#include "CopyAsMenu.h"
#include "DataLinkFile.h"
#include "DataSourceWriter.h"
#include "DialogRunner.h"
#include "ProviderPage.h"
#include "SaveDataSourceDialog.h"
#include "SecretKeys.h"
#include "SheetModel.h"
#include "SheetRules.h"
#include "ui_DataLinkSheet.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace datalinks;

namespace {
// The two keywords saveAsDataSource looks up: without DRIVER it refuses to save, and a DSN is
// offered as the name.
constexpr QStringView dsnKeyword = u"DSN";
constexpr QStringView driverKeyword = u"DRIVER";

// A control character from the server (a line break in a user name) written out as \xNN, as
// quorlin test writes it, so that it cannot pass for a line of its own.
QString onOneLine(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // A user name "ann", line break, "bob" comes out as ann\x0abob. Two digits are enough for each
    // character of this category, since the highest is U+009F.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            result += QStringLiteral("\\x%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}
} // namespace

// The model and the test are children of the dialog, so Qt deletes them with it. The order in the
// body matters: setupUi creates the layouts CopyAsMenu is placed in, and m_copyAs must exist
// before connectControls names it as a receiver.
DataLinkSheet::DataLinkSheet(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DataLinkSheet>())
    , m_model(new SheetModel(this))
    , m_test(new ConnectionTest(this))
{
    m_ui->setupUi(this);
    m_model->setObjectName(QStringLiteral("SheetModel"));
    // Replaces the whole set of flags, so a button not listed here, such as maximize, is not asked
    // for.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    for (QLabel *warning : {m_ui->QuotingWarnings, m_ui->ParseError})
        warning->setStyleSheet(QStringLiteral("color: palette(link);"));
    // The callback reads the settings when the menu asks for them, so the menu need not be told
    // their values after an edit.
    m_copyAs = new CopyAsMenu(this, m_ui->BottomLayout, m_ui->BottomLayout->indexOf(m_ui->ButtonBox), m_ui->SheetLayout,
                              m_ui->SheetLayout->indexOf(m_ui->BottomLayout), [this] { return settings(); });
    // The pages draw themselves from the model now; the fields they make come after the
    // sheet's own controls in the focus chain, as the page orders them.
    m_ui->ConnectionPage->setModel(m_model);
    m_ui->AdvancedPage->setModel(m_model);
    m_ui->AllPage->setModel(m_model);
    m_ui->ProviderPage->setModel(m_model);
    connectControls();
    // The signal connected above reports later changes; this call sets the first state, which
    // hides the message area while there are no warnings.
    showQuotingWarnings();
    m_ui->Tabs->setCurrentWidget(m_ui->ProviderPage);
}

// Defined here because the header only declares Ui::DataLinkSheet, and unique_ptr needs the
// complete type to delete it.
DataLinkSheet::~DataLinkSheet() = default;

void DataLinkSheet::connectControls()
{
    connect(m_ui->ButtonBox, &QDialogButtonBox::accepted, this, [this] { guarded([this] { accept(); }); });
    connect(m_ui->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->ProviderPage, &ProviderPage::nextRequested, this, [this] {
        m_ui->Tabs->setCurrentWidget(m_ui->ConnectionPage);
        m_ui->ConnectionPage->focusFirstField();
    });
    connect(m_model, &SheetModel::warningsChanged, this, &DataLinkSheet::showQuotingWarnings);
    connect(m_model, &SheetModel::settingsChanged, m_copyAs, &CopyAsMenu::refresh);
    connect(m_ui->ConnectionPage, &ConnectionPage::testRequested, this, [this] { guarded([this] { onTestClicked(); }); });
    // The result is captured by value, so the inner lambda does not depend on the signal's
    // argument.
    connect(m_test, &ConnectionTest::finished, this, [this](const TestResult &result) {
        guarded([this, result] { onTestFinished(result); });
    });
    connect(m_ui->SaveAsDataLinkFile, &QPushButton::clicked, this, [this] { guarded([this] { saveAsDataLinkFile(); }); });
    connect(m_ui->SaveAsDataSource, &QPushButton::clicked, this, [this] { guarded([this] { saveAsDataSource(); }); });
}

// Replaces what the sheet shows. An empty reason also hides the text left by an earlier call.
void DataLinkSheet::preset(const DataLinkSettings &settings, const QString &reason)
{
    m_ui->ParseError->setText(reason);
    m_ui->ParseError->setVisible(!reason.isEmpty());
    m_model->preset(settings);
    // With no properties there is no driver yet, so the user starts on the Provider tab; with
    // some, the Connection tab is the next thing to fill in. The cast gives both branches of the
    // conditional one pointer type.
    m_ui->Tabs->setCurrentWidget(settings.properties.isEmpty() ? static_cast<QWidget *>(m_ui->ProviderPage)
                                                               : m_ui->ConnectionPage);
}

DataLinkSettings DataLinkSheet::settings() const
{
    return m_model->settings();
}

void DataLinkSheet::setConnectionTestProgram(const QString &program)
{
    // The test and the Connection page each hold the program, so both have to be told.
    m_test->setHelperProgram(program);
    m_ui->ConnectionPage->setConnectionTestProgram(program);
}

bool DataLinkSheet::isTestRunning() const
{
    return m_test->isRunning();
}

QWidget *DataLinkSheet::fieldEditor(const QString &keyword) const
{
    // The Connection tab is asked first, so its editor wins if both tabs have the keyword.
    if (QWidget *editor = m_ui->ConnectionPage->fieldEditor(keyword))
        return editor;
    return m_ui->AdvancedPage->fieldEditor(keyword);
}

QString DataLinkSheet::quotingWarningFor(const QString &keyword) const
{
    return m_model->quotingWarningFor(keyword);
}

// The message area under the tabs: what the driver cannot receive, before OK is pressed.
void DataLinkSheet::showQuotingWarnings()
{
    QStringList lines;
    // Both texts go into one arg call: with two chained calls, a %2 inside the first would be
    // taken for a placeholder.
    for (const QuotingWarning &warning : m_model->quotingWarnings())
        lines.append(tr("%1: %2").arg(warning.keyword, warning.reason));
    // Two warnings give three lines: the introduction, then one line for each keyword with its
    // reason.
    const QString text = lines.isEmpty() ? QString()
                                         : tr("The driver cannot receive these values intact, so they are left out of "
                                              "the connection string:")
            + u'\n' + lines.join(u'\n');
    m_ui->QuotingWarnings->setText(text);
    m_ui->QuotingWarnings->setVisible(!text.isEmpty());
}

// Overrides QDialog's slot to ask first when values would be lost. Any answer but Yes returns
// before the base class is called, so the sheet stays open with its contents.
void DataLinkSheet::accept()
{
    if (!m_model->quotingWarnings().isEmpty()) {
        QStringList keywords;
        // Collects the affected keywords in the order of the properties; two of them, UID and PWD,
        // appear in the question as "UID, PWD".
        for (const Property &p : m_model->properties()) {
            if (!m_model->quotingWarningFor(p.keyword).isEmpty())
                keywords.append(p.keyword);
        }
        QMessageBox question(QMessageBox::Warning, windowTitle(),
                             tr("The driver cannot receive %1 intact, so the connection string will not contain "
                                "it.\nUse the connection string without it?")
                                 .arg(keywords.join(QStringLiteral(", "))),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (runDialog(question) != QMessageBox::Yes)
            return;
    }
    // Comes after the question, so that answering No leaves a running test alone.
    if (m_test->isRunning())
        m_test->cancel();
    // The qualified call reaches the base class, which closes the dialog; a plain accept() would
    // call this override again.
    QDialog::accept();
}

// Test Connection

void DataLinkSheet::onTestClicked()
{
    // The same button starts and stops the test. The page's state is not touched here, since
    // onTestFinished resets it and has a text for a cancelled test.
    if (m_test->isRunning()) {
        m_test->cancel();
        return;
    }
    // Both are set before start(), so that a result that comes at once is not overwritten by the
    // text for a running test.
    m_ui->ConnectionPage->showTestRunning(true);
    m_ui->ConnectionPage->showTestOutcome(tr("Testing the connection\u2026"));
    m_test->start(connectionKeywordsFirst(m_model->properties()), m_model->loginTimeout());
}

// Ends the running state first, whatever the status, and then shows one text for it. A failure
// takes the first explanation it finds: the one the test brought, then one derived from the
// SQLSTATE and the message, then the driver's message alone.
void DataLinkSheet::onTestFinished(const TestResult &result)
{
    m_ui->ConnectionPage->showTestRunning(false);
    switch (result.status) {
    case TestResult::Status::Success: {
        QString outcome = tr("Test connection succeeded.");
        // A warning that came with the success (a changed database, a server's notice).
        if (!result.information.isEmpty()) {
            const QString information = maskSecrets(result.information, secretValues(m_model->properties(), m_model->family()));
            outcome += u'\n'
                + tr("The driver said: %1")
                      .arg(result.sqlState.isEmpty() ? information
                                                     : tr("[SQLSTATE %1] %2").arg(result.sqlState, information));
        }
        // What the connection was, below the verdict, to be copied into a report: one fact a
        // line, and a value the driver gave with a line break in it stays on its own line.
        for (const QString &line : connectionFactLines(result.facts))
            outcome += u'\n' + maskSecrets(onOneLine(line), secretValues(m_model->properties(), m_model->family()));
        m_ui->ConnectionPage->showTestOutcome(outcome);
        break;
    }
    case TestResult::Status::Cancelled:
        m_ui->ConnectionPage->showTestOutcome(tr("Test connection cancelled."));
        break;
    case TestResult::Status::Failure: {
        // The test masks its texts already; the sheet does not rely on it for what it shows.
        const QStringList secrets = secretValues(m_model->properties(), m_model->family());
        // The layer the test found, with what to try, above the driver's own words.
        if (!result.explanation.isEmpty()) {
            m_ui->ConnectionPage->showTestOutcome(
                tr("Test connection failed: %1").arg(maskSecrets(failureText(result), secrets)));
            break;
        }
        const QString message = maskSecrets(result.message, secrets);
        // The drivers' own words for TLS failures are terse or misleading: the verdict comes
        // first, in plain words, and the driver's text stays below it for a report.
        const QString verdict = explainConnectionFailure(result.sqlState, result.message);
        // For SQLSTATE 08001 and the message "timeout", no verdict gives "Test connection failed
        // [SQLSTATE 08001]: timeout". With a verdict, that stands on the first line and "The
        // driver said: [SQLSTATE 08001] timeout" below it. Without a SQLSTATE the bracket is
        // dropped.
        if (verdict.isEmpty()) {
            m_ui->ConnectionPage->showTestOutcome(result.sqlState.isEmpty()
                                     ? tr("Test connection failed: %1").arg(message)
                                     : tr("Test connection failed [SQLSTATE %1]: %2").arg(result.sqlState, message));
        } else {
            const QString driverText = result.sqlState.isEmpty()
                ? message
                : tr("[SQLSTATE %1] %2").arg(result.sqlState, message);
            m_ui->ConnectionPage->showTestOutcome(tr("Test connection failed: %1").arg(verdict) + u'\n'
                                 + tr("The driver said: %1").arg(driverText));
        }
        break;
    }
    }
}

// Save as data-link file

void DataLinkSheet::saveAsDataLinkFile()
{
    QFileDialog dialog(this, tr("Save as Data Link File"));
    // Set before the other properties, because it decides which implementation of the dialog
    // receives them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The sheet asks itself, when the atomic write finds the file there.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Data Link Files (*.udl)"), tr("All Files (*)")});
    // A typed "sales" is returned as "sales.udl", so the write and the question about replacing
    // both see the final name.
    dialog.setDefaultSuffix(QStringLiteral("udl"));
    const QString directory = dataLinkDirectory();
    // An empty directory leaves the dialog where Qt opens it.
    if (!directory.isEmpty())
        dialog.setDirectory(directory);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Made once, so that a second attempt writes the same text as the first.
    const QString text = dataLinkFileString(settings());
    // The write itself finds out whether the file exists. A separate check beforehand would leave
    // a moment in which another program could create it.
    DataLinkWriteResult written = writeDataLinkFile(path, text, ExistingFile::Keep);
    if (written.status == DataLinkWriteResult::Status::AlreadyExists) {
        QMessageBox question(QMessageBox::Warning, dialog.windowTitle(),
                             tr("%1 already exists.\nDo you want to replace it?").arg(path),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (runDialog(question) != QMessageBox::Yes)
            return;
        // Overwrites the first result, so the message below tells how the last attempt ended.
        written = writeDataLinkFile(path, text, ExistingFile::Replace);
    }
    if (written.ok())
        showMessage(QMessageBox::Information, tr("The data-link file %1 was saved.").arg(path));
    else
        showMessage(QMessageBox::Critical, written.error);
}

// Save as data source

void DataLinkSheet::saveAsDataSource()
{
    PropertyList properties = connectionKeywordsFirst(m_model->properties());
    // Passwords are taken out before the values are checked, so one that will not be saved cannot
    // stop the save.
    if (!m_model->allowSavingPassword())
        properties = withoutPasswords(properties, m_model->family());
    // Checked before the name is asked: nothing the user types would make these writable.
    if (!properties.contains(driverKeyword)) {
        showMessage(QMessageBox::Warning,
                    tr("A data source is saved with its driver: choose a driver on the Provider tab first."));
        return;
    }
    // An empty text means there is no problem; otherwise the text is what the user is shown.
    if (const QString problem = dataSourceValueProblem(properties); !problem.isEmpty()) {
        showMessage(QMessageBox::Warning, problem);
        return;
    }
    SaveDataSourceDialog dialog(properties, m_model->allowSavingPassword(), this);
    if (properties.contains(dsnKeyword))
        dialog.Name->setText(properties.value(dsnKeyword));
    // The dialog lives outside the loop, which is what keeps its fields filled between rounds.
    // Cancelling it ends the whole save.
    for (;;) {
        // Asked again, with what was typed, until the name can be used or the user gives up.
        if (runDialog(dialog) != QDialog::Accepted)
            return;
        const QString problem = dataSourceNameProblem(dialog.name());
        if (problem.isEmpty())
            break;
        showMessage(QMessageBox::Warning, problem);
    }
    const QString name = dialog.name();
    const DataSourceScope scope = dialog.scope();
    // The name is looked up together with the scope, as the same name may be in use for the user
    // and not for the system.
    if (dataSourceExists(name, scope)) {
        QMessageBox question(QMessageBox::Warning, dialog.windowTitle(),
                             (scope == DataSourceScope::System
                                  ? tr("A system data source named %1 already exists.\nDo you want to replace it?")
                                  : tr("A user data source named %1 already exists.\nDo you want to replace it?"))
                                 .arg(name),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (runDialog(question) != QMessageBox::Yes)
            return;
    }
    const DataSourceWriteResult written = writeDataSource(name, properties, scope);
    if (written.ok)
        showMessage(QMessageBox::Information,
                    tr("The data source %1 was saved in %2.").arg(name, dataSourceFile(scope)));
    else
        showMessage(QMessageBox::Critical, written.error);
}

// The icon is passed as an int so that the header need not include QMessageBox. The call returns
// once the box has been answered.
void DataLinkSheet::showMessage(int icon, const QString &text)
{
    QMessageBox box(QMessageBox::Icon(icon), windowTitle(), text, QMessageBox::Ok, this);
    runDialog(box);
}
