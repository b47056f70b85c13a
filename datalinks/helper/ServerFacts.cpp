/*
 * Asks an open ODBC connection about itself and turns the replies into answer fields or a list of
 * database names. The facts come from the driver's own information calls first, then from short
 * queries picked by server family where the driver has nothing to say; a fact that cannot be had
 * is left out instead of failing the whole. Listing the databases does report failure, with the
 * diagnostics of its statement. Text arrives as UTF-16 and leaves as UTF-8, cut to fixed limits on
 * the way. Each statement is freed by the function that made it, while the connection stays the
 * caller's.
 */
#include "ServerFacts.h"

#include "AnswerFields.h"
#include "Utf16.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// A field of a name or a version; longer ones are cut, so that no server can grow the answer.
constexpr std::size_t maxFact = 1024;
// The most databases reported, and their names' total size: well inside the answer's bound.
constexpr std::size_t maxCatalogs = 5000;
constexpr std::size_t maxCatalogBytes = 160 * 1024;

// Returns an empty string both when the driver refuses the question and when its reply is empty;
// the caller treats the two alike.
std::string infoString(SQLHDBC dbc, SQLUSMALLINT type)
{
    SQLWCHAR buffer[512] = {};
    SQLSMALLINT length = 0;
    // SQLGetInfoW takes the buffer size and gives the length in bytes, not characters.
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, type, buffer, SQLSMALLINT(sizeof buffer), &length)) || length < 0)
        return {};
    // The length is that of the whole value even when it was cut to fit, so it is bounded by what
    // the buffer holds: 2000 bytes would mean 1000 two-byte units, but only 511 and the terminator
    // are there.
    const std::size_t characters = std::min<std::size_t>(std::size_t(length) / sizeof(SQLWCHAR), std::size(buffer) - 1);
    return utf16ToUtf8(buffer, characters).substr(0, maxFact);
}

// One column of the current row as text; false for NULL or an error.
bool columnText(SQLHSTMT statement, SQLUSMALLINT column, std::string *out)
{
    out->clear();
    SQLWCHAR buffer[1024];
    // Long values come in parts, each call going on where the last one stopped. The bound of 64
    // parts keeps an endless value from holding us here; what was read by then is returned as the
    // text.
    for (int part = 0; part < 64; ++part) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement, column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
        // Everything was handed over by earlier calls, so this is the normal end, not an error.
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA)
            return false;
        // The indicator counts the bytes left before this call, or is SQL_NO_TOTAL. A value of
        // 1500 two-byte units gives 3000 first, so a full 1023 are taken, then 954, so the last
        // 477 are.
        std::size_t characters = std::size(buffer) - 1;
        if (indicator != SQL_NO_TOTAL && std::size_t(indicator) / sizeof(SQLWCHAR) < characters)
            characters = std::size_t(indicator) / sizeof(SQLWCHAR);
        *out += utf16ToUtf8(buffer, characters);
        // Success with information means there may be more to fetch; plain success means this part
        // was the last.
        if (rc == SQL_SUCCESS)
            return true;
    }
    return true;
}

SQLHSTMT newStatement(SQLHDBC dbc, int timeoutSeconds)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement)))
        return SQL_NULL_HSTMT;
    // The result is ignored, so a driver that does not support query timeouts still gives a usable
    // statement. The number itself travels in the pointer argument, as ODBC wants for integer
    // attributes.
    SQLSetStmtAttrW(statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(timeoutSeconds)), 0);
    return statement;
}

bool execute(SQLHSTMT statement, const char16_t *query)
{
    return SQL_SUCCEEDED(SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(query)), SQL_NTS));
}

// Drivers may spell a boolean differently as text; anything but these three spellings counts as
// false.
bool isTrue(const std::string &value) { return value == "1" || value == "t" || value == "true"; }

