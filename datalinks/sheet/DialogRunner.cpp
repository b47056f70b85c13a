#include "DialogRunner.h"

#include <QDialog>

namespace datalinks {

namespace {
DialogRunner *currentRunner = nullptr;
} // namespace

void setDialogRunner(DialogRunner *runner)
{
    currentRunner = runner;
}

int runDialog(QDialog &dialog)
{
    return currentRunner ? currentRunner->run(dialog) : dialog.exec();
}

} // namespace datalinks
