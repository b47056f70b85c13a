// quorlin-odbc-test: opens and closes one ODBC connection and reports how it went.
//
// The connection string, password included, arrives on standard input (never on the command line
// or in the environment, where other users and crash reports can read it). The only argument is
// the login timeout in seconds. The answer on standard output is:
//   'S'                                       the connection succeeded;
//   'F' <5-byte SQLSTATE> <UTF-8 message>     it failed ("     " when the driver gave no state).
// A crash or a kill shows as no answer at all; the program that started us reports that.

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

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

std::u16string utf8ToUtf16(const std::string &in)
{
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < in.size()) {
            cp = ((c & 0x1F) << 6) | (in[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < in.size()) {
            cp = ((c & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < in.size()) {
            cp = ((c & 0x07) << 18) | ((in[i + 1] & 0x3F) << 12) | ((in[i + 2] & 0x3F) << 6) | (in[i + 3] & 0x3F);
            len = 4;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(const SQLWCHAR *in, std::size_t length)
{
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

void writeAll(const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

// The diagnostics of a handle: the first SQLSTATE of an error (a warning's 01xxx only when
// there is nothing else), and every message on its own line.
void collectDiagnostics(SQLSMALLINT type, SQLHANDLE handle, std::string *state, std::string *message)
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
        if (state->empty() || (state->rfind("01", 0) == 0 && thisState.rfind("01", 0) != 0))
            *state = thisState;
        if (!message->empty())
            *message += '\n';
        *message += utf16ToUtf8(text, std::min<std::size_t>(std::size_t(length), std::size(text) - 1));
    }
}

void fail(const std::string &state, const std::string &message)
{
    std::string padded = state;
    padded.resize(5, ' ');
    writeAll("F" + padded + message);
}

} // namespace

int main(int argc, char **argv)
{
    protectMemory();
    long loginTimeout = 15;
    if (argc == 3 && std::strcmp(argv[1], "--login-timeout") == 0)
        loginTimeout = std::strtol(argv[2], nullptr, 10);
    if (loginTimeout < 1)
        loginTimeout = 1;

    std::string input;
    if (!readAll(STDIN_FILENO, &input)) {
        fail("", "The connection string could not be read.");
        return 2;
    }
    std::u16string connectionString = utf8ToUtf16(input);
    explicit_bzero(input.data(), input.size());

    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        fail("", "The ODBC driver manager could not be initialised.");
        return 1;
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        std::string state, message;
        collectDiagnostics(SQL_HANDLE_ENV, env, &state, &message);
        fail(state, message.empty() ? "The ODBC driver manager could not make a connection handle." : message);
        return 1;
    }
    // Without a login timeout psqlODBC and FreeTDS wait forever on a server that never answers.
    SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(loginTimeout), 0);

    // Never prompt: there is no window here, and prompting through the driver manager crashes.
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR *>(connectionString.data()),
                                           SQLSMALLINT(connectionString.size()), nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    explicit_bzero(connectionString.data(), connectionString.size() * sizeof(char16_t));
    if (SQL_SUCCEEDED(rc)) {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        writeAll("S");
        return 0;
    }
    std::string state, message;
    collectDiagnostics(SQL_HANDLE_DBC, dbc, &state, &message);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    fail(state, message.empty() ? "The driver refused the connection without saying why." : message);
    return 1;
}
