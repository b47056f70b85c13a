// quorlin-odbc-test: opens and closes one ODBC connection and reports how it went.
//
// The connection string, password included, arrives on standard input (never on the command line
// or in the environment, where other users and crash reports can read it); after it, past a NUL
// (with --with-alternate), may come a second string, the same connection to a database every user may open, tried only to
// tell a refused log-on from a database that is not there. The arguments are:
//   --login-timeout SECONDS     the login timeout;
//   --family NAME               postgresql, mariadb, tds or other: the server's own queries to use;
//   --probe HOST PORT           where to look when the connection fails (AddressProbe.h);
//   --list-catalogs             list the databases instead of only connecting;
//   --with-alternate            the input holds the second string described above.
// The answer travels on a private pipe whose descriptor number is in QUORLIN_ANSWER_FD, never on
// standard output: a driver shares our fd 1 and 2 and may write anything there. The answer is:
//   'S'                                       the connection succeeded;
//   'W' <5-byte SQLSTATE> <UTF-8 message>     it succeeded, and the driver said something with it
//                                             (SQL_SUCCESS_WITH_INFO: a changed database, a notice);
//   'F' <5-byte SQLSTATE> <UTF-8 message>     it failed ("     " when the driver gave no state);
//   'L'                                       the databases were listed;
//   'M'                                       the driver ran out of address space and crashed.
// The message holds no NUL. After S, W, F and L, a NUL and named fields may follow
// (AnswerFields.h): on a success logon_ms and what ServerFacts.h gathers, on a listing one
// catalog field per database (and catalogs_cut=1 when there were more), on a failure native (the
// driver's native error code), probe (AddressProbe.h) and alternate (ok or failed: how the
// second string fared), where known. No field holds the connection string or any part of it.
// A success is answered only once the connection is closed and its handles freed, and then the
// program ends through exit(), so that the driver's own ending (its destructors and atexit
// handlers: the driver manager never unloads it) runs too; a success counts only with the clean
// exit that follows it. A crash or a kill before the answer shows as no answer at all; the
// program that started us reports either.
//
// With --check-libraries it instead loads libraries to see whether they load (LibraryCheck.h).

#include "AddressProbe.h"
#include "AnswerFields.h"
#include "LibraryCheck.h"
#include "ServerFacts.h"
#include "Utf16.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// A success ends through exit(), where the leak checker would count what the driver manager and
// the driver (never unloaded) still hold as ours; what is ours here is freed or on the stack.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

constexpr std::size_t maxInput = 4 * 1024 * 1024;

// The password must not end up in a core file or be readable through ptrace by another process.
void protectMemory()
{
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

bool readAll(int fd, std::string *out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0)
            return false;
        if (out->size() + std::size_t(n) > maxInput)
            return false;
        out->append(buffer, std::size_t(n));
    }
}

