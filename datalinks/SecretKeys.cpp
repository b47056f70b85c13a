#include "SecretKeys.h"

#include "DriverKeywords.h"

#include <sql.h>

#include <algorithm>

namespace datalinks {

namespace {

using V = KeyVocabulary;
using F = DriverFamily;

// Each name as its driver's or library's documentation spells it.
const QList<SecretName> secretList = {
    // The ODBC standard's own keyword, and the long form most drivers take beside it.
    {V::Odbc, u"PWD", F::Generic, u"ODBC (SQLDriverConnect)"},
    {V::Odbc, u"PASSWORD", F::Generic, u"psqlODBC, MariaDB Connector/ODBC"},
    {V::Odbc, u"TLSKEYPWD", F::MariaDB, u"MariaDB Connector/ODBC 3.1: the client key's password"},
    {V::Odbc, u"KeystoreSecret", F::FreeTDS, u"Microsoft ODBC Driver for SQL Server: Always Encrypted key store"},

    {V::OleDb, u"Password", F::Generic, u"OLE DB (DBPROP_AUTH_PASSWORD)"},
    {V::OleDb, u"PWD", F::Generic, u"OLE DB providers that take ODBC's keyword"},
    {V::OleDb, u"Jet OLEDB:Database Password", F::Generic, u"Microsoft Jet and ACE OLE DB providers"},

    // libpq's PQconndefaults marks password and sslpassword with dispchar "*"; the SCRAM keys
    // (PostgreSQL 18) log in as the password does, and the OAuth client secret is one by name.
    {V::Libpq, u"password", F::PostgreSQL, u"libpq"},
    {V::Libpq, u"sslpassword", F::PostgreSQL, u"libpq: the client key's password"},
    {V::Libpq, u"scram_client_key", F::PostgreSQL, u"libpq 18"},
    {V::Libpq, u"scram_server_key", F::PostgreSQL, u"libpq 18"},
    {V::Libpq, u"oauth_client_secret", F::PostgreSQL, u"libpq 18"},

    {V::Jdbc, u"password", F::Generic, u"every JDBC driver"},
    {V::Jdbc, u"sslpassword", F::PostgreSQL, u"PostgreSQL JDBC: the client key's password"},
    {V::Jdbc, u"keyPassword", F::MariaDB, u"MariaDB Connector/J: the client key's password"},
    {V::Jdbc, u"keyStorePassword", F::MariaDB, u"MariaDB Connector/J"},
    {V::Jdbc, u"clientCertificateKeyStorePassword", F::MariaDB, u"MariaDB Connector/J (old name of keyStorePassword)"},
    {V::Jdbc, u"trustStorePassword", F::MariaDB, u"MariaDB Connector/J, Microsoft JDBC Driver for SQL Server"},
    {V::Jdbc, u"trustCertificateKeyStorePassword", F::MariaDB, u"MariaDB Connector/J (old name of trustStorePassword)"},
    {V::Jdbc, u"keyStoreSecret", F::FreeTDS, u"Microsoft JDBC Driver for SQL Server: Always Encrypted key store"},
    {V::Jdbc, u"clientKeyPassword", F::FreeTDS, u"Microsoft JDBC Driver for SQL Server: the client key's password"},
    {V::Jdbc, u"keyVaultProviderClientKey", F::FreeTDS, u"Microsoft JDBC Driver for SQL Server"},

    {V::DotNet, u"Password", F::Generic, u"Npgsql, MySqlConnector, SqlClient, Microsoft.Data.Sqlite"},
    {V::DotNet, u"PWD", F::Generic, u"Npgsql, MySqlConnector, SqlClient"},
    {V::DotNet, u"PSW", F::PostgreSQL, u"Npgsql"},
    {V::DotNet, u"SSL Password", F::PostgreSQL, u"Npgsql: the client key's password"},
    {V::DotNet, u"SslPassword", F::PostgreSQL, u"Npgsql"},
    {V::DotNet, u"Certificate Password", F::MariaDB, u"MySqlConnector: the client certificate's password"},
    {V::DotNet, u"CertificatePassword", F::MariaDB, u"MySqlConnector"},

    // Not an option of the URI's own; tools that read one take it as the password.
    {V::MysqlUri, u"password", F::MariaDB, u"MySQL URI query"},

    // SQLAlchemy hands the query to the DBAPI driver's connect(): PyMySQL and mysqlclient take
    // password and passwd, PyMySQL ssl_key_password; psycopg2 passes libpq's parameters on, and
    // pyodbc writes the rest into the ODBC string (see isSecretKey).
    {V::SqlAlchemy, u"password", F::Generic, u"SQLAlchemy's DBAPI drivers (PyMySQL, mysqlclient, psycopg2)"},
    {V::SqlAlchemy, u"passwd", F::MariaDB, u"PyMySQL, mysqlclient"},
    {V::SqlAlchemy, u"ssl_key_password", F::MariaDB, u"PyMySQL: the client key's password"},
};

// Keywords whose value is a list of settings of another vocabulary.
struct Nested
{
    KeyVocabulary outer;
    QStringView keyword;
    DriverFamily family;
    KeyVocabulary inner;
};
// psqlODBC: "Libpq parameters (a conninfo style string)", Pqopt, short name D5 (config-opt.html).
constexpr Nested nestedLists[] = {
    {V::Odbc, u"pqopt", F::PostgreSQL, V::Libpq},
    {V::Odbc, u"D5", F::PostgreSQL, V::Libpq},
};

const QString mask = QStringLiteral("****");

// The shortest start of a secret that is masked at the end of any line; shorter ones only where a
// line was cut there, since a line that merely ends in the same few characters is likely.
constexpr qsizetype minimumCutPrefix = 3;
// unixODBC keeps SQL_MAX_MESSAGE_LENGTH characters of a driver's message (measured through its
// wide and its ANSI entry points); a line of this length was most likely cut there.
constexpr qsizetype driverManagerMessageLength = SQL_MAX_MESSAGE_LENGTH;

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isOwnSecretKey(KeyVocabulary vocabulary, QStringView key)
{
    return std::any_of(secretList.begin(), secretList.end(),
                       [&](const SecretName &s) { return s.vocabulary == vocabulary && sameName(s.name, key); });
}

// libpq's quoting inside a conninfo string: a backslash before each quote and backslash.
QString conninfoEscaped(const QString &value)
{
    QString escaped = value;
    escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return escaped;
}

// The ways a secret can appear in a string a driver echoes: as it is, with ODBC's braces
// (closing braces doubled), with libpq's escapes (inside pqopt), with OLE DB's doubled quotes.
QStringList spellingsOf(const QString &secret)
{
    QStringList spellings;
    for (const QString &base : {secret, conninfoEscaped(secret)}) {
        QString doubled = base;
        doubled.replace(QLatin1String("}"), QLatin1String("}}"));
        QString quoted = base;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        spellings << u'{' + doubled + u'}' << u'{' + base + u'}' << doubled << quoted << base;
    }
    spellings.removeDuplicates();
    return spellings;
}

QStringList spellingsOf(const QStringList &secrets)
{
    QStringList spellings;
    for (const QString &secret : secrets) {
        if (!secret.isEmpty())
            spellings += spellingsOf(secret);
    }
    spellings.removeDuplicates();
    // Longest first, so that a secret that contains another is masked whole.
    std::sort(spellings.begin(), spellings.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return spellings;
}

// The length of the longest start of the spelling, short of the whole, that the line ends in.
// Knuth-Morris-Pratt, so that a long secret and a long line cost their lengths, not their product.
qsizetype startAtEnd(QStringView line, QStringView spelling)
{
    const QStringView pattern = spelling.first(std::min(spelling.size() - 1, line.size()));
    if (pattern.isEmpty())
        return 0;
    QList<qsizetype> fallback(pattern.size(), 0); // longest proper border of each start
    for (qsizetype i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k])
            k = fallback[k - 1];
        if (pattern[i] == pattern[k])
            ++k;
        fallback[i] = k;
    }
    qsizetype matched = 0;
    for (const QChar c : line.last(pattern.size())) {
        while (matched > 0 && (matched == pattern.size() || pattern[matched] != c))
            matched = fallback[matched - 1];
        if (pattern[matched] == c)
            ++matched;
    }
    return matched;
}

// The line with the longest start of a spelling it ends in masked, when that start is at least
// minimum characters long.
QString maskCutPrefix(QString line, const QStringList &spellings, qsizetype minimum)
{
    qsizetype longest = 0;
    for (const QString &spelling : spellings)
        longest = std::max(longest, startAtEnd(line, spelling));
    if (longest >= std::max<qsizetype>(minimum, 1)) {
        line.chop(longest);
        line += mask;
    }
    return line;
}

} // namespace

