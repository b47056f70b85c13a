#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;

namespace cli {

// Where a command reads and writes. The program passes its standard streams; tests pass buffers.
struct CommandStreams
{
    QTextStream &out;
    QTextStream &err;
    // Not open when the program started with its standard input closed.
    QIODevice &in;
};

// A command that needs no display: it runs on a QCoreApplication, reads its own arguments and
// returns the exit code (see ExitCode.h).
class Command
{
public:
    virtual ~Command() = default;
    virtual QString name() const = 0;
    // arguments: what follows the command's name on the command line.
    virtual int execute(const QStringList &arguments, CommandStreams &streams) = 0;
};

} // namespace cli
