#include "StandardOutput.h"

#include "ExitCode.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace cli {

namespace {
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// What stdio holds for a descriptor (Qt's own warnings go through it): flushed, and a failure
// there counts as one of the channel's. Its errno is gone when the failure came earlier.
int stdioFailure(FILE *stream)
{
    if (std::fflush(stream) != 0)
        return errno != 0 ? errno : EIO;
    return std::ferror(stream) ? EIO : 0;
}

[[noreturn]] void endByBrokenPipe()
{
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    // Only where the signal is blocked: the same end, said by the exit code.
    std::_Exit(WriteError);
}

// Straight to the descriptor, past the stream whose failure it reports.
void sayOnError(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDERR_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}
} // namespace

OutputChannel::OutputChannel(int fd, bool closedAtStart)
    : m_fd(fd)
    , m_closedAtStart(closedAtStart)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 OutputChannel::readData(char *, qint64) { return -1; }

qint64 OutputChannel::writeData(const char *data, qint64 size)
{
    if (m_failure != 0)
        return -1;
    if (size > 0 && m_closedAtStart) {
        m_failure = EBADF;
        return -1;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of nothing that says no error cannot go on either.
            m_failure = n < 0 ? errno : EIO;
            return -1;
        }
        done += n;
    }
    m_written = m_written || size > 0;
    return done;
}

bool OutputChannel::checkClose()
{
    if (m_failure != 0)
        return false;
    if (!m_written)
        return true;
    const int copy = ::dup(m_fd);
    if (copy < 0)
        return true;
    // close() is not resumed after EINTR on Linux: the descriptor is gone whatever it returned.
    if (::close(copy) != 0 && errno != EINTR)
        m_failure = errno;
    return m_failure == 0;
}

StandardOutput::StandardOutput(const StandardDescriptors &found)
    : m_outChannel(STDOUT_FILENO, found.outputWasClosed)
    , m_errChannel(STDERR_FILENO, found.errorWasClosed)
    , m_out(&m_outChannel)
    , m_err(&m_errChannel)
{
}

int StandardOutput::finish(int exitCode)
{
    m_out.flush();
    m_err.flush();
    m_outChannel.checkClose();
    m_errChannel.checkClose();
    const int outFailure = m_outChannel.failure() != 0 ? m_outChannel.failure() : stdioFailure(stdout);
    const int errFailure = m_errChannel.failure() != 0 ? m_errChannel.failure() : stdioFailure(stderr);
    if (outFailure == EPIPE || errFailure == EPIPE)
        endByBrokenPipe();
    if (outFailure != 0 && errFailure == 0)
        sayOnError(QStringLiteral("quorlin: %1\n").arg(CommandLine::tr("write error: %1").arg(qt_error_string(outFailure))));
    return outFailure != 0 || errFailure != 0 ? int(WriteError) : exitCode;
}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

} // namespace cli
