#pragma once

#include "StandardDescriptors.h"

#include <QIODevice>
#include <QTextStream>

// The program's standard output and error, written so that no failure goes unseen. A command
// whose output was cut by a full disk, a file size limit or a closed descriptor must not end as
// if it had been written: a script that redirects it into a file would take the cut file for
// the whole. So each write is checked, and so is the end (as the GNU tools check it when they
// close their output), and the exit code says when anything was lost.
namespace cli {

// One standard descriptor as a device. Each write goes to the descriptor at once with write(2),
// resumed after a signal or a short write; the first failure is kept with its errno, and every
// later write fails too, so that nothing is written after a gap. A descriptor that was closed
// when the program started holds /dev/null since (see claimStandardDescriptors): every write to
// it fails with EBADF, as it would have on the closed descriptor.
class OutputChannel : public QIODevice
{
public:
    OutputChannel(int fd, bool closedAtStart);

    // The errno of the first failure, 0 while none.
    int failure() const { return m_failure; }
    // Checks what only the end shows (a file system that reports a failed write when the file
    // is closed): closes a duplicate of the descriptor, which stays open. Keeps a failure, as a
    // write does; false when there is one.
    bool checkClose();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_fd;
    bool m_closedAtStart;
    bool m_written = false;
    int m_failure = 0;
};

// Standard output and error as text streams over their channels, for the program's whole run.
class StandardOutput
{
public:
    explicit StandardOutput(const StandardDescriptors &found);
    StandardOutput(const StandardOutput &) = delete;
    StandardOutput &operator=(const StandardOutput &) = delete;

    QTextStream &out() { return m_out; }
    QTextStream &err() { return m_err; }

    // The exit code to end with, once everything is written: exitCode when all of it reached
    // both descriptors and they close cleanly; otherwise WriteError, after one line on standard
    // error naming the reason when standard output failed and standard error still takes it.
    // A broken pipe (the reader went away, as "| head" does) is the one ordinary failure: it
    // ends the program here, quietly, by SIGPIPE, as other programs end then. Needs SIGPIPE
    // ignored while the program runs (ignoreBrokenPipes), so that such a write fails instead.
    int finish(int exitCode);

private:
    OutputChannel m_outChannel;
    OutputChannel m_errChannel;
    QTextStream m_out;
    QTextStream m_err;
};

// A write to a pipe without reader then fails with EPIPE, which finish() turns into the end by
// SIGPIPE; otherwise the signal would end the program at once, before the failure is checked,
// or not at all once Qt ignores it for a child process.
void ignoreBrokenPipes();

} // namespace cli
