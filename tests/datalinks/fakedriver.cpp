// An ODBC driver that misbehaves on request, for the connection-test fault tests. The MODE keyword
// of the connection string picks what it does on connect:
//   ok, fail                    succeed; refuse with SQLSTATE 28000
//   info-ok                     succeed with information (SQL_SUCCESS_WITH_INFO, SQLSTATE 01000),
//                               as a server that changes the database context does
//   info-echo                   the same, with the PWD value in the information's text
//   crash-disconnect            succeed, then crash when the connection is closed
//   crash-unload                succeed, then crash when the library is unloaded (in its
//                               destructor; the driver manager unloads it only at exit)
//   exit-unload                 succeed, then end the process with exit code 3 from an atexit
//                               handler
//   hang-unload                 succeed, then never end: an atexit handler waits for ever
//   noise-ok, noise-fail        write to standard output and error first
//   write-s-exit                write "S" to standard output and exit at once
//   flood-ok                    write 256 MB to standard output, then succeed
//   fork-ok, fork-hang          start a child that lingers, then succeed; or hang as well
//   echo-secret                 write the PWD value to standard output so that its fourth
//                               character falls on byte 4097, then more, then refuse
//   echo-string                 refuse with a message that quotes the whole connection string,
//                               as drivers quote what they could not use
//   facts-ok                    succeed, and answer SQLGetInfo with the values in factValue(),
//                               a user name with a backslash, a line break and "name=value" in it
//   refuse                      refuse with the SQLSTATE in STATE and the native error in NATIVE
//   hang                        never return
//   runaway                     allocate address space until none is left, then crash as a C
//                               driver does on the null pointer it got
// Built with FAKE_ANSI_ONLY it has only the ANSI entry points, so that the driver manager converts.
// With RECORD=<file> it first writes "pid=<its pid> child=<child's pid> length=<characters it got>"
// there (child=0 when it starts none).
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <string>
#include <unistd.h>

namespace {

struct Handle
{
    SQLSMALLINT type;
    std::string state;
    std::string message;
    long native = 0;
};

// Whether the connection answers SQLGetInfo (facts-ok).
bool answersInfo = false;

// What facts-ok answers SQLGetInfo with; empty for what it does not answer.
std::string factValue(SQLUSMALLINT type)
{
    switch (type) {
    case SQL_DBMS_NAME: return "FakeDB";
    case SQL_DBMS_VER: return "01.02.0003";
    case SQL_DRIVER_NAME: return "libfake.so";
    case SQL_DRIVER_VER: return "00.07.0000";
    case SQL_DATABASE_NAME: return "sales";
    case SQL_USER_NAME: return "ali\\ce\ndbms_name=Evil";
    default: return {};
    }
}

std::string keywordValue(const std::string &text, const std::string &keyword)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && strcasecmp(pair.substr(0, equals).c_str(), keyword.c_str()) == 0)
            return pair.substr(equals + 1);
        start = end + 1;
    }
    return {};
}

void writeFully(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0)
            return;
        data += n;
        size -= std::size_t(n);
    }
}

void record(const std::string &file, pid_t child, std::size_t length)
{
    if (file.empty())
        return;
    const std::string line = "pid=" + std::to_string(getpid()) + " child=" + std::to_string(child) +
                             " length=" + std::to_string(length) + "\n";
    const std::string temporary = file + ".part";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeFully(fd, line.data(), line.size());
    close(fd);
    // Whole or not at all, for a reader that polls.
    rename(temporary.c_str(), file.c_str());
}

void noise()
{
    std::printf("fake driver noise on stdout: S\n");
    std::fflush(stdout);
    std::fprintf(stderr, "fake driver noise on stderr\n");
}

void flood()
{
    static char block[65536];
    std::memset(block, 'x', sizeof block);
    for (int i = 0; i < 256 * 16; ++i)
        writeFully(STDOUT_FILENO, block, sizeof block);
}

pid_t lingeringChild()
{
    const pid_t child = fork();
    if (child == 0) {
        sleep(600);
        _exit(0);
    }
    return child;
}

[[noreturn]] void runaway()
{
    for (;;) {
        // Address space only, never touched: the limit is reached without using the machine's memory.
        volatile char *block = static_cast<char *>(std::malloc(64 << 20));
        if (!block) {
            volatile char *nothing = nullptr;
            *nothing = 1;
        }
    }
}

