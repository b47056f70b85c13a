// A driver library whose constructor starts a process that leaves, as a daemon does: it forks,
// the child calls setsid (leaving the loader's process group) and forks again (leaving its
// parent), and the grandchild sleeps. Before the constructor returns, the grandchild's pid is a
// file name in the folder that QUORLIN_FIXTURE_PIDS names. Built twice: one returns, so the
// library loads; the other (FIXTURE_HANGS) then never returns, as a library that never loads.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void startDaemon()
{
    const char *folder = std::getenv("QUORLIN_FIXTURE_PIDS");
    int ready[2];
    if (!folder || pipe(ready) != 0)
        return;
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        if (fork() == 0) {
            const pid_t self = getpid();
            (void)!write(ready[1], &self, sizeof self);
            close(ready[1]);
            sleep(60);
        }
        _exit(0);
    }
    close(ready[1]);
    pid_t daemon = 0;
    if (read(ready[0], &daemon, sizeof daemon) == sizeof daemon) {
        const std::string path = std::string(folder) + '/' + std::to_string(daemon);
        if (FILE *file = std::fopen(path.c_str(), "w"))
            std::fclose(file);
    }
    close(ready[0]);
    waitpid(child, nullptr, 0);
#ifdef FIXTURE_HANGS
    for (;;)
        pause();
#endif
}

} // namespace
