#pragma once

class QDialog;

// The one place where the data-link service blocks on a dialog: the property sheet, its file
// choosers, its questions and messages, and the file prompt. The program runs each with exec();
// a test installs its own runner, looks at the dialog as it was set up, answers it (for
// example by selecting a file, or by clicking a button) and returns the dialog's result.
namespace datalinks {

class DialogRunner
{
public:
    virtual ~DialogRunner() = default;
    // Returns what exec() would: QDialog::Accepted/Rejected, or a QMessageBox::StandardButton.
    virtual int run(QDialog &dialog) = 0;
};

// Installs the runner; nullptr restores exec().
void setDialogRunner(DialogRunner *runner);
// Runs the dialog with the installed runner. A message box is first set to show its text as
// plain text: the texts name files, paths and values, and Qt would take a name such as
// "<b>x.udl" for markup and render it, so that the box no longer says which file it means.
int runDialog(QDialog &dialog);

} // namespace datalinks
