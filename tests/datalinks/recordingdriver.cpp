// An ODBC "driver" that accepts every connection and records what the driver manager gave it:
// its own library path (so a test sees which driver was loaded) and the connection string, one
// line per connection, appended to the file named by QUORLIN_RECORDING_DRIVER_FILE. Copies of
// it under different names stand for different drivers.
#include <sql.h>
#include <sqlext.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string ownPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ownPath), &info) == 0 || !info.dli_fname)
        return "?";
    return info.dli_fname;
}

std::string text(const SQLCHAR *s, SQLSMALLINT length)
{
    if (!s)
        return {};
    const char *chars = reinterpret_cast<const char *>(s);
    return length == SQL_NTS ? std::string(chars) : std::string(chars, std::size_t(length));
}

// One line: path, a tab, what was called, a tab, the string; a newline inside the string is
// escaped so that a line stays a record.
void record(const char *call, const std::string &connection)
{
    const char *file = std::getenv("QUORLIN_RECORDING_DRIVER_FILE");
    if (!file)
        return;
    std::FILE *out = std::fopen(file, "a");
    if (!out)
        return;
    std::string line = ownPath() + '\t' + call + '\t';
    for (const char c : connection) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\\')
            line += "\\\\";
        else
            line += c;
    }
    line += '\n';
    std::fputs(line.c_str(), out);
    std::fclose(out);
}

void copyOut(const std::string &value, SQLCHAR *out, SQLSMALLINT capacity, SQLSMALLINT *length)
{
    if (length)
        *length = SQLSMALLINT(value.size());
    if (out && capacity > 0) {
        const std::size_t n = std::min(value.size(), std::size_t(capacity - 1));
        std::memcpy(out, value.data(), n);
        out[n] = 0;
    }
}

} // namespace

extern "C" {

#define QUORLIN_EXPORT __attribute__((visibility("default")))

QUORLIN_EXPORT SQLRETURN SQLAllocHandle(SQLSMALLINT, SQLHANDLE, SQLHANDLE *output)
{
    *output = static_cast<SQLHANDLE>(new int(0));
    return SQL_SUCCESS;
}

QUORLIN_EXPORT SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle)
{
    delete static_cast<int *>(handle);
    return SQL_SUCCESS;
}

QUORLIN_EXPORT SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
QUORLIN_EXPORT SQLRETURN SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
QUORLIN_EXPORT SQLRETURN SQLDisconnect(SQLHDBC) { return SQL_SUCCESS; }

QUORLIN_EXPORT SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR *, SQLINTEGER *, SQLCHAR *,
                                       SQLSMALLINT, SQLSMALLINT *)
{
    return SQL_NO_DATA;
}

QUORLIN_EXPORT SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT capacity,
                                    SQLSMALLINT *length)
{
    if (type != SQL_DRIVER_ODBC_VER)
        return SQL_ERROR;
    copyOut("03.80", static_cast<SQLCHAR *>(value), capacity, length);
    return SQL_SUCCESS;
}

QUORLIN_EXPORT SQLRETURN SQLConnect(SQLHDBC, SQLCHAR *dsn, SQLSMALLINT dsnLength, SQLCHAR *, SQLSMALLINT,
                                    SQLCHAR *, SQLSMALLINT)
{
    record("SQLConnect", text(dsn, dsnLength));
    return SQL_SUCCESS;
}

QUORLIN_EXPORT SQLRETURN SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR *in, SQLSMALLINT inLength, SQLCHAR *out,
                                          SQLSMALLINT outCapacity, SQLSMALLINT *outLength, SQLUSMALLINT)
{
    const std::string connection = text(in, inLength);
    record("SQLDriverConnect", connection);
    copyOut(connection, out, outCapacity, outLength);
    return SQL_SUCCESS;
}

} // extern "C"
