/*
 * Reads a regular file whole, up to a size limit, and turns anything else away with a status. The
 * path is looked at, opened, looked at again through the descriptor, then read in chunks; the step
 * in the result tells how far this got.
 */
#include "OdbcConfigFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace datalinks {

ConfigFileRead readConfigFile(const QString &path, qint64 maxBytes, int openFlags)
{
    const QByteArray name = QFile::encodeName(path);
    ConfigFileRead result;
    const auto failed = [&result](ConfigFileRead::Step step, int error) {
        // ENOENT from the open means the file went after the first look, so it too counts as
        // absent; from a read it is an error.
        if (error == ENOENT && step != ConfigFileRead::Step::Reading)
            return ConfigFileRead{ConfigFileRead::Status::Absent, step, {}, {}, error, {}};
        return ConfigFileRead{ConfigFileRead::Status::Unreadable, step, {}, QString::fromLocal8Bit(std::strerror(error)),
                              error, result.info};
    };
    // Looking first opens nothing: opening some devices does something, even without reading.
    if (::stat(name.constData(), &result.info) != 0)
        return failed(ConfigFileRead::Step::Looking, errno);
    if (!S_ISREG(result.info.st_mode))
        return {ConfigFileRead::Status::NotRegularFile, ConfigFileRead::Step::Looking, {}, {}, 0, result.info};
    if (result.info.st_size > maxBytes)
        return {ConfigFileRead::Status::TooLarge, ConfigFileRead::Step::Looking, {}, {}, 0, result.info};

    // The path may name something else by now: O_NONBLOCK keeps a FIFO from waiting for a writer,
    // and the fstat below judges what was really opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | openFlags);
    if (fd < 0)
        return failed(ConfigFileRead::Step::Opening, errno);
    // From here failures are stored, not returned, so that control reaches the close.
    result.step = ConfigFileRead::Step::Reading;
    if (::fstat(fd, &result.info) != 0) {
        result = failed(ConfigFileRead::Step::Reading, errno);
    } else if (!S_ISREG(result.info.st_mode)) {
        result.status = ConfigFileRead::Status::NotRegularFile;
    } else {
        result.status = ConfigFileRead::Status::Read;
        // Read one byte past the bound, so that a file grown since fstat is still caught.
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = failed(ConfigFileRead::Step::Reading, errno);
                break;
            }
            if (n == 0) {
                // What was read is what the file then was: its size and time as after the read.
                if (::fstat(fd, &result.info) != 0)
                    result = failed(ConfigFileRead::Step::Reading, errno);
                break;
            }
            // With a limit of 100000, a chunk of 65536 and one of 34464 still fit; one byte more
            // ends the read and drops what was gathered.
            if (result.bytes.size() + n > maxBytes) {
                result = {ConfigFileRead::Status::TooLarge, ConfigFileRead::Step::Reading, {}, {}, 0, result.info};
                break;
            }
            result.bytes.append(buffer, n);
        }
    }
    ::close(fd);
    return result;
}

} // namespace datalinks
