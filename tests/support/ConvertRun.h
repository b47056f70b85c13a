#pragma once

#include "ConvertCommand.h"

#include <QBuffer>
#include <QString>
#include <QStringList>
#include <QTextStream>

// `quorlin convert` run in this process, as the program runs it, on buffers: what it wrote on
// each stream and its exit code. Standard input is open and empty.
struct ConvertRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline ConvertRun runConvert(const QStringList &arguments)
{
    ConvertRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    QByteArray none;
    QBuffer in(&none);
    in.open(QIODevice::ReadOnly);
    cli::CommandStreams streams{out, err, in};
    cli::ConvertCommand command;
    result.exitCode = command.execute(arguments, streams);
    out.flush();
    err.flush();
    return result;
}
