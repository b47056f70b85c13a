#include "StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace cli {

namespace {
bool isClosed(int fd)
{
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Each lower descriptor is open by the time this runs for fd, so open() gives fd itself.
bool fillWithDevNull(int fd)
{
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened == fd)
        return true;
    if (opened >= 0)
        close(opened);
    return false;
}
} // namespace

StandardDescriptors claimStandardDescriptors()
{
    StandardDescriptors found;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!isClosed(fd))
            continue;
        (fd == STDIN_FILENO ? found.inputWasClosed : fd == STDOUT_FILENO ? found.outputWasClosed : found.errorWasClosed) =
            true;
        if (!fillWithDevNull(fd))
            found.ok = false;
    }
    return found;
}

} // namespace cli
