#include "SingleDialogs.h"

#include "Banner.h"
#include "DataLinkFile.h"
#include "DataLinkSheet.h"
#include "DialogRunner.h"
#include "ExitCode.h"
#include "OdbcCatalogue.h"
#include "SheetRules.h"
#include "TConnEditForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

using namespace datalinks;

namespace {
class SingleDialogs
{
    Q_DECLARE_TR_FUNCTIONS(SingleDialogs)
};

void reportError(const QString &text, QTextStream &err)
{
    err << text << Qt::endl;
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    runDialog(box);
}

// Another program changed the file while the sheet was open: as a text editor does, the user
// decides whether the settings shown replace what is there now. Cancel is the default, since
// Overwrite loses the other program's change.
bool confirmOverwrite(const QString &title, const QString &change)
{
    QMessageBox question(QMessageBox::Warning, title,
                         change + u'\n' + SingleDialogs::tr("Do you want to overwrite it with these settings?"),
                         QMessageBox::Save | QMessageBox::Cancel);
    question.button(QMessageBox::Save)->setText(SingleDialogs::tr("&Overwrite"));
    question.setDefaultButton(QMessageBox::Cancel);
    return runDialog(question) == QMessageBox::Save;
}
} // namespace

int runEditorAlone(const QString &initial, QTextStream &out)
{
    QApplication::setWindowIcon(QIcon(applicationIconPixmap()));
    TConnEditForm form;
    // The caption the main window's editor has: its owner, a full stop, the holder's empty name.
    form.setWindowTitle(QStringLiteral("Database. ConnectionString"));
    const QString result = form.ExecuteEditor(initial);
    if (form.result() != TConnEditForm::mrOk)
        return cli::Failure;
    out << result << Qt::endl;
    return cli::Success;
}

int runDataLinkFileSheet(const QString &path, QTextStream &err)
{
    QApplication::setWindowIcon(QIcon(applicationIconPixmap()));
    const DataLinkReadResult read = readDataLinkFile(path);
    if (!read.ok) {
        reportError(read.error, err);
        return cli::Failure;
    }
    const SheetPreset preset = presetFromString(read.initString, familyForProperties);
    if (!preset.ok) {
        reportError(SingleDialogs::tr("The connection string in %1 cannot be read: %2").arg(path, preset.note), err);
        return cli::Failure;
    }

    DataLinkSheet sheet;
    sheet.setWindowTitle(SingleDialogs::tr("%1 - %2").arg(QFileInfo(path).fileName(), sheet.windowTitle()));
    sheet.preset(preset.settings, preset.note);
    if (runDialog(sheet) != QDialog::Accepted)
        return cli::Failure;
    const DataLinkSettings settings = sheet.settings();
    if (settings == preset.settings)
        return cli::Success;

    QMessageBox question(QMessageBox::Question, sheet.windowTitle(),
                         SingleDialogs::tr("Save the changes to %1?").arg(path), QMessageBox::Save | QMessageBox::Discard);
    question.setDefaultButton(QMessageBox::Save);
    if (runDialog(question) != QMessageBox::Save)
        return cli::Failure;
    // A link is followed by the writer: the file it names is replaced, the link stays.
    const QString text = dataLinkFileString(settings);
    DataLinkWriteResult written = replaceDataLinkFile(path, text, read.bytes);
    if (written.status == DataLinkWriteResult::Status::Changed) {
        if (!confirmOverwrite(sheet.windowTitle(), written.error))
            return cli::Failure;
        written = writeDataLinkFile(path, text, ExistingFile::Replace);
    }
    if (!written.ok()) {
        reportError(written.error, err);
        return cli::Failure;
    }
    return cli::Success;
}