const QList<SecretName> &secretNames() { return secretList; }

bool isSecretKey(KeyVocabulary vocabulary, QStringView key)
{
    if (isOwnSecretKey(vocabulary, key))
        return true;
    // What a SQLAlchemy URL's query holds reaches libpq (psycopg2) or the ODBC string (pyodbc).
    if (vocabulary == V::SqlAlchemy)
        return isOwnSecretKey(V::Libpq, key) || isOwnSecretKey(V::Odbc, key);
    return false;
}

std::optional<KeyVocabulary> nestedVocabulary(KeyVocabulary vocabulary, QStringView keyword, DriverFamily family)
{
    for (const Nested &nested : nestedLists) {
        if (nested.outer == vocabulary && sameName(nested.keyword, keyword)
            && (family == nested.family || family == F::Generic))
            return nested.inner;
    }
    return std::nullopt;
}

NestedSecrets nestedSecrets(KeyVocabulary inner, const QString &value)
{
    NestedSecrets found{value, {}, {}};
    if (inner != V::Libpq)
        return found;
    const auto parameters = libpqParameters(value);
    if (!parameters)
        return found;
    for (const auto &[key, secret] : *parameters) {
        if (!isSecretKey(inner, key))
            continue;
        if (!secret.isEmpty())
            found.values.append(secret);
        if (found.names.contains(key))
            continue;
        found.names.append(key);
        found.value = withLibpqParameter(found.value, key, QString()).value_or(found.value);
    }
    return found;
}

