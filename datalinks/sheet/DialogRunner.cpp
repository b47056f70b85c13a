/*
 * Chooses between the installed runner and exec() for each dialog, after its text format is
 * settled.
 */
#include "DialogRunner.h"

#include <QDialog>
#include <QMessageBox>

namespace datalinks {

namespace {
// Not owned: it must stay alive until another runner or nullptr is installed.
DialogRunner *currentRunner = nullptr;
} // namespace

void setDialogRunner(DialogRunner *runner)
{
    currentRunner = runner;
}

int runDialog(QDialog &dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(&dialog))
        box->setTextFormat(Qt::PlainText);
    return currentRunner ? currentRunner->run(dialog) : dialog.exec();
}

} // namespace datalinks
