#include "DataLinkService.h"
#include "QuorlinApplication.h"
#include "StartupFailure.h"

int main(int argc, char *argv[])
{
    QuorlinApplication application(argc, argv);
    registerDataLinkService();
    return StartupFailure::run(runQuorlin);
}
