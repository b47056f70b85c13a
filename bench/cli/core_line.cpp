// The yardstick for quorlin's headless commands: a Qt Core program that starts a core
// application and prints one line, built with the same compiler and hardening flags.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    out << QStringLiteral("core line %1").arg(QCoreApplication::arguments().size()) << Qt::endl;
    return 0;
}
