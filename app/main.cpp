#include "DataLinkService.h"
#include "QuorlinApplication.h"
#include "StartupFailure.h"

int main(int argc, char *argv[])
{
    QuorlinApplication application(argc, argv);
    // Everything that can fail runs inside the start-up guard, so a failure shows the
    // "Application Error" box and ends with exit code 1 instead of terminating.
    return StartupFailure::run([] {
        registerDataLinkService();
        return runQuorlin();
    });
}
