/*
 * Describes the connection keywords of five driver families as constant rows, builds them on first
 * use into lists of translated entries, and answers lookups by keyword, alias or role. A family is
 * recognised from fragments of the driver's name or, failing that, of its library's file name. The
 * built tables are function-local statics that are not changed afterwards, so references and
 * pointers into them stay valid, but their texts keep the language that was active when they were
 * built. The rest reads and edits libpq connection-info strings: a parser records where each
 * parameter stands, edits are made at those positions, and the result is parsed again before it is
 * returned.
 */
#include "DriverKeywords.h"

#include "OdbcCatalogue.h"
#include "SecretKeys.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace datalinks {

namespace {

using K = KeywordKind;
using P = KeywordPage;
using R = KeywordRole;

// One row of a family's table. Aliases are other spellings the driver accepts for the keyword.
struct Row
{
    // The string fields must not be null: makeTable() converts them all and dereferences
    // choiceNotes. An empty string stands for "none".
    const char *keyword;
    // Untranslated source text. QT_TRANSLATE_NOOP only marks it for extraction; the lookup happens
    // in makeTable(), under the same context name.
    const char *label;
    K kind;
    P page;
    // For a Choice row this is spelled exactly as one of its choices, which may be the empty one.
    const char *defaultValue;
    // A leading '|' offers the empty value as the first choice: "|OFF|NORMAL|FULL" gives four
    // choices, the first of them empty.
    const char *choices; // '|'-separated, for Choice
    // Within a table, a role other than None belongs to one row at most, since keywordForRole()
    // stops at the first match.
    R role;
    const char *aliases; // '|'-separated
    // From here on the fields have defaults, so a row may end after its aliases. A row that sets
    // fileType must still pass "" here, as the fields are filled by position.
    const char *choiceNotes = ""; // '|'-separated, parallel to choices
    FileType fileType = FileType::Any;
    // The keyword whose value carries this setting as a parameter, such as pqopt for sslrootcert.
    // Rows with a container are listed by keywordsFor() but not found by findKeyword().
    const char *container = "";
};

// psqlODBC 13: see config-opt.html of odbc-postgresql. It takes libpq's certificate settings only
// inside pqopt: given as keywords of their own, they are ignored. The notes follow libpq's
// description of sslmode.
constexpr Row postgresRows[] = {
    {"Servername", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Server"), K::Text, P::Connection, "localhost", "", R::Server, "Server"},
    {"Port", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Port"), K::Number, P::Connection, "5432", "", R::Port, ""},
    {"Database", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Database"), K::Text, P::Connection, "", "", R::Database, ""},
    {"Username", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "User name"), K::Text, P::Connection, "", "", R::User, "UID|UserName"},
    {"Password", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Password"), K::Password, P::Connection, "", "", R::Password, "PWD"},
    {"SSLmode", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TLS (SSL) mode"), K::Choice, P::Connection, "prefer", "disable|allow|prefer|require|verify-ca|verify-full",
     R::None, "",
     "No TLS: the password travels in clear text.|"
     "TLS only if the server insists; no certificate check.|"
     "TLS when the server offers it; no certificate check.|"
     "Always TLS; certificate checked only if a CA is given.|"
     "Always TLS; a trusted CA must have issued the certificate.|"
     "Always TLS, a trusted CA, and a certificate that names the server."},
    {"sslrootcert", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "CA certificate"), K::File, P::Connection, "", "", R::None, "", "", FileType::Certificate, "pqopt"},
    {"sslcert", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Client certificate"), K::File, P::Connection, "", "", R::None, "", "", FileType::Certificate, "pqopt"},
    {"sslkey", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Client key"), K::File, P::Connection, "", "", R::None, "", "", FileType::Key, "pqopt"},
    {"ReadOnly", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Read only"), K::Choice, P::Advanced, "0", "0|1", R::None, "A0"},
    {"ConnSettings", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Commands sent on connection"), K::Text, P::Advanced, "", "", R::None, "A6"},
    {"pqopt", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "libpq parameters"), K::Text, P::Advanced, "", "", R::None, "D5"},
    {"KeepaliveTime", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TCP keepalive idle time (s)"), K::Number, P::Advanced, "", "", R::None, "D1"},
    {"KeepaliveInterval", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TCP keepalive interval (s)"), K::Number, P::Advanced, "", "", R::None, "D2"},
    {"UseDeclareFetch", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Use declare/fetch cursors"), K::Choice, P::Advanced, "0", "0|1", R::None, "B6"},
    {"Fetch", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Fetch max count"), K::Number, P::Advanced, "100", "", R::None, "A7"},
    {"UseServerSidePrepare", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Use server-side prepare"), K::Choice, P::Advanced, "1", "0|1", R::None, "C8"},
    {"BoolsAsChar", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Bools as char"), K::Choice, P::Advanced, "1", "0|1", R::None, "B9"},
    {"TextAsLongVarchar", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Text as LongVarChar"), K::Choice, P::Advanced, "1", "0|1", R::None, "B7"},
    {"MaxVarcharSize", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Max varchar size"), K::Number, P::Advanced, "255", "", R::None, "B0"},
    {"MaxLongVarcharSize", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Max LongVarChar size"), K::Number, P::Advanced, "8190", "", R::None, "B1"},
    {"ShowSystemTables", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Show system tables"), K::Choice, P::Advanced, "0", "0|1", R::None, "A5"},
    {"Protocol", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Protocol"), K::Text, P::Advanced, "", "", R::None, "A1"},
    {"Debug", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Debug log"), K::Choice, P::Advanced, "0", "0|1", R::None, "B2"},
    {"CommLog", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Communication log"), K::Choice, P::Advanced, "0", "0|1", R::None, "B3"},
};

// MariaDB Connector/ODBC 3.1 (also reads MySQL-style strings).
constexpr Row mariaDbRows[] = {
    {"SERVER", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Server"), K::Text, P::Connection, "localhost", "", R::Server, ""},
    {"PORT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Port"), K::Number, P::Connection, "3306", "", R::Port, ""},
    {"DATABASE", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Database"), K::Text, P::Connection, "", "", R::Database, "DB"},
    {"UID", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "User name"), K::Text, P::Connection, "", "", R::User, "USER"},
    {"PWD", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Password"), K::Password, P::Connection, "", "", R::Password, "PASSWORD"},
    {"SOCKET", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Socket"), K::File, P::Connection, "", "", R::None, ""},
    // Connector/ODBC 3.1.15 reads FORCETLS as "use TLS when offered": against a server without TLS
    // it still connects in clear text. Only SSLVERIFY makes TLS a condition of the connection.
    {"FORCETLS", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Use TLS"), K::Choice, P::Connection, "0", "0|1", R::None, "",
     "No TLS, unless the certificate check below asks for it.|"
     "TLS when offered; a server without TLS is still used in clear."},
    {"SSLVERIFY", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Verify server certificate"), K::Choice, P::Connection, "0", "0|1", R::None, "",
     "The server's certificate is not checked.|"
     "TLS required; certificate checked for the CA and the host name."},
    {"SSLCA", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "CA certificate"), K::File, P::Connection, "", "", R::None, "", "", FileType::Certificate},
    {"SSLCAPATH", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "CA certificate folder"), K::File, P::Advanced, "", "", R::None, "", "", FileType::Folder},
    {"SSLCERT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Client certificate"), K::File, P::Connection, "", "", R::None, "", "", FileType::Certificate},
    {"SSLKEY", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Client key"), K::File, P::Connection, "", "", R::None, "", "", FileType::Key},
    {"CHARSET", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Character set"), K::Text, P::Advanced, "", "", R::None, "CHARACTERSET"},
    {"INITSTMT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Initial statement"), K::Text, P::Advanced, "", "", R::None, ""},
    {"OPTION", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Option flags"), K::Number, P::Advanced, "0", "", R::None, "OPTIONS"},
    {"CONN_TIMEOUT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Connection timeout (s)"), K::Number, P::Advanced, "", "", R::None, ""},
    {"READ_TIMEOUT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Read timeout (s)"), K::Number, P::Advanced, "", "", R::None, ""},
    {"WRITE_TIMEOUT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Write timeout (s)"), K::Number, P::Advanced, "", "", R::None, ""},
    {"TLSKEYPWD", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Client key password"), K::Password, P::Advanced, "", "", R::None, ""},
    {"SSLCIPHER", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TLS ciphers"), K::Text, P::Advanced, "", "", R::None, ""},
    {"TLSVERSION", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TLS versions"), K::Text, P::Advanced, "", "", R::None, ""},
    {"TCPIP", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Use TCP/IP"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"AUTO_RECONNECT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Reconnect automatically"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"PLUGIN_DIR", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Plugin folder"), K::File, P::Advanced, "", "", R::None, "", "", FileType::Folder},
};

// SQLite3 ODBC driver 0.9998: see the README of libsqliteodbc.
constexpr Row sqliteRows[] = {
    {"Database", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Database file"), K::File, P::Connection, "", "", R::Database, "", "", FileType::Database},
    {"Timeout", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Lock timeout (ms)"), K::Number, P::Connection, "100000", "", R::None, ""},
    {"NoCreat", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Do not create a missing database"), K::Choice, P::Connection, "0", "0|1", R::None, ""},
    {"PWD", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Password (SEE builds only)"), K::Password, P::Advanced, "", "", R::Password, ""},
    {"StepAPI", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Use the step API"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"SyncPragma", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "PRAGMA synchronous"), K::Choice, P::Advanced, "", "|OFF|NORMAL|FULL", R::None, ""},
    {"JournalMode", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "PRAGMA journal_mode"), K::Choice, P::Advanced, "", "|DELETE|TRUNCATE|PERSIST|MEMORY|WAL|OFF",
     R::None, ""},
    {"NoTXN", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Pretend transactions"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"NoWCHAR", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "No wide-character types"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"LongNames", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Long column names"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"ShortNames", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Short column names"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"FKSupport", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Foreign keys"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"BigInt", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Integers as BIGINT"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"JDConv", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Julian day conversion"), K::Choice, P::Advanced, "0", "0|1", R::None, ""},
    {"LoadExt", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Extensions to load"), K::Text, P::Advanced, "", "", R::None, ""},
    {"TraceFile", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Trace file"), K::File, P::Advanced, "", "", R::None, ""},
};

// FreeTDS 1.3 (SQL Server and Sybase). Its ODBC driver reads "Encryption" with the values of
// freetds.conf's "encryption"; "strict" (TDS 8) came only with 1.4.
constexpr Row freeTdsRows[] = {
    {"Server", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Server"), K::Text, P::Connection, "", "", R::Server, "Servername|Address"},
    {"Port", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Port"), K::Number, P::Connection, "1433", "", R::Port, ""},
    {"Database", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Database"), K::Text, P::Connection, "", "", R::Database, ""},
    {"UID", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "User name"), K::Text, P::Connection, "", "", R::User, ""},
    {"PWD", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Password"), K::Password, P::Connection, "", "", R::Password, ""},
    {"TDS_Version", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TDS version"), K::Choice, P::Connection, "auto", "auto|5.0|7.0|7.1|7.2|7.3|7.4", R::None, ""},
    {"Trusted_Connection", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Use Kerberos"), K::Choice, P::Advanced, "No", "No|Yes", R::None, ""},
    {"ClientCharset", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Client character set"), K::Text, P::Advanced, "UTF-8", "", R::None, ""},
    {"Encryption", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Encryption"), K::Choice, P::Connection, "request", "off|request|require", R::None, "",
     "No encryption, except of the login if the server needs it.|"
     "Encryption when the server can, else clear text.|"
     "Encryption, or failure if the server cannot."},
    {"Language", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Language"), K::Text, P::Advanced, "", "", R::None, ""},
    {"APP", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Application name"), K::Text, P::Advanced, "", "", R::None, ""},
    {"WSID", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Workstation"), K::Text, P::Advanced, "", "", R::None, ""},
    {"Timeout", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Query timeout (s)"), K::Number, P::Advanced, "", "", R::None, ""},
    {"MARS_Connection", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Multiple active result sets"), K::Choice, P::Advanced, "No", "No|Yes", R::None, ""},
    {"ApplicationIntent", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Application intent"), K::Choice, P::Advanced, "ReadWrite", "ReadWrite|ReadOnly", R::None,
     ""},
};

// Any other driver: the fields every server driver has, under the common ODBC names.
constexpr Row genericRows[] = {
    {"SERVER", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Server"), K::Text, P::Connection, "", "", R::Server, "Servername|HOST"},
    {"PORT", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Port"), K::Number, P::Connection, "", "", R::Port, ""},
    {"DATABASE", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Database"), K::Text, P::Connection, "", "", R::Database, "DB"},
    {"UID", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "User name"), K::Text, P::Connection, "", "", R::User, "USER|Username"},
    {"PWD", QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Password"), K::Password, P::Connection, "", "", R::Password, "PASSWORD"},
};

// The choice notes of the tables above, each on its own, so that they are offered for
// translation; makeTable translates a row's notes one by one.
[[maybe_unused]] constexpr const char *choiceNoteTexts[] = {
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "No TLS: the password travels in clear text."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TLS only if the server insists; no certificate check."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TLS when the server offers it; no certificate check."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Always TLS; certificate checked only if a CA is given."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Always TLS; a trusted CA must have issued the certificate."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Always TLS, a trusted CA, and a certificate that names the server."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "No TLS, unless the certificate check below asks for it."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TLS when offered; a server without TLS is still used in clear."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "The server's certificate is not checked."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "TLS required; certificate checked for the CA and the host name."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "No encryption, except of the login if the server needs it."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Encryption when the server can, else clear text."),
    QT_TRANSLATE_NOOP("datalinks::DriverKeywords", "Encryption, or failure if the server cannot."),
};

// The built form of one family's rows. The two lists share their indexes: aliases.at(i) belongs to
// keywords.at(i), and findKeyword() relies on it.
struct Table
{
    // In the order of the rows. findKeyword() hands out pointers to these elements, so the list
    // must not change once it is built.
    QList<KeywordInfo> keywords;
    QList<QStringList> aliases; // parallel to keywords
};

// Converts a row array into a Table. The array's size is deduced, so a row can be added without a
// count to update elsewhere.
template<std::size_t N>
Table makeTable(const Row (&rows)[N])
{
    Table table;
    for (const Row &row : rows) {
        KeywordInfo info;
        info.keyword = QString::fromLatin1(row.keyword);
        // Translated here, once: a translator installed after the table is built does not change
        // the label. The context must match the one given to QT_TRANSLATE_NOOP, or the lookup
        // finds nothing and returns the source text.
        info.label = QCoreApplication::translate("datalinks::DriverKeywords", row.label);
        info.kind = row.kind;
        info.page = row.page;
        info.defaultValue = QString::fromLatin1(row.defaultValue);
        // Empty parts are kept, since an empty choice is a real one. The test on the kind matters
        // because splitting an empty string yields a list with one empty string, which would give
        // a Text or Number keyword a false choice.
        if (row.kind == K::Choice)
            info.choices = QString::fromLatin1(row.choices).split(u'|');
        info.role = row.role;
        // Without the test for an empty string, a Choice row without notes would get a list with
        // one blank note. When there are notes, they must be as many as the choices, because they
        // are matched by position.
        if (row.kind == K::Choice && *row.choiceNotes)
            info.choiceNotes = QString::fromLatin1(row.choiceNotes).split(u'|');
        // The notes are split before they are translated: each one is a source text of its own in
        // the catalogue, and a translation could itself contain a '|'.
        for (QString &note : info.choiceNotes) {
            // The exact bytes of the source text, taken before note is overwritten with its
            // translation.
            const QByteArray text = note.toLatin1();
            // This check exists in debug builds only. In a release build a note that is not in
            // choiceNoteTexts is simply shown untranslated, so a new or reworded note has to be
            // changed in both places.
            Q_ASSERT_X(std::any_of(std::begin(choiceNoteTexts), std::end(choiceNoteTexts),
                                   [&](const char *known) { return text == known; }),
                       "makeTable", "a choice note missing from choiceNoteTexts is never translated");
            note = QCoreApplication::translate("datalinks::DriverKeywords", text.constData());
        }
        info.fileType = row.fileType;
        info.container = QString::fromLatin1(row.container);
        // Both lists grow once per row, with nothing skipped in between, which keeps their indexes
        // in step.
        table.keywords.append(info);
        // Empty parts are dropped here, unlike for choices: an empty alias would make
        // findKeyword() match an empty keyword.
        table.aliases.append(QString::fromLatin1(row.aliases).split(u'|', Qt::SkipEmptyParts));
    }
    return table;
}

// Returns the family's table, built from its rows. The reference is to a static object, so callers
// may keep it.
const Table &tableFor(DriverFamily family)
{
    // The first call builds all five tables, whichever family it asks for; later calls just pick
    // one. C++ guarantees that each static is initialised once, even when threads arrive together.
    static const Table postgres = makeTable(postgresRows);
    static const Table mariaDb = makeTable(mariaDbRows);
    static const Table sqlite = makeTable(sqliteRows);
    static const Table freeTds = makeTable(freeTdsRows);
    static const Table generic = makeTable(genericRows);
    switch (family) {
    case DriverFamily::PostgreSQL:
        return postgres;
    case DriverFamily::MariaDB:
        return mariaDb;
    case DriverFamily::SQLite:
        return sqlite;
    case DriverFamily::FreeTDS:
        return freeTds;
    // Shares the return below the switch, which also catches a value outside the enumeration. With
    // no default label, a compiler can warn when a new family is not handled here.
    case DriverFamily::Generic:
        break;
    }
    return generic;
}

// Names, in either a driver's name or its library's, that give away its family.
struct FamilyHint
{
    // Must be in lower case, because familyFromText() lowers the text before it searches.
    const char *fragment;
    DriverFamily family;
};
// Searched from the top, and the first fragment found decides, so the order matters for a text
// that contains fragments of two families.
constexpr FamilyHint familyHints[] = {
    {"postgres", DriverFamily::PostgreSQL}, {"psqlodbc", DriverFamily::PostgreSQL},
    {"mariadb", DriverFamily::MariaDB},     {"mysql", DriverFamily::MariaDB},
    {"maodbc", DriverFamily::MariaDB},      {"myodbc", DriverFamily::MariaDB},
    {"sqlite", DriverFamily::SQLite},       {"freetds", DriverFamily::FreeTDS},
    {"tdsodbc", DriverFamily::FreeTDS},     {"sybase", DriverFamily::FreeTDS},
    {"sql server", DriverFamily::FreeTDS},
};

// Finds a family by fragment anywhere in the text: "PostgreSQL Unicode" contains "postgres", and
// "psqlodbcw.so" contains "psqlodbc". No match gives nullopt rather than Generic, so that
// familyOf() can tell when to try its next source.
std::optional<DriverFamily> familyFromText(const QString &text)
{
    const QString lower = text.toLower();
    for (const FamilyHint &hint : familyHints) {
        if (lower.contains(QLatin1String(hint.fragment)))
            return hint.family;
    }
    return std::nullopt;
}

} // namespace

// The family's entries in display-table order, including those that live inside a container
// keyword.
const QList<KeywordInfo> &keywordsFor(DriverFamily family) { return tableFor(family).keywords; }

// Looks a keyword up by its own name or an alias, ignoring case: "pwd" in the PostgreSQL family
// finds the row "Password". A row's aliases are tried before the next row's name, so an alias must
// not repeat the name of a later row. Returns null when nothing matches; otherwise the pointer
// stays valid until the statics are destroyed at exit.
const KeywordInfo *findKeyword(DriverFamily family, QStringView keyword)
{
    const Table &table = tableFor(family);
    for (qsizetype i = 0; i < table.keywords.size(); ++i) {
        // A setting that belongs inside another keyword's value is not a keyword of the connection
        // string: "sslcert" is not found for PostgreSQL, though the MariaDB family has an
        // "SSLCERT" of its own that is.
        if (!table.keywords.at(i).container.isEmpty())
            continue;
        if (keyword.compare(table.keywords.at(i).keyword, Qt::CaseInsensitive) == 0)
            return &table.keywords.at(i);
        for (const QString &alias : table.aliases.at(i)) {
            if (keyword.compare(alias, Qt::CaseInsensitive) == 0)
                return &table.keywords.at(i);
        }
    }
    return nullptr;
}

// The name to write for a role, or an empty string when the family has none, as with Server for
// SQLite. Asking for KeywordRole::None is of no use: it returns the first row without a role,
// "SSLmode" for PostgreSQL.
QString keywordForRole(DriverFamily family, KeywordRole role)
{
    for (const KeywordInfo &info : keywordsFor(family)) {
        if (info.role == role)
            return info.keyword;
    }
    return {};
}

// The family is ignored and the tables are not consulted: isSecretProperty() decides from the name
// alone, so giving a row the Password kind does not by itself make its keyword secret here.
bool isSecretKeyword(DriverFamily, QStringView keyword)
{
    return isSecretProperty(keyword);
}

namespace {

// One parameter of a connection-info string, with where its text stands.
struct ConninfoEntry
{
    QString key;
    // The value as read, without its quotes and escaping backslashes, so it can be shorter than
    // the text it came from. Edits must use the positions below, not its length.
    QString value;
    // Index of the key's first character. In "host=db port=5" the second entry starts at 8 and
    // ends at 14.
    qsizetype start = 0;
    // One past the value's last character, a closing quote included; blanks that follow are not
    // part of it.
    qsizetype end = 0;
};

// Just the six ASCII blanks. QChar::isSpace() would also accept others, such as the no-break
// space, and so split a value where libpq does not.
bool isConninfoSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// libpq's grammar: key, optional blanks, '=', optional blanks, then a value that is either
// single-quoted or ends at a blank; a backslash takes the next character as it is.
std::optional<QList<ConninfoEntry>> parseConninfo(const QString &text)
{
    // Stays empty for an empty or blank text, which is valid; nullopt is kept for text that breaks
    // the grammar.
    QList<ConninfoEntry> entries;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipSpaces = [&] {
        while (i < n && isConninfoSpace(text.at(i)))
            ++i;
    };
    // Blanks are skipped before the first test and again after each entry, so trailing blanks end
    // the loop instead of starting an entry with an empty key.
    for (skipSpaces(); i < n; skipSpaces()) {
        ConninfoEntry entry;
        entry.start = i;
        while (i < n && text.at(i) != u'=' && !isConninfoSpace(text.at(i)))
            entry.key.append(text.at(i++));
        skipSpaces();
        // One bad parameter rejects the whole text: a missing key as in "=x", or a key with no '='
        // after it, as in "host" or "host db".
        if (entry.key.isEmpty() || i >= n || text.at(i) != u'=')
            return std::nullopt;
        ++i;
        // Because blanks are skipped here, "a= b=c" gives a the value "b=c". An unquoted value can
        // therefore be empty only at the end of the text, as in "a=".
        skipSpaces();
        if (i < n && text.at(i) == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = text.at(i++);
                // By now i is past the backslash and points at the character to take literally, so
                // an escaped quote does not close the value. A backslash that ends the text has
                // nothing to escape; it is kept, and the value then fails as unclosed.
                if (c == u'\\' && i < n) {
                    entry.value.append(text.at(i++));
                } else if (c == u'\'') {
                    closed = true;
                    // No blank is required after the closing quote: "a='x'b=y" reads as two
                    // parameters.
                    break;
                } else {
                    entry.value.append(c);
                }
            }
            if (!closed)
                return std::nullopt;
        } else {
            // In an unquoted value a quote after the first character is ordinary text, so "a=x'y"
            // has the value "x'y".
            while (i < n && !isConninfoSpace(text.at(i))) {
                const QChar c = text.at(i++);
                // An escaped blank joins the value instead of ending it. A lone backslash at the
                // end of the text is kept as itself, which is why appending to such a text needs
                // the check in withLibpqParameter().
                if (c == u'\\' && i < n)
                    entry.value.append(text.at(i++));
                else
                    entry.value.append(c);
            }
        }
        entry.end = i;
        entries.append(entry);
    }
    return entries;
}

// Writes one parameter so that parseConninfo() reads the same value back. The key is written as it
// stands, without any check.
QString conninfoText(const QString &key, const QString &value)
{
    // An empty value must be quoted: after a bare "key=", the parser would skip the blanks and
    // take the next parameter as the value.
    const bool plain = !value.isEmpty()
        && std::none_of(value.begin(), value.end(),
                        [](QChar c) { return isConninfoSpace(c) || c == u'\'' || c == u'\\'; });
    if (plain)
        return key + u'=' + value;
    QString quoted = value;
    // Backslashes must be doubled first. The other way round, the backslash put before a quote
    // would be doubled too, and the quote would then close the value early.
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return key + QLatin1String("='") + quoted + u'\'';
}

} // namespace

// Gives nullopt when the string cannot be parsed, but an empty value when the parameter is absent,
// so absent and empty look alike to the caller. Keys are compared with case, unlike in
// findKeyword().
std::optional<QString> libpqParameter(const QString &conninfo, const QString &key)
{
    const auto entries = parseConninfo(conninfo);
    if (!entries)
        return std::nullopt;
    QString value;
    // As libpq does, the last of repeated parameters wins.
    for (const ConninfoEntry &entry : *entries) {
        if (entry.key == key)
            value = entry.value;
    }
    return value;
}

// All parameters in their order, repeats included, with quotes and escapes already resolved;
// nullopt when the string cannot be parsed.
std::optional<QList<std::pair<QString, QString>>> libpqParameters(const QString &conninfo)
{
    const auto entries = parseConninfo(conninfo);
    if (!entries)
        return std::nullopt;
    QList<std::pair<QString, QString>> parameters;
    for (const ConninfoEntry &entry : *entries)
        parameters.append({entry.key, entry.value});
    return parameters;
}

// Sets the parameter, or removes it when value is empty, and leaves the spelling of the others
// alone. Repeats are reduced to one at the place of the last: setting a to 9 in "a=1 b=2 a=3"
// gives "b=2 a=9". Returns nullopt when the string cannot be parsed or the result would not read
// back as meant, so the caller must keep its old text for that case.
std::optional<QString> withLibpqParameter(const QString &conninfo, const QString &key, const QString &value)
{
    const auto entries = parseConninfo(conninfo);
    if (!entries)
        return std::nullopt;
    // Edits go to this copy, while entries keeps the positions of the original.
    QString text = conninfo;
    bool placed = false;
    // From the back, so that the positions before each edit still hold.
    for (auto it = entries->crbegin(); it != entries->crend(); ++it) {
        if (it->key != key)
            continue;
        // Going backwards, the first match is the last one in the text, the one whose value
        // counts. It is rewritten in place, and earlier matches fall through to be removed.
        if (!value.isEmpty() && !placed) {
            text.replace(it->start, it->end - it->start, conninfoText(key, value));
            placed = true;
            continue;
        }
        qsizetype start = it->start;
        qsizetype end = it->end;
        // The blanks after the parameter go with it, so that its neighbours are left with the
        // blanks that stood before it: "a=1 b=2 c=3" without b becomes "a=1 c=3".
        while (end < text.size() && isConninfoSpace(text.at(end)))
            ++end;
        if (end == text.size()) { // the last one: the blanks before it go instead, but not an
            // escaped blank that ends the value before it
            const qsizetype floor = std::next(it) != entries->crend() ? std::next(it)->end : 0;
            // In "a=1 b=2", removing b moves start from 4 back to 3, where a ends, and leaves
            // "a=1". With no parameter before it, the floor is 0 and leading blanks go as well.
            while (start > floor && isConninfoSpace(text.at(start - 1)))
                --start;
        }
        text.remove(start, end - start);
    }
    // Nothing has been edited when this branch runs, since any match would have set placed; text
    // still equals conninfo.
    if (!value.isEmpty() && !placed) {
        // A blank is needed unless one ends the list; an escaped one ends a value instead.
        const auto remaining = parseConninfo(text);
        // "host=db" ends at the text's end, 7, and needs a blank; "host=db " already has one, and
        // an empty list needs none.
        const bool needsBlank = remaining && !remaining->isEmpty() && remaining->constLast().end == text.size();
        text += (needsBlank ? QStringLiteral(" ") : QString()) + conninfoText(key, value);
    }
    // The other parameters must read as they did, and this one as set: a value that ends in a
    // lone backslash, for one, would take the blank written after it for its own.
    const auto written = parseConninfo(text);
    if (!written)
        return std::nullopt;
    // Keeps the order and the repeats, so a parameter that was lost, merged or changed makes the
    // comparison below fail.
    const auto others = [&key](const QList<ConninfoEntry> &list) {
        QList<std::pair<QString, QString>> pairs;
        for (const ConninfoEntry &entry : list) {
            if (entry.key != key)
                pairs.append({entry.key, entry.value});
        }
        return pairs;
    };
    // Every occurrence is collected, so the comparison demands exactly one when a value was set
    // and none when it was removed.
    QStringList setValues;
    for (const ConninfoEntry &entry : *written) {
        if (entry.key == key)
            setValues.append(entry.value);
    }
    if (others(*written) != others(*entries) || setValues != (value.isEmpty() ? QStringList() : QStringList{value}))
        return std::nullopt;
    return text;
}

// The driver's name is tried first and wins when the two disagree. Of the library only the file
// name counts, so a folder called "mysql" in its path does not decide the family. When neither
// gives a hint, the result is Generic.
DriverFamily familyOf(const QString &driverName, const QString &library)
{
    if (const auto family = familyFromText(driverName))
        return *family;
    if (const auto family = familyFromText(QFileInfo(library).fileName()))
        return *family;
    return DriverFamily::Generic;
}

DriverFamily familyOf(const DriverInfo &driver)
{
    // The driver's own "Driver" attribute is preferred, and driverLibrary stands in when there is
    // no such attribute. An attribute that is present but empty is used as it is and gives no
    // hint.
    return familyOf(driver.name, driver.attributes.value(QStringLiteral("Driver"), driver.driverLibrary));
}

} // namespace datalinks
