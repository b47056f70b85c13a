/*
 * Turns the argument list into one Invocation in a single pass from left to right. Help, version,
 * a command's name and an error end the pass at once, so the first of them to be met wins; --build
 * and file names are collected and judged after the loop. Qt's options are recognised just to step
 * over them and their values, with the platform and display values kept for the display check. No
 * application object is needed.
 */
#include "Invocation.h"

#include "Commands.h"

namespace cli {

namespace {
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// QGuiApplication's and QApplication's options as Qt documents them, and the X11 ones.
constexpr QStringView qtValueOptions[] = {u"platform", u"platformpluginpath", u"platformtheme", u"plugin",
                                          u"qwindowgeometry", u"qwindowicon", u"qwindowtitle", u"session",
                                          u"display", u"geometry", u"style", u"stylesheet"};
constexpr QStringView qtFlagOptions[] = {u"reverse", u"widgetcount", u"nograb", u"dograb"};
// Options that Qt reads with their value attached.
constexpr QStringView qtAttachedOptions[] = {u"qmljsdebugger=", u"style=", u"stylesheet="};

// Drops one or two leading dashes, so both spellings compare alike. The result is a view into the
// argument, which must outlive it; "-", "--" and anything without a dash give an empty name.
QStringView optionName(const QString &argument)
{
    QStringView name(argument);
    if (name.startsWith(u"--"))
        return name.mid(2);
    if (name.startsWith(u'-'))
        return name.mid(1);
    return {};
}

// The value of "--build=STRING", or of "--build" followed by a non-option.
struct BuildOption
{
    bool present = false;
    // Tells "--build=" from "--build": the first gives an empty string on purpose, and the
    // argument after it is not taken as the value.
    bool attachedValue = false;
    QString value;
};

BuildOption buildOption(const QString &argument)
{
    constexpr QStringView option = u"--build";
    if (argument == option)
        return {true, false, {}};
    // The '=' is part of the comparison, so "--builder" is not taken for this option.
    if (argument.startsWith(option.toString() + u'='))
        return {true, true, argument.mid(option.size() + 1)};
    return {};
}

// Starts from a fresh Invocation, so nothing read before the error is passed on.
Invocation usageError(const QString &error)
{
    Invocation invocation;
    invocation.mode = Invocation::Mode::UsageError;
    invocation.error = error;
    return invocation;
}
} // namespace

QtOption qtOption(const QString &argument)
{
    const QStringView name = optionName(argument);
    if (name.isEmpty())
        return QtOption::No;
    // Whole names are compared first: "-style" takes the next argument, while "-style=fusion"
    // matches nothing here and is found among the attached forms below as a flag.
    for (const QStringView option : qtValueOptions) {
        if (name == option)
            return QtOption::TakesValue;
    }
    for (const QStringView option : qtFlagOptions) {
        if (name == option)
            return QtOption::Flag;
    }
    for (const QStringView option : qtAttachedOptions) {
        if (name.startsWith(option))
            return QtOption::Flag;
    }
    return QtOption::No;
}

Invocation parseInvocation(const QStringList &arguments)
{
    Invocation invocation;
    QStringList positional;
    bool build = false;
    bool buildValueTaken = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" counts as a file name, as does everything after "--".
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            // A command is looked for just in the first positional argument, and not after --build
            // or "--": "quorlin -- drivers" opens a file called drivers.
            if (positional.isEmpty() && !build && !optionsEnded && findCommand(argument)) {
                invocation.mode = Invocation::Mode::Command;
                invocation.command = argument;
                // The rest is handed over unread, so "drivers --help" reaches the command and not
                // the program's own help.
                invocation.commandArguments = arguments.mid(i + 1);
                return invocation;
            }
            positional.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (argument == u"-h" || argument == u"--help" || argument == u"-?")
            return Invocation{Invocation::Mode::Help};
        if (argument == u"-v" || argument == u"--version")
            return Invocation{Invocation::Mode::Version};
        if (const BuildOption option = buildOption(argument); option.present) {
            if (build)
                return usageError(CommandLine::tr("--build is given more than once."));
            build = true;
            if (!positional.isEmpty())
                return usageError(CommandLine::tr("--build takes no data-link file; give it a connection string."));
            if (option.attachedValue) {
                invocation.initialString = option.value;
                // Kept apart from the string itself, because a value that was given may be empty.
                buildValueTaken = true;
            } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(u'-')) {
                // A following argument with a dash is left for the loop, as in "--build -platform
                // offscreen". A string that begins with a dash can be given as "--build=-x" or
                // after "--".
                invocation.initialString = arguments.at(++i);
                buildValueTaken = true;
            }
            continue;
        }
        switch (qtOption(argument)) {
        case QtOption::TakesValue: {
            if (i + 1 >= arguments.size())
                return usageError(CommandLine::tr("The option %1 needs a value.").arg(argument));
            // The value is consumed whatever it looks like, so in "-style drivers" the second word
            // does not start a command.
            const QString value = arguments.at(++i);
            const QStringView name = optionName(argument);
            if (name == u"platform")
                invocation.platformOption = value;
            else if (name == u"display")
                invocation.displayOption = value;
            continue;
        }
        case QtOption::Flag:
            continue;
        case QtOption::No:
            return usageError(CommandLine::tr("Unknown option: %1").arg(argument));
        }
    }
    if (build) {
        // "--build -platform offscreen STRING": the string may follow Qt's options.
        if (!buildValueTaken && positional.size() == 1)
            invocation.initialString = positional.takeFirst();
        // Whatever is left is surplus: with "--build a b", a became the value in the loop and b
        // remains here.
        if (!positional.isEmpty())
            return usageError(CommandLine::tr("--build takes one connection string; quote it if it holds blanks."));
        invocation.mode = Invocation::Mode::Build;
        return invocation;
    }
    if (positional.size() > 1)
        return usageError(CommandLine::tr("Only one data-link file can be opened at a time."));
    // With no positional argument the mode stays MainWindow, even when Qt's options were given.
    if (positional.size() == 1) {
        invocation.mode = Invocation::Mode::OpenFile;
        invocation.file = positional.constFirst();
    }
    return invocation;
}

} // namespace cli
