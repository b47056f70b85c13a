/*
 * Builds the texts of --help and --version as plain strings and leaves printing to the caller. The
 * help is put together from fixed paragraphs and two passes over commands(): one adds a usage line
 * per command, the other its summary. A new command thus appears in both places without a change
 * here, while options and exit codes are written out by hand.
 */
#include "HelpText.h"

#include "Commands.h"

#include <QCoreApplication>

namespace cli {

namespace {
// Exists to give tr() the context "CommandLine"; being in an unnamed namespace, it does not clash
// with the class of the same name in Invocation.cpp, which shares that context.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

QString helpText()
{
    QString text = CommandLine::tr("Usage: quorlin [FILE.udl]\n"
                                   "  or:  quorlin --build [STRING]\n");
    // A command without a synopsis gets its bare name, so that no blank trails: "  or:  quorlin
    // drivers".
    for (const auto &command : commands()) {
        const QString synopsis = command->synopsis();
        text += CommandLine::tr("  or:  quorlin %1\n")
                    .arg(synopsis.isEmpty() ? command->name() : command->name() + u' ' + synopsis);
    }
    // These options are the ones parseInvocation() accepts; a change there has to be repeated
    // here.
    text += CommandLine::tr(
        "Build database connection strings.\n"
        "\n"
        "Without arguments, Quorlin opens its main window. With FILE.udl, it opens the data-link\n"
        "property sheet on that data-link file; OK saves the file back, after asking, and Cancel\n"
        "leaves it untouched.\n"
        "\n"
        "Options:\n"
        "  -h, --help            show this help and exit\n"
        "  -v, --version         show the version and exit\n"
        "      --build[=STRING]  open the connection-string editor alone, on STRING or empty;\n"
        "                        OK prints the resulting string, Cancel prints nothing\n"
        "\n"
        "Commands, which need no display; quorlin COMMAND --help shows one's options:\n");
    // Summaries are appended as they are, so each has to bring its own indentation and line end.
    for (const auto &command : commands())
        text += command->summary();
    // The numbers repeat the values of ExitCode.h and have to be kept in step with them.
    text += CommandLine::tr(
        "\n"
        "Qt's own options, such as -platform NAME, -display DISPLAY, -qwindowgeometry GEOMETRY,\n"
        "-style STYLE and -reverse, are taken as Qt documents them.\n"
        "\n"
        "Exit status:\n"
        "  0   success\n"
        "  1   failure: a start-up failure, no usable display, a file or string that cannot\n"
        "      be read or written, or Cancel in an editor started with --build or FILE.udl\n"
        "  2   test, databases: the connection could not be opened\n"
        "  64  the command line cannot be read\n"
        "  74  the output could not be written whole: a full disk, a file size limit or a\n"
        "      closed standard output or error; this replaces any other status.\n"
        "      A reader that stops early (as with | head) ends Quorlin quietly by SIGPIPE\n"
        "\n"
        "The windows need a display. Without one, start Quorlin under xvfb-run, where tools\n"
        "such as xdotool can drive them; the commands above need no display.\n");
    return text;
}

QString versionText()
{
    // QUORLIN_VERSION must be a string literal macro, since QStringLiteral works on literals
    // alone.
    return CommandLine::tr("quorlin %1\n"
                           "Copyright (c) 2026 The Quorlin authors\n"
                           "License: MIT <https://opensource.org/licenses/MIT>.\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(QStringLiteral(QUORLIN_VERSION));
}

} // namespace cli
