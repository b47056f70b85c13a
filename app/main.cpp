#include "QuorlinApplication.h"
#include "StartupFailure.h"

int main(int argc, char *argv[])
{
    QuorlinApplication application(argc, argv);
    return StartupFailure::run(runQuorlin);
}
