#include "Commands.h"
#include "DisplayCheck.h"
#include "ExitCode.h"
#include "HelpText.h"
#include "Invocation.h"
#include "ProgramArguments.h"
#include "StandardDescriptors.h"
#include "StandardOutput.h"
#include "Translations.h"
#include "WindowLibrary.h"

#include <QFile>
#include <QTextStream>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// This process holds passwords (typed into the sheet, read by test --password-stdin): none may
// end up in a core file, and no other process of the user may read them through ptrace or
// /proc/PID/mem. The connection test's helper protects itself the same way.
void protectMemory()
{
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

QString tryHelp()
{
    return QCoreApplication::translate("CommandLine", "Try 'quorlin --help' for more information.");
}

// An argument that is not UTF-8 would reach the program changed: say which, and do nothing.
int refuseArgument(int argc, char *argv[], int position, cli::StandardOutput &output)
{
    QCoreApplication application(argc, argv);
    cli::installTranslations(application);
    QTextStream &err = output.err();
    err << "quorlin: "
        << QCoreApplication::translate("CommandLine",
                                       "Argument %1 is not UTF-8 text; it is refused rather than read as something "
                                       "else.")
               .arg(position)
        << Qt::endl
        << tryHelp() << Qt::endl;
    return output.finish(cli::UsageError);
}

// --help, --version, a wrong command line and the headless commands need no display, only the
// texts' translations.
int runWithoutDisplay(int argc, char *argv[], const cli::Invocation &invocation, bool inputWasClosed,
                      cli::StandardOutput &output)
{
    QCoreApplication application(argc, argv);
    cli::installTranslations(application);
    // Left closed when the program found its standard input closed, so that a command that
    // needs it refuses instead of reading /dev/null. Unbuffered, so that a line typed on a
    // terminal is taken when it ends.
    QFile input;
    if (!inputWasClosed)
        input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    cli::CommandStreams streams{output.out(), output.err(), input};
    // Checked while the translations are there, for the reason of a failure.
    return output.finish([&] {
        switch (invocation.mode) {
        case cli::Invocation::Mode::Help:
            streams.out << cli::helpText();
            return int(cli::Success);
        case cli::Invocation::Mode::Version:
            streams.out << cli::versionText();
            return int(cli::Success);
        case cli::Invocation::Mode::Command:
            return cli::findCommand(invocation.command)->execute(invocation.commandArguments, streams);
        default:
            streams.err << "quorlin: " << invocation.error << Qt::endl << tryHelp() << Qt::endl;
            return int(cli::UsageError);
        }
    }());
}
} // namespace

int main(int argc, char *argv[])
{
    protectMemory();
    const cli::StandardDescriptors descriptors = cli::claimStandardDescriptors();
    if (!descriptors.ok)
        return cli::Failure;
    // Writing past the file size limit then fails with EFBIG, said and cleaned up, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    cli::ignoreBrokenPipes();
    cli::StandardOutput output(descriptors);
    const cli::ProgramArguments arguments = cli::decodeProgramArguments(argc, argv);
    if (arguments.notUtf8 > 0)
        return refuseArgument(argc, argv, arguments.notUtf8, output);
    const cli::Invocation invocation = cli::parseInvocation(arguments.arguments);
    switch (invocation.mode) {
    case cli::Invocation::Mode::MainWindow:
    case cli::Invocation::Mode::OpenFile:
    case cli::Invocation::Mode::Build:
        break;
    default:
        return runWithoutDisplay(argc, argv, invocation, descriptors.inputWasClosed, output);
    }

    // Qt aborts when its platform cannot connect; say why instead, as a start-up failure.
    const cli::DisplayEnvironment environment{invocation.platformOption, invocation.displayOption,
                                              [](const char *name) { return qgetenv(name); }};
    const std::optional<cli::ReachableDisplay> display = cli::reachableDisplay(environment, cli::probeDisplay);
    if (!display) {
        // No window will open, so a core application is enough to say why in the user's language.
        QCoreApplication application(argc, argv);
        cli::installTranslations(application);
        // Asked again now that the texts are translated; a display that came up meanwhile is still
        // said as not answering, as it was found.
        const auto nothingAnswers = [](const QString &, const QString &) { return false; };
        const QString problem = cli::displayProblem(environment, cli::probeDisplay)
                                    .value_or(cli::displayProblem(environment, nothingAnswers).value_or(QString()));
        output.err() << QStringLiteral("quorlin: %1").arg(problem) << Qt::endl;
        cli::releaseDisplayProbe();
        return output.finish(cli::Failure);
    }

    // Before Qt connects: a Wayland compositor without a seat would otherwise end the program (see
    // inputMethodWithoutSeat).
    if (const std::optional<QByteArray> inputMethod = cli::inputMethodWithoutSeat(environment, *display,
                                                                                  cli::waylandOffersSeat))
        qputenv("QT_IM_MODULE", *inputMethod);

    // The widget libraries are loaded only now, with the window part (see WindowStart.h).
    const WindowLibrary::Loaded window = WindowLibrary::load();
    if (!window.run) {
        cli::releaseDisplayProbe();
        QCoreApplication application(argc, argv);
        cli::installTranslations(application);
        output.err() << QStringLiteral("quorlin: %1")
                            .arg(QCoreApplication::translate("CommandLine",
                                                             "The window part of the program cannot be loaded: %1")
                                     .arg(window.error))
                     << Qt::endl;
        return output.finish(cli::Failure);
    }
    return window.run(WindowStart{&argc, argv, &invocation, cli::releaseDisplayProbe, &output});
}
