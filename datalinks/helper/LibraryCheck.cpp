#include "LibraryCheck.h"

#include "Descendants.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr std::size_t maxInput = 1024 * 1024;
volatile sig_atomic_t stopRequested = 0;
int wakeWriteFd = -1;

void wake()
{
    const int saved = errno;
    if (wakeWriteFd >= 0)
        (void)!write(wakeWriteFd, "", 1);
    errno = saved;
}

void onChildEnded(int) { wake(); }

void onStop(int)
{
    stopRequested = 1;
    wake();
}

long long nowMilliseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

bool writeAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

std::string withoutLineBreaks(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Opening a FIFO waits for a writer and opening a device may do something; a library is a
// regular file, so look before the loader opens anything (where the loader's own search finds a
// bare name, the deadline is the guard). The refusal, or nothing; a missing file the loader
// reports in its own words.
std::string notRegularFile(const std::string &path)
{
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return path + ": not a regular file";
}

// The driver manager loads a bare name through the loader's own search, then from its driver
// folder; so do we. Loading runs the library's constructors, which is why this runs in a
// process of its own.
std::string loadLibrary(const std::string &name)
{
    if (name.find('/') != std::string::npos) {
        if (const std::string refusal = notRegularFile(name); !refusal.empty())
            return '-' + withoutLineBreaks(refusal);
    }
    void *handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
    std::string error = handle ? std::string() : withoutLineBreaks(dlerror());
    if (!handle && name.find('/') == std::string::npos) {
        const std::string inDriverFolder = std::string(QUORLIN_ODBC_DRIVER_DIR) + '/' + name;
        if (access(inDriverFolder.c_str(), F_OK) == 0) {
            if (const std::string refusal = notRegularFile(inDriverFolder); !refusal.empty())
                return '-' + withoutLineBreaks(refusal);
            handle = dlopen(inDriverFolder.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (!handle)
                error = withoutLineBreaks(dlerror());
        }
    }
    if (!handle)
        return '-' + error;
    link_map *map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0] == '/')
        return '+' + withoutLineBreaks(map->l_name);
    return '+' + name;
}

// Closes every descriptor from 3 up but the two kept.
void closeAllBut(int keep, int alsoKeep)
{
    const unsigned low = unsigned(std::min(keep, alsoKeep));
    const unsigned high = unsigned(std::max(keep, alsoKeep));
    if ((low == 3 || close_range(3, low - 1, 0) == 0) && (high == low + 1 || close_range(low + 1, high - 1, 0) == 0)
        && close_range(high + 1, ~0U, 0) == 0)
        return;
    const long limit = std::min(sysconf(_SC_OPEN_MAX), 65536L);
    for (int fd = 3; fd < limit; ++fd) {
        if (fd != keep && fd != alsoKeep)
            close(fd);
    }
}

// A loader: a forked process that loads the libraries it is sent, one line each, and answers a
// line for each. It holds nothing of the checker's but its two pipes, and dies with the checker.
[[noreturn]] void serveLoads(int requestFd, int resultFd, pid_t checker)
{
    for (const int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGALRM, SIGPIPE})
        std::signal(signal, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != checker)
        _exit(126);
    // Out of the low numbers, where a file a library opens could land on them.
    const int requests = fcntl(requestFd, F_DUPFD_CLOEXEC, 100);
    const int results = fcntl(resultFd, F_DUPFD_CLOEXEC, 100);
    if (requests < 0 || results < 0)
        _exit(126);
    closeAllBut(requests, results);
    std::string pending;
    char buffer[4096];
    for (;;) {
        std::size_t end;
        while ((end = pending.find('\n')) == std::string::npos) {
            const ssize_t n = read(requests, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(0); // No destructor or atexit handler of a library runs.
            pending.append(buffer, std::size_t(n));
        }
        const std::string library = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!writeAll(results, loadLibrary(library) + '\n'))
            _exit(0);
    }
}

struct Job
{
    std::string library;
    std::string verdict; // empty while unknown
    bool started = false;
};

struct Loader
{
    pid_t pid = 0;
    int requestFd = -1;
    int resultFd = -1;
    int job = -1; // the one it is loading; -1 when idle
    long long busySince = 0;
    std::string received;
};