SQLRETURN refuse(Handle *dbc, const char *state, const char *message)
{
    dbc->state = state;
    dbc->message = message;
    return SQL_ERROR;
}

SQLRETURN succeedWithInformation(Handle *dbc, const std::string &message)
{
    dbc->state = "01000";
    dbc->message = message;
    return SQL_SUCCESS_WITH_INFO;
}

// How this driver ends, once a connection has asked for a bad end.
enum class Ending { Clean, CrashOnDisconnect, CrashOnUnload };
Ending ending = Ending::Clean;

[[noreturn]] void crash()
{
    std::raise(SIGSEGV);
    _exit(99); // not reached: SIGSEGV's action is to end the process
}

void exitWithThree() { _exit(3); }

void waitForever()
{
    for (;;)
        pause();
}

__attribute__((destructor)) void onUnload()
{
    if (ending == Ending::CrashOnUnload)
        crash();
}

SQLRETURN connectWith(Handle *dbc, const std::string &text, std::size_t length)
{
    dbc->state.clear();
    dbc->message.clear();
    const std::string mode = keywordValue(text, "MODE");
    pid_t child = 0;
    if (mode == "fork-ok" || mode == "fork-hang")
        child = lingeringChild();
    record(keywordValue(text, "RECORD"), child, length);

    if (mode == "ok" || mode == "fork-ok")
        return SQL_SUCCESS;
    if (mode == "facts-ok") {
        answersInfo = true;
        return SQL_SUCCESS;
    }
    if (mode == "refuse") {
        dbc->native = std::strtol(keywordValue(text, "NATIVE").c_str(), nullptr, 10);
        return refuse(dbc, keywordValue(text, "STATE").c_str(), "[Fake] refused as asked");
    }
    if (mode == "info-ok")
        return succeedWithInformation(dbc, "[Fake][Server] Changed database context to 'sales'.");
    if (mode == "info-echo")
        return succeedWithInformation(dbc, "[Fake] Logged in with password " + keywordValue(text, "PWD") + ".");
    if (mode == "crash-disconnect") {
        ending = Ending::CrashOnDisconnect;
        return SQL_SUCCESS;
    }
    if (mode == "crash-unload") {
        ending = Ending::CrashOnUnload;
        return SQL_SUCCESS;
    }
    if (mode == "exit-unload" || mode == "hang-unload") {
        std::atexit(mode == "exit-unload" ? exitWithThree : waitForever);
        return SQL_SUCCESS;
    }
    if (mode == "noise-ok") {
        noise();
        return SQL_SUCCESS;
    }
    if (mode == "noise-fail") {
        noise();
        return refuse(dbc, "28000", "[Fake] login refused after noise");
    }
    if (mode == "write-s-exit") {
        writeFully(STDOUT_FILENO, "S", 1);
        _exit(0);
    }
    if (mode == "flood-ok") {
        flood();
        return SQL_SUCCESS;
    }
    if (mode == "echo-secret") {
        const std::string before(4096 - 3, 'x');
        const std::string secret = keywordValue(text, "PWD");
        const std::string after(8192, 'y');
        for (const std::string *part : {&before, &secret, &after})
            writeFully(STDOUT_FILENO, part->data(), part->size());
        return refuse(dbc, "28000", "[Fake] login refused");
    }
    if (mode == "echo-string")
        return refuse(dbc, "28000", ("[Fake] login refused for " + text).c_str());
    if (mode == "hang" || mode == "fork-hang") {
        for (;;)
            pause();
    }
    if (mode == "runaway")
        runaway();
    return refuse(dbc, "28000", "[Fake] login refused");
}

std::string narrow(const SQLWCHAR *text, SQLSMALLINT length, std::size_t *count)
{
    std::size_t n = 0;
    if (length == SQL_NTS) {
        while (text[n] != 0)
            ++n;
    } else {
        n = std::size_t(length);
    }
    *count = n;
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out += text[i] < 0x80 ? char(text[i]) : '?';
    return out;
}

