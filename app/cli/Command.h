#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;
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

// One option of a command, as the command reads it and as its help shows it.
struct CommandOption
{
    // Its names and, for one that takes a value, the value's name as help shows it.
    QCommandLineOption option;
    // What it does, in a line of help.
    QString description;
    // Shown without brackets in the synopsis: the command does nothing without it.
    bool required = false;
};

// A command that needs no display: it runs on a QCoreApplication, reads its own arguments and
// returns the exit code (see ExitCode.h). It carries what its help says, and both the program's
// --help and its own are built from that, so they cannot tell different stories.
class Command
{
public:
    virtual ~Command() = default;
    virtual QString name() const = 0;
    // What it does, as help says it: lines of at most 56 characters, not indented.
    virtual QString description() const = 0;
    // Its options, in the order of its synopsis; -h, --help comes with every command.
    virtual QList<CommandOption> options() const { return {}; }
    // The names of what follows the options ("STRING"); empty when nothing does.
    virtual QString operands() const { return {}; }

    // The options and operands, as after "quorlin NAME" in a usage line.
    QString synopsis() const;
    // What "quorlin NAME --help" prints: its usage, its description and its options.
    QString helpText() const;
    // Its entry among the program's commands in --help: the name and synopsis, then the
    // description indented below (beside the name when it is short).
    QString summary() const;

    // Reads the arguments (what follows the command's name): -h or --help prints the command's
    // help, a wrong option is said on the error stream (64), else the command runs.
    int execute(const QStringList &arguments, CommandStreams &streams);

protected:
    // Runs the command on its arguments, read: each option of options() and the operands.
    virtual int run(const QCommandLineParser &parser, CommandStreams &streams) = 0;
};

} // namespace cli
