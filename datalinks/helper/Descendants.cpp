#include "Descendants.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

// How the library check (LibraryCheck.h) ends everything the libraries start. Loading a library
// runs its constructors, and one may fork, call setsid (leaving our process group, so killing
// the group misses the child) and fork again (leaving its parent). Three ways to keep hold of
// such processes:
// - a cgroup holds them all, but creating one needs a delegated subtree from systemd or root,
//   which a desktop session does not always have and a container seldom does;
// - a PID namespace ends them all with its first process, but making one needs CAP_SYS_ADMIN or
//   an unprivileged user namespace, which distributions and container runtimes often disable;
// - a subreaper (PR_SET_CHILD_SUBREAPER, Linux 3.4) needs no privilege at all: every orphan
//   below it becomes its child instead of init's, so whatever the libraries start stays in its
//   tree, however it detaches, and /proc/<pid>/task/<tid>/children lists it.
// So the checking process is a subreaper that never loads a library itself: it forks loaders
// and, at the end or at the deadline, kills every descendant it finds, again and again until it
// has no child left, before it answers.
// (What no unprivileged means prevents: a library that kills the checking process itself. Its
// loader then dies with it, the program that started us kills our process group, and only what
// had left that group lives on.)

namespace {

// How long ending the descendants may take before we give up; SIGKILL acts at once unless a
// process is stuck in the kernel.
constexpr long long cleanupMilliseconds = 2000;

long long nowMilliseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return children;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = tasks + '/' + entry->d_name + "/children";
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(n));
        close(fd);
        for (const char *p = text.c_str(); *p;) {
            char *end = nullptr;
            const long child = std::strtol(p, &end, 10);
            if (end == p)
                break;
            if (child > 0)
                children.push_back(pid_t(child));
            p = end;
        }
    }
    closedir(dir);
    return children;
}

std::vector<pid_t> descendants()
{
    std::vector<pid_t> found;
    std::vector<pid_t> toVisit{getpid()};
    while (!toVisit.empty()) {
        const pid_t pid = toVisit.back();
        toVisit.pop_back();
        for (const pid_t child : childrenOf(pid)) {
            if (std::find(found.begin(), found.end(), child) == found.end()) {
                found.push_back(child);
                toVisit.push_back(child);
            }
        }
    }
    return found;
}

} // namespace

void becomeSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

// Kills every process below us until none is left. A process may fork while we look; its
// child then shows on the next round, as ours or as a child of one still listed.
void endDescendants(const std::vector<pid_t> &known)
{
    const long long giveUp = nowMilliseconds() + cleanupMilliseconds;
    for (;;) {
        std::vector<pid_t> all = descendants();
        all.insert(all.end(), known.begin(), known.end());
        for (const pid_t pid : all)
            kill(pid, SIGKILL);
        bool reaped = false;
        while (waitpid(-1, nullptr, WNOHANG) > 0)
            reaped = true;
        errno = 0;
        if (waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD)
            return;
        if (nowMilliseconds() > giveUp)
            return;
        if (!reaped) {
            const timespec pause{0, 2 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
    }
}