template<typename Char>
void copyOut(const std::string &text, Char *buffer, SQLSMALLINT size, SQLSMALLINT *length)
{
    if (length)
        *length = SQLSMALLINT(text.size());
    if (!buffer || size <= 0)
        return;
    const std::size_t n = std::min(text.size(), std::size_t(size - 1));
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] = Char(static_cast<unsigned char>(text[i]));
    buffer[n] = 0;
}

template<typename Char>
SQLRETURN diagRecord(SQLHANDLE handle, SQLSMALLINT record, Char *state, SQLINTEGER *native, Char *message,
                     SQLSMALLINT size, SQLSMALLINT *length)
{
    const Handle *h = static_cast<Handle *>(handle);
    if (!h || record != 1 || h->state.empty())
        return SQL_NO_DATA;
    copyOut(h->state, state, 6, nullptr);
    if (native)
        *native = SQLINTEGER(h->native);
    copyOut(h->message, message, size, length);
    return SQL_SUCCESS;
}

} // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE, SQLHANDLE *out)
{
    *out = new Handle{type, {}, {}, 0};
    return SQL_SUCCESS;
}

FAKE_EXPORT SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle)
{
    delete static_cast<Handle *>(handle);
    return SQL_SUCCESS;
}

FAKE_EXPORT SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
FAKE_EXPORT SQLRETURN SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
FAKE_EXPORT SQLRETURN SQLSetConnectAttrW(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
FAKE_EXPORT SQLRETURN SQLDisconnect(SQLHDBC)
{
    if (ending == Ending::CrashOnDisconnect)
        crash();
    return SQL_SUCCESS;
}

namespace {

template<typename Char>
SQLRETURN getInfo(SQLUSMALLINT type, Char *value, SQLSMALLINT size, SQLSMALLINT *length)
{
    const std::string text = factValue(type);
    if (!answersInfo || text.empty())
        return SQL_ERROR;
    SQLSMALLINT characters = 0;
    copyOut(text, value, SQLSMALLINT(size / SQLSMALLINT(sizeof(Char))), &characters);
    if (length)
        *length = SQLSMALLINT(characters * SQLSMALLINT(sizeof(Char)));
    return SQL_SUCCESS;
}

} // namespace

FAKE_EXPORT SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size, SQLSMALLINT *length)
{
    return getInfo(type, static_cast<SQLCHAR *>(value), size, length);
}

#if !defined(FAKE_ANSI_ONLY)
FAKE_EXPORT SQLRETURN SQLGetInfoW(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size, SQLSMALLINT *length)
{
    return getInfo(type, static_cast<SQLWCHAR *>(value), size, length);
}

FAKE_EXPORT SQLRETURN SQLDriverConnectW(SQLHDBC dbc, SQLHWND, SQLWCHAR *in, SQLSMALLINT inLength, SQLWCHAR *out,
                                        SQLSMALLINT outSize, SQLSMALLINT *outLength, SQLUSMALLINT)
{
    std::size_t count = 0;
    const std::string text = narrow(in, inLength, &count);
    copyOut(std::string(), out, outSize, outLength);
    return connectWith(static_cast<Handle *>(dbc), text, count);
}

FAKE_EXPORT SQLRETURN SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLWCHAR *state,
                                     SQLINTEGER *native, SQLWCHAR *message, SQLSMALLINT size, SQLSMALLINT *length)
{
    return diagRecord(handle, record, state, native, message, size, length);
}
#endif

FAKE_EXPORT SQLRETURN SQLDriverConnect(SQLHDBC dbc, SQLHWND, SQLCHAR *in, SQLSMALLINT inLength, SQLCHAR *out,
                                       SQLSMALLINT outSize, SQLSMALLINT *outLength, SQLUSMALLINT)
{
    const char *chars = reinterpret_cast<char *>(in);
    const std::string text = inLength == SQL_NTS ? std::string(chars)
                                                 : std::string(chars, std::size_t(std::max<SQLSMALLINT>(inLength, 0)));
    copyOut(std::string(), out, outSize, outLength);
    return connectWith(static_cast<Handle *>(dbc), text, text.size());
}

FAKE_EXPORT SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR *state,
                                    SQLINTEGER *native, SQLCHAR *message, SQLSMALLINT size, SQLSMALLINT *length)
{
    return diagRecord(handle, record, state, native, message, size, length);
}