void closeLoader(Loader &loader)
{
    for (int *fd : {&loader.requestFd, &loader.resultFd}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

bool spawnLoader(std::vector<Loader> &loaders, pid_t checker)
{
    int requests[2];
    int results[2];
    if (pipe2(requests, O_CLOEXEC) != 0)
        return false;
    if (pipe2(results, O_CLOEXEC) != 0) {
        close(requests[0]);
        close(requests[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0)
        serveLoads(requests[0], results[1], checker);
    close(requests[0]);
    close(results[1]);
    if (pid < 0) {
        close(requests[1]);
        close(results[0]);
        return false;
    }
    fcntl(results[0], F_SETFL, O_NONBLOCK);
    Loader loader;
    loader.pid = pid;
    loader.requestFd = requests[1];
    loader.resultFd = results[0];
    loaders.push_back(loader);
    return true;
}

// Takes what the loader wrote; a whole line is the verdict on the library it was loading.
void readResult(Loader &loader, std::vector<Job> &jobs)
{
    char buffer[4096];
    while (loader.resultFd >= 0) {
        const ssize_t n = read(loader.resultFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return; // nothing more for now
        if (n == 0) {
            close(loader.resultFd); // its end comes with the process's
            loader.resultFd = -1;
            return;
        }
        loader.received.append(buffer, std::size_t(n));
        std::size_t end;
        while ((end = loader.received.find('\n')) != std::string::npos) {
            if (loader.job >= 0 && jobs[std::size_t(loader.job)].verdict.empty())
                jobs[std::size_t(loader.job)].verdict = loader.received.substr(0, std::min<std::size_t>(end, 4096));
            loader.job = -1;
            loader.received.erase(0, end + 1);
        }
        if (loader.received.size() > 4096)
            loader.received.clear();
    }
}

std::string howItEnded(int status)
{
    if (WIFSIGNALED(status)) {
        const char *name = strsignal(WTERMSIG(status));
        return "!signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(", ") + name : std::string());
    }
    return "!exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status);
}

// A loader that ended while loading: the library it was loading ended it.
void reapLoaders(std::vector<Loader> &loaders, std::vector<Job> &jobs)
{
    int status = 0;
    pid_t pid;
    // Orphans of the libraries are ours to reap too, now that we are their subreaper.
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
        const auto loader = std::find_if(loaders.begin(), loaders.end(), [pid](const Loader &l) { return l.pid == pid; });
        if (loader == loaders.end())
            continue;
        readResult(*loader, jobs);
        if (loader->job >= 0 && jobs[std::size_t(loader->job)].verdict.empty())
            jobs[std::size_t(loader->job)].verdict = howItEnded(status);
        closeLoader(*loader);
        loaders.erase(loader);
    }
}

std::vector<Job> readRequest()
{
    std::string input;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || input.size() + std::size_t(n) > maxInput)
            break;
        input.append(buffer, std::size_t(n));
    }
    std::vector<Job> jobs;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        if (end > start)
            jobs.push_back({input.substr(start, end - start)});
        start = end + 1;
    }
    return jobs;
}

void installSignals(int wakeFd)
{
    wakeWriteFd = wakeFd;
    struct sigaction action = {};
    action.sa_handler = onChildEnded;
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    action.sa_handler = onStop;
    action.sa_flags = 0;
    for (const int signal : {SIGTERM, SIGHUP, SIGALRM})
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

// Loads run one after another in one loader, which then shares the libraries they have in
// common (libpq, OpenSSL, ...); when every loader has been on one library this long and more
// wait, another loader is started beside them, so a library that hangs holds up only itself.
constexpr long long patienceMilliseconds = 150;

long mostLoaders()
{
    return std::clamp(2 * sysconf(_SC_NPROCESSORS_ONLN), 4L, 8L);
}

} // namespace

void checkLibraries(int answerFd, long deadlineMilliseconds)
{
    const long long deadline = nowMilliseconds() + std::clamp(deadlineMilliseconds, 1L, 600000L);
    becomeSubreaper();
    std::vector<Job> jobs = readRequest();

    int wakeFds[2];
    if (pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        _exit(2);
    installSignals(wakeFds[1]);
    // Our own last word, should the loop ever fail to see the deadline.
    alarm(unsigned((deadline - nowMilliseconds()) / 1000 + 2));

    const pid_t self = getpid();
    const std::size_t most = std::size_t(mostLoaders());
    std::vector<Loader> loaders;
    std::size_t next = 0;
    while (!stopRequested) {
        const long long now = nowMilliseconds();
        if (now >= deadline)
            break;
        for (Loader &loader : loaders) {
            if (loader.job >= 0 || next >= jobs.size())
                continue;
            if (!writeAll(loader.requestFd, jobs[next].library + '\n'))
                continue; // it is ending; its reaping tells
            jobs[next].started = true;
            loader.job = int(next++);
            loader.busySince = now;
        }
        const bool allBusy = std::all_of(loaders.cbegin(), loaders.cend(), [](const Loader &l) { return l.job >= 0; });
        const long long patientUntil =
            loaders.empty() ? now
                            : std::max_element(loaders.cbegin(), loaders.cend(), [](const Loader &a, const Loader &b) {
                                  return a.busySince < b.busySince;
                              })->busySince + patienceMilliseconds;
        const bool mayAdd = next < jobs.size() && allBusy && loaders.size() < most;
        if (mayAdd && now >= patientUntil) {
            if (spawnLoader(loaders, self))
                continue;
            if (loaders.empty()) {
                jobs[next++].verdict = std::string("-") + std::strerror(errno);
                continue;
            }
        }
        if (next >= jobs.size()
            && std::all_of(jobs.cbegin(), jobs.cend(), [](const Job &job) { return !job.verdict.empty(); }))
            break;

        std::vector<pollfd> watched{{wakeFds[0], POLLIN, 0}};
        for (const Loader &loader : loaders) {
            if (loader.resultFd >= 0)
                watched.push_back({loader.resultFd, POLLIN, 0});
        }
        const long long until = mayAdd ? std::min(deadline, patientUntil) : deadline;
        poll(watched.data(), watched.size(), int(std::clamp<long long>(until - now, 0, 60000)));
        char drain[64];
        while (read(wakeFds[0], drain, sizeof drain) > 0) {
        }
        for (Loader &loader : loaders)
            readResult(loader, jobs);
        reapLoaders(loaders, jobs);
        // A loader with nothing left to load ends when its request pipe closes.
        if (next >= jobs.size()) {
            for (Loader &loader : loaders) {
                if (loader.job < 0 && loader.requestFd >= 0) {
                    close(loader.requestFd);
                    loader.requestFd = -1;
                }
            }
        }
    }

    for (Job &job : jobs) {
        if (job.verdict.empty())
            job.verdict = job.started ? "~" : "?";
    }
    std::vector<pid_t> loaderPids;
    for (const Loader &loader : loaders)
        loaderPids.push_back(loader.pid);
    endDescendants(loaderPids);
    std::string answer;
    for (const Job &job : jobs)
        answer += job.verdict + '\n';
    writeAll(answerFd, answer);
    close(answerFd);
    _exit(0);
}