bool isSecretProperty(QStringView keyword)
{
    return isSecretKey(V::Odbc, keyword) || isSecretKey(V::OleDb, keyword);
}

PropertyList withoutSecrets(const PropertyList &properties, DriverFamily family)
{
    PropertyList kept;
    for (const Property &p : properties) {
        if (isSecretProperty(p.keyword))
            continue;
        QString value = p.value;
        if (const auto inner = nestedVocabulary(V::Odbc, p.keyword, family)) {
            const NestedSecrets nested = nestedSecrets(*inner, value);
            if (!nested.names.isEmpty() && nested.value.trimmed().isEmpty())
                continue;
            value = nested.value;
        }
        kept.set(p.keyword, value);
    }
    return kept;
}

QStringList secretValues(const PropertyList &properties, DriverFamily family)
{
    QStringList values;
    for (const Property &p : properties) {
        if (isSecretProperty(p.keyword) && !p.value.isEmpty())
            values.append(p.value);
        else if (const auto inner = nestedVocabulary(V::Odbc, p.keyword, family))
            values += nestedSecrets(*inner, p.value).values;
    }
    return values;
}

QString maskSecrets(QString text, const QStringList &secrets)
{
    const QStringList spellings = spellingsOf(secrets);
    if (spellings.isEmpty())
        return text;
    for (const QString &spelling : spellings)
        text.replace(spelling, mask);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        const bool cut = line.size() >= driverManagerMessageLength;
        line = maskCutPrefix(line, spellings, cut ? 1 : minimumCutPrefix);
    }
    return lines.join(u'\n');
}

QString maskSecretCutAtEnd(QString text, const QStringList &secrets)
{
    return maskCutPrefix(text, spellingsOf(secrets), 1);
}

} // namespace datalinks