// The input as UTF-16, or false when it is not UTF-8 as RFC 3629 defines it. Decoded strictly: an
// overlong form (C0 BB for ';'), a surrogate or a code point past U+10FFFF would otherwise let a
// caller that starts us directly slip in a separator that its own checks never saw.
bool utf8ToUtf16(const std::string &in, std::u16string *out)
{
    out->reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (in.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(in[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out += char16_t(0xD800 + (cp >> 10));
            *out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            *out += char16_t(cp);
        }
    }
    return true;
}

int answerFd = -1;
// The address-space limit, so that a crash near it can be told apart from any other crash.
rlim_t addressLimit = RLIM_INFINITY;

void writeAll(const char *data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(answerFd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

void writeAll(const std::string &text) { writeAll(text.data(), text.size()); }

// Takes the answer pipe from the descriptor our parent named and moves it out of the low numbers,
// so that a file the driver opens never lands on it, and marks it close-on-exec, so that nothing
// the driver runs inherits it.
bool takeAnswerChannel()
{
    const char *name = std::getenv("QUORLIN_ANSWER_FD");
    if (!name)
        return false;
    char *end = nullptr;
    const long fd = std::strtol(name, &end, 10);
    if (*name == '\0' || *end != '\0' || fd < 3 || fd > 1 << 20 || fcntl(int(fd), F_GETFD) < 0)
        return false;
    answerFd = fcntl(int(fd), F_DUPFD_CLOEXEC, 100);
    close(int(fd));
    unsetenv("QUORLIN_ANSWER_FD");
    return answerFd >= 0;
}

// Ends the whole process group when we lead one (our parent starts us so), which takes along
// whatever the driver started; otherwise only ourselves.
[[noreturn]] void endEverything()
{
    if (getpgrp() == getpid())
        kill(0, SIGKILL);
    kill(getpid(), SIGKILL);
    _exit(125);
}

void onDeadlineOrOrphaned(int) { endEverything(); }

std::size_t addressSpaceInUse()
{
    // Only system calls here: this runs in a signal handler, with the heap possibly exhausted.
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[64] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    std::size_t pages = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + std::size_t(text[i] - '0');
    return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

// A driver that runs out of memory crashes in its own way (a null pointer, an abort from an
// unhandled bad_alloc); near the limit, that crash is the limit's doing, and we say so.
void onFatalSignal(int signal)
{
    if (addressLimit != RLIM_INFINITY && addressSpaceInUse() + addressLimit / 16 >= addressLimit)
        writeAll("M", 1);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void installHandlers(long loginTimeout)
{
    struct sigaction ending = {};
    ending.sa_handler = onDeadlineOrOrphaned;
    sigaction(SIGALRM, &ending, nullptr);
    sigaction(SIGTERM, &ending, nullptr);
    sigaction(SIGHUP, &ending, nullptr);
    // Our own deadline, for when nobody is left to end us: well past the login timeout, which
    // the parent enforces itself.
    alarm(unsigned(loginTimeout) + 5);

    // The handler needs a stack of its own: a crash may come from an exhausted one.
    static char alternateStack[64 * 1024];
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction fatal = {};
    fatal.sa_handler = onFatalSignal;
    fatal.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE})
        sigaction(signal, &fatal, nullptr);
}

// A bound that no sane driver reaches, so that a runaway one fails instead of driving the
// machine into swap: half the memory, between 1 and 4 GiB of address space.
void limitAddressSpace()
{
#if !defined(__SANITIZE_ADDRESS__)
    const rlim_t gib = rlim_t(1) << 30;
    const rlim_t memory = rlim_t(sysconf(_SC_PHYS_PAGES)) * rlim_t(sysconf(_SC_PAGESIZE));
    const rlim_t limit = std::clamp(memory / 2, gib, 4 * gib);
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) == 0)
        addressLimit = limit;
#endif
}

// The diagnostics of a handle: the first SQLSTATE of an error (a warning's 01xxx only when
// there is nothing else) with its native error code, and every message on its own line.
void collectDiagnostics(SQLSMALLINT type, SQLHANDLE handle, std::string *state, std::string *message,
                        long *native = nullptr)
{
    for (SQLSMALLINT record = 1; record <= 20; ++record) {
        SQLWCHAR sqlState[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR text[2048];
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRecW(type, handle, record, sqlState, &nativeError, text, SQLSMALLINT(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        const std::string thisState = utf16ToUtf8(sqlState, 5);
        if (state->empty() || (state->rfind("01", 0) == 0 && thisState.rfind("01", 0) != 0)) {
            *state = thisState;
            if (native)
                *native = long(nativeError);
        }
        if (!message->empty())
            *message += '\n';
        *message += utf16ToUtf8(text, std::min<std::size_t>(std::size_t(length), std::size(text) - 1));
    }
}

// An answer that carries the driver's words: its kind, the state, the message.
std::string textAnswer(char kind, const std::string &state, const std::string &message)
{
    std::string padded = state;
    padded.resize(5, ' ');
    // A driver that repeats itself must not make the answer unbounded; a NUL would end the
    // message early, where the named fields begin.
    std::string text = message.substr(0, 64 * 1024);
    std::replace(text.begin(), text.end(), '\0', ' ');
    return kind + padded + text;
}

void fail(const std::string &state, const std::string &message) { writeAll(textAnswer('F', state, message)); }

// Ends at once, without what the loaded libraries run at exit: a failure is one however the
// driver ends, so nothing it does on the way out is waited for.
[[noreturn]] void finish(int code)
{
    close(answerFd);
    _exit(code);
}

// A success, by contrast, is judged on the driver's ending too: the answer goes first (what the
// driver runs at exit may crash or end the process), then the process ends as any program does.
[[noreturn]] void finishWithSuccess(const std::string &answer)
{
    writeAll(answer);
    close(answerFd);
    std::exit(0);
}


using Clock = std::chrono::steady_clock;

// A probe needs this much even when the driver used up the login timeout; our parent allows it.
constexpr int minimumProbeMilliseconds = 1000;
// And it takes no more than this, so that a failure the driver reported early is not held back
// by a silent port for the rest of the login timeout: a connect and a greeting take far less.
constexpr int maximumProbeMilliseconds = 2000;

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

struct Options
{
    long loginTimeout = 15;
    std::string family;
    std::string probeHost;
    std::string probePort;
    bool listCatalogs = false;
    bool withAlternate = false;
};

Options readOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--login-timeout" && i + 1 < argc)
            options.loginTimeout = std::strtol(argv[++i], nullptr, 10);
        else if (argument == "--family" && i + 1 < argc)
            options.family = argv[++i];
        else if (argument == "--probe" && i + 2 < argc) {
            options.probeHost = argv[++i];
            options.probePort = argv[++i];
        } else if (argument == "--list-catalogs")
            options.listCatalogs = true;
        else if (argument == "--with-alternate")
            options.withAlternate = true;
    }
    options.loginTimeout = std::clamp(options.loginTimeout, 1L, 3600L);
    return options;
}

// Opens the connection; never prompting, with the login timeout set.
SQLRETURN connectWith(SQLHDBC dbc, std::u16string *connectionString, long loginTimeout)
{
    // Without a login timeout psqlODBC and FreeTDS wait forever on a server that never answers.
    SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(loginTimeout), 0);
    // Never prompt: there is no window here, and prompting through the driver manager crashes.
    // The length is SQL_NTS: a count would have to fit a SQLSMALLINT, and a longer string would
    // be refused or, worse, reach the driver cut short.
    return SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR *>(connectionString->data()), SQL_NTS, nullptr, 0,
                             nullptr, SQL_DRIVER_NOPROMPT);
}

} // namespace

