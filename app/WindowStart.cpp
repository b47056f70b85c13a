#include "WindowStart.h"

#include "DataLinkService.h"
#include "QuorlinApplication.h"
#include "SingleDialogs.h"
#include "StandardOutput.h"
#include "StartupFailure.h"
#include "Translations.h"

extern "C" __attribute__((visibility("default"))) int QUORLIN_RUN_WINDOW(const WindowStart &start)
{
    QuorlinApplication application(*start.argc, start.argv);
    start.displayConnected();
    cli::installTranslations(application);
    const cli::Invocation &invocation = *start.invocation;
    cli::StandardOutput &output = *start.output;
    // Everything that can fail runs inside the start-up guard, so a failure shows the
    // "Application Error" box and ends with exit code 1 instead of terminating.
    return output.finish(StartupFailure::run([&invocation, &output] {
        registerDataLinkService();
        QTextStream &out = output.out();
        QTextStream &err = output.err();
        switch (invocation.mode) {
        case cli::Invocation::Mode::OpenFile:
            return runDataLinkFileSheet(invocation.file, err);
        case cli::Invocation::Mode::Build:
            return runEditorAlone(invocation.initialString, out);
        default:
            return runQuorlin();
        }
    }));
}
