// Starts a connection test through the fake driver in the given mode and waits for ever: the
// fault tests kill it mid-test to see that the helper and everything it started end too.
// Usage: quorlin_fault_parent <helper> <mode> <record file>
#include "ConnectionTest.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    datalinks::ConnectionTest test;
    test.setHelperProgram(args.at(1));
    test.start({{"DRIVER", "Fake"}, {"MODE", args.at(2)}, {"RECORD", args.at(3)}}, 60);
    return app.exec();
}