int main(int argc, char **argv)
{
    protectMemory();
    if (!takeAnswerChannel()) {
        static const char usage[] =
            "quorlin-odbc-test is started by Quorlin, which gives it a channel for its answer.\n";
        (void)!write(STDERR_FILENO, usage, sizeof usage - 1);
        return 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--check-libraries") == 0) {
        limitAddressSpace();
        checkLibraries(answerFd, std::strtol(argv[2], nullptr, 10));
    }
    const Options options = readOptions(argc, argv);
    const long loginTimeout = options.loginTimeout;
    installHandlers(loginTimeout);
    limitAddressSpace();
    const Clock::time_point loginDeadline = Clock::now() + std::chrono::seconds(loginTimeout);

    std::string input;
    if (!readAll(STDIN_FILENO, &input)) {
        fail("", "The connection string could not be read.");
        finish(2);
    }
    // The string to test, and with --with-alternate, after a NUL, the second one for telling the
    // log-on from the database. Otherwise a NUL is part of the string, and refused below.
    const std::size_t split = options.withAlternate ? input.find('\0') : std::string::npos;
    std::string alternateInput = split == std::string::npos ? std::string() : input.substr(split + 1);
    if (split != std::string::npos) {
        explicit_bzero(input.data() + split, input.size() - split);
        input.resize(split);
    }
    std::u16string connectionString;
    std::u16string alternateString;
    const bool decoded = utf8ToUtf16(input, &connectionString) && utf8ToUtf16(alternateInput, &alternateString);
    explicit_bzero(input.data(), input.size());
    explicit_bzero(alternateInput.data(), alternateInput.size());
    const auto forget = [&] {
        explicit_bzero(connectionString.data(), connectionString.size() * sizeof(char16_t));
        explicit_bzero(alternateString.data(), alternateString.size() * sizeof(char16_t));
    };
    if (!decoded) {
        forget();
        fail("", "The connection string is not UTF-8 text, so it cannot be passed on unchanged; nothing was tried.");
        finish(2);
    }
    // Passed with SQL_NTS, the string would end at a NUL: refuse rather than try a shorter one.
    if (connectionString.find(u'\0') != std::u16string::npos || alternateString.find(u'\0') != std::u16string::npos) {
        forget();
        fail("", "The connection string contains a NUL character, so it cannot be passed whole; nothing was tried.");
        finish(2);
    }

    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        forget();
        fail("", "The ODBC driver manager could not be initialised.");
        finish(1);
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        forget();
        std::string state, message;
        collectDiagnostics(SQL_HANDLE_ENV, env, &state, &message);
        fail(state, message.empty() ? "The ODBC driver manager could not make a connection handle." : message);
        finish(1);
    }

    const Clock::time_point logOnStart = Clock::now();
    const SQLRETURN rc = connectWith(dbc, &connectionString, loginTimeout);
    const auto logOnMilliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - logOnStart).count();
    if (SQL_SUCCEEDED(rc)) {
        forget();
        // What the driver said with its success; the connection's records go with its closing.
        std::string answer = options.listCatalogs ? "L" : "S";
        if (rc == SQL_SUCCESS_WITH_INFO && !options.listCatalogs) {
            std::string state, message;
            collectDiagnostics(SQL_HANDLE_DBC, dbc, &state, &message);
            if (!message.empty())
                answer = textAnswer('W', state, message);
        }
        answer += '\0';
        appendField(&answer, "logon_ms", std::to_string(logOnMilliseconds));
        if (options.listCatalogs) {
            std::vector<std::string> names;
            std::string state, message;
            long native = 0;
            if (!listCatalogs(dbc, options.family, int(loginTimeout), &names, &state, &native, &message)) {
                answer = textAnswer('F', state, message.empty() ? "The driver did not list the databases." : message);
                answer += '\0';
                appendField(&answer, "native", std::to_string(native));
                appendField(&answer, "stage", "list");
            }
            for (const std::string &name : names)
                appendField(&answer, "catalog", name);
        } else {
            appendServerFacts(dbc, options.family, int(loginTimeout), &answer);
        }
        // Closing is part of the test: a driver that crashes here has not passed it.
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        finishWithSuccess(answer);
    }
    std::string state, message;
    long native = 0;
    collectDiagnostics(SQL_HANDLE_DBC, dbc, &state, &message, &native);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    std::string answer = textAnswer('F', state, message.empty() ? "The driver refused the connection without saying why." : message);
    answer += '\0';
    appendField(&answer, "native", std::to_string(native));

    // Where the driver's report does not say which layer failed, look at the address ourselves,
    // in what is left of the login timeout (at least a second, for a driver that used it all, and
    // at most two).
    // A refused log-on or database is the server's own answer: its address works.
    const bool serverAnswered = state.rfind("28", 0) == 0 || state.rfind("42", 0) == 0;
    std::string probe;
    if (!options.probeHost.empty() && !serverAnswered) {
        const int budget =
            std::clamp(millisecondsUntil(loginDeadline), minimumProbeMilliseconds, maximumProbeMilliseconds);
        probe = probeAddress(options.probeHost, options.probePort, probeProtocolByName(options.family), budget);
        appendField(&answer, "probe", probe);
    }
    // The server speaks and still refused: does it take this log-on for a database every user may
    // open? Only then is the database the one at fault.
    const long secondsLeft = millisecondsUntil(loginDeadline) / 1000;
    if (!alternateString.empty() && (probe.empty() || probe == "speaks") && secondsLeft >= 1) {
        SQLHDBC second = SQL_NULL_HDBC;
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &second))) {
            const SQLRETURN secondRc = connectWith(second, &alternateString, secondsLeft);
            appendField(&answer, "alternate", SQL_SUCCEEDED(secondRc) ? "ok" : "failed");
            if (SQL_SUCCEEDED(secondRc))
                SQLDisconnect(second);
            SQLFreeHandle(SQL_HANDLE_DBC, second);
        }
    }
    forget();
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    writeAll(answer);
    finish(1);
}
