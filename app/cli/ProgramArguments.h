#pragma once

#include <QStringList>

// The command line as text. Qt decodes arguments leniently, turning bytes that are not UTF-8
// into U+FFFD; a connection string or a file name changed so would be converted, tested or
// saved as something else than what was given, so the program reads its arguments itself.
namespace cli {

struct ProgramArguments
{
    // Every argument but the program's name; empty when one is refused.
    QStringList arguments;
    // The position (1 for the first after the program's name) of the first argument that is not
    // UTF-8; 0 when every one is.
    int notUtf8 = 0;
};

ProgramArguments decodeProgramArguments(int argc, const char *const *argv);

} // namespace cli
