#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the command line asks for, read before any application object exists: the program must
// know whether it needs a display before it opens one.
namespace cli {

struct Invocation
{
    enum class Mode {
        MainWindow, // no arguments of the program's own: the main window, as always
        OpenFile,   // quorlin FILE.udl: the property sheet on the file
        Build,      // quorlin --build [STRING]: the editor alone
        Help,
        Version,
        Command,    // a headless command: convert, test, databases, drivers
        UsageError,
    };
    Mode mode = Mode::MainWindow;
    // OpenFile: the file as given.
    QString file;
    // Build: the string the editor starts from.
    QString initialString;
    // Command: its name and what follows it.
    QString command;
    QStringList commandArguments;
    // UsageError: what is wrong, as a sentence.
    QString error;
    // The values of Qt's -platform and -display options, when given (the last one counts).
    QString platformOption;
    QString displayOption;
};

// Reads the arguments (without the program's name). Qt's own options (-platform NAME, -style NAME,
// -qwindowgeometry GEOMETRY, -reverse, ..., also with two dashes) are left to Qt wherever they
// stand before a command's name. "--" ends the options: what follows is a file name.
Invocation parseInvocation(const QStringList &arguments);

// Whether the argument is one of Qt's own options and, if so, whether the next argument is its value.
enum class QtOption { No, Flag, TakesValue };
QtOption qtOption(const QString &argument);

} // namespace cli