// PostgreSQL reports its side of the connection's TLS for each backend.
void appendPostgresTls(SQLHDBC dbc, int timeoutSeconds, std::string *answer)
{
    SQLHSTMT statement = newStatement(dbc, timeoutSeconds);
    if (!statement)
        return;
    if (execute(statement, u"SELECT ssl, version, cipher FROM pg_stat_ssl WHERE pid = pg_backend_pid()")
        && SQL_SUCCEEDED(SQLFetch(statement))) {
        std::string ssl, version, cipher;
        // A NULL or unreadable value adds no field at all, leaving "tls" unknown instead of
        // claiming "no".
        if (columnText(statement, 1, &ssl)) {
            const bool encrypted = isTrue(ssl);
            appendField(answer, "tls", encrypted ? "yes" : "no");
            if (encrypted && columnText(statement, 2, &version))
                appendField(answer, "tls_protocol", version.substr(0, maxFact));
            if (encrypted && columnText(statement, 3, &cipher))
                appendField(answer, "tls_cipher", cipher.substr(0, maxFact));
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

// MariaDB reports the session's TLS protocol and cipher, empty when it is not encrypted.
void appendMariaDbTls(SQLHDBC dbc, int timeoutSeconds, std::string *answer)
{
    SQLHSTMT statement = newStatement(dbc, timeoutSeconds);
    if (!statement)
        return;
    std::string version, cipher;
    // Tells a session without encryption, whose rows come back with empty values, from a query
    // that gave no readable row and so proves nothing.
    bool answered = false;
    if (execute(statement, u"SHOW SESSION STATUS WHERE Variable_name IN ('Ssl_version', 'Ssl_cipher')")) {
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            std::string name, value;
            if (!columnText(statement, 1, &name) || !columnText(statement, 2, &value))
                continue;
            answered = true;
            if (name == "Ssl_version")
                version = value;
            else if (name == "Ssl_cipher")
                cipher = value;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (!answered)
        return;
    const bool encrypted = !version.empty() || !cipher.empty();
    appendField(answer, "tls", encrypted ? "yes" : "no");
    if (!version.empty())
        appendField(answer, "tls_protocol", version.substr(0, maxFact));
    if (!cipher.empty())
        appendField(answer, "tls_cipher", cipher.substr(0, maxFact));
}

// The database the session is in, as the server names it: psqlODBC answers SQL_DATABASE_NAME
// with what the string said, so nothing when it named none and the server chose the user's own.
// MariaDB answers NULL when no database was chosen: nothing to say then.
std::string serverDatabase(SQLHDBC dbc, const std::string &family, int timeoutSeconds)
{
    const char16_t *query = family == "postgresql" ? u"SELECT current_database()"
                            : family == "mariadb"  ? u"SELECT DATABASE()"
                                                   : nullptr;
    if (!query)
        return {};
    SQLHSTMT statement = newStatement(dbc, timeoutSeconds);
    if (!statement)
        return {};
    std::string name;
    // columnText may fail after some parts were already added, so the name is cleared to keep half
    // a name from being reported.
    if (!execute(statement, query) || !SQL_SUCCEEDED(SQLFetch(statement)) || !columnText(statement, 1, &name))
        name.clear();
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return name.substr(0, maxFact);
}

// Reads the first diagnostic record only, and leaves the outputs untouched when there is none. It
// must run before the statement is freed, since the records go with the handle.
void collectStatementDiagnostics(SQLHSTMT statement, std::string *state, long *nativeError, std::string *message)
{
    SQLWCHAR sqlState[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR text[2048];
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRecW(SQL_HANDLE_STMT, statement, 1, sqlState, &native, text,
                                     SQLSMALLINT(std::size(text)), &length))) {
        *state = utf16ToUtf8(sqlState, 5);
        *nativeError = long(native);
        *message = utf16ToUtf8(text, std::min<std::size_t>(std::size_t(std::max<SQLSMALLINT>(length, 0)),
                                                           std::size(text) - 1));
    }
}

} // namespace

void appendServerFacts(SQLHDBC dbc, const std::string &family, int timeoutSeconds, std::string *answer)
{
    const std::pair<const char *, SQLUSMALLINT> infos[] = {
        {"dbms_name", SQL_DBMS_NAME},     {"dbms_version", SQL_DBMS_VER},  {"driver_name", SQL_DRIVER_NAME},
        {"driver_version", SQL_DRIVER_VER}, {"database", SQL_DATABASE_NAME}, {"user", SQL_USER_NAME},
    };
    for (const auto &[name, type] : infos) {
        std::string value = infoString(dbc, type);
        // Only the database name has a query to fall back on; the other facts are skipped when
        // empty.
        if (value.empty() && type == SQL_DATABASE_NAME)
            value = serverDatabase(dbc, family, timeoutSeconds);
        if (!value.empty())
            appendField(answer, name, value);
    }
    if (family == "postgresql")
        appendPostgresTls(dbc, timeoutSeconds, answer);
    else if (family == "mariadb")
        appendMariaDbTls(dbc, timeoutSeconds, answer);
    // FreeTDS reports nothing of the TLS it negotiated, and SQL Server's own view of it
    // (sys.dm_exec_connections) needs VIEW SERVER STATE: unknown there, and for other drivers.
}

bool listCatalogs(SQLHDBC dbc, const std::string &family, int timeoutSeconds, std::vector<std::string> *names,
                  std::string *state, long *nativeError, std::string *message)
{
    SQLHSTMT statement = newStatement(dbc, timeoutSeconds);
    if (!statement)
        return false;
    bool ok = false;
    if (family == "postgresql") {
        ok = execute(statement, u"SELECT datname FROM pg_database WHERE datallowconn AND "
                                u"has_database_privilege(datname, 'CONNECT') ORDER BY datname");
    } else {
        // A catalog of "%" with empty, not null, schema and table names is ODBC's request for the
        // list of catalogs. The arrays are writable because SQLTablesW takes non-const pointers.
        static char16_t all[] = u"%";
        static char16_t none[] = u"";
        ok = SQL_SUCCEEDED(SQLTablesW(statement, reinterpret_cast<SQLWCHAR *>(all), SQL_NTS,
                                      reinterpret_cast<SQLWCHAR *>(none), 0, reinterpret_cast<SQLWCHAR *>(none), 0,
                                      nullptr, 0));
    }
    if (ok) {
        std::size_t bytes = 0;
        std::string name;
        // Both queries give the name in column 1, so one loop serves them. The limits are checked
        // before each fetch, so the last name may overshoot: at 163830 bytes, a name of 20 is
        // still taken, and the loop then stops at 163850.
        while (names->size() < maxCatalogs && bytes < maxCatalogBytes && SQL_SUCCEEDED(SQLFetch(statement))) {
            if (!columnText(statement, 1, &name) || name.empty())
                continue;
            bytes += name.size();
            names->push_back(name.substr(0, maxFact));
        }
    } else {
        collectStatementDiagnostics(statement, state, nativeError, message);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return ok;
}
