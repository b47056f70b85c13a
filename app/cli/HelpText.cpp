#include "HelpText.h"

#include <QCoreApplication>

namespace cli {

namespace {
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

QString helpText()
{
    return CommandLine::tr(
        "Usage: quorlin [FILE.udl]\n"
        "  or:  quorlin --build [STRING]\n"
        "  or:  quorlin convert --to FORM [--with-password] [--allow-weaker-security] STRING|-\n"
        "  or:  quorlin test [--password-stdin] [--timeout SECONDS] [--json] STRING\n"
        "  or:  quorlin drivers\n"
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
        "Commands, which need no display:\n"
        "  convert --to FORM [--with-password] [--allow-weaker-security] STRING|-\n"
        "                        write STRING in another form; the password is left out\n"
        "                        unless --with-password is given (--to list names the forms);\n"
        "                        when FORM cannot say a TLS or certificate setting, so that\n"
        "                        the result would connect less safely, nothing is written\n"
        "                        and the exit status is 1, unless --allow-weaker-security\n"
        "                        is given;\n"
        "                        with - for STRING, it is read from standard input: give a\n"
        "                        string that holds a password so, since any user can see a\n"
        "                        command line\n"
        "  test [--password-stdin] [--timeout SECONDS] [--json] STRING\n"
        "                        open and close one connection and print the verdict,\n"
        "                        and on a success what the connection was; --json prints\n"
        "                        one JSON object instead, for scripts;\n"
        "                        --password-stdin reads the password from standard input,\n"
        "                        so that it is not on the command line; the input must hold\n"
        "                        that one line alone, and a second line is refused;\n"
        "                        the login timeout is 15 seconds unless given\n"
        "  drivers               list the installed ODBC drivers with their state, and the\n"
        "                        user and system data sources\n"
        "\n"
        "Qt's own options, such as -platform NAME, -display DISPLAY, -qwindowgeometry GEOMETRY,\n"
        "-style STYLE and -reverse, are taken as Qt documents them.\n"
        "\n"
        "Exit status:\n"
        "  0   success\n"
        "  1   failure: a start-up failure, no usable display, a file or string that cannot\n"
        "      be read or written, or Cancel in an editor started with --build or FILE.udl\n"
        "  2   test: the connection could not be opened\n"
        "  64  the command line cannot be read\n"
        "\n"
        "The windows need a display. Without one, start Quorlin under xvfb-run, where tools\n"
        "such as xdotool can drive them; the commands above need no display.\n");
}

QString versionText()
{
    return CommandLine::tr("quorlin %1\n"
                           "Copyright (c) 2026 The Quorlin authors\n"
                           "License: MIT <https://opensource.org/licenses/MIT>.\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(QStringLiteral(QUORLIN_VERSION));
}

} // namespace cli
