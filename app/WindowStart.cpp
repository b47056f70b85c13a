#include "WindowStart.h"

#include "DataLinkService.h"
#include "QuorlinApplication.h"
#include "SingleDialogs.h"
#include "StartupFailure.h"
#include "Translations.h"

#include <QTextStream>

extern "C" __attribute__((visibility("default"))) int QUORLIN_RUN_WINDOW(const WindowStart &start)
{
    QuorlinApplication application(*start.argc, start.argv);
    start.displayConnected();
    cli::installTranslations(application);
    const cli::Invocation &invocation = *start.invocation;
    // Everything that can fail runs inside the start-up guard, so a failure shows the
    // "Application Error" box and ends with exit code 1 instead of terminating.
    return StartupFailure::run([&invocation] {
        registerDataLinkService();
        QTextStream out(stdout);
        QTextStream err(stderr);
        switch (invocation.mode) {
        case cli::Invocation::Mode::OpenFile:
            return runDataLinkFileSheet(invocation.file, err);
        case cli::Invocation::Mode::Build:
            return runEditorAlone(invocation.initialString, out);
        default:
            return runQuorlin();
        }
    });
}
