/*
 * Keeps the table of connection-string forms, pairing an id and a translated title with a reader
 * and a writer, and answers questions about it. Pasted text can go to recogniseForm, which guesses
 * the form from its prefix or by trial parsing, and then to readForm, which runs that form's
 * reader between two checks for NUL characters. The table is built once and shared by all lookups.
 * The ids tie everything together: the recogniser, readForm and the family checks compare them as
 * plain strings, so renaming one in the table means changing it in those places too.
 */
#include "Forms.h"

#include "DotNet.h"
#include "FormSupport.h"
#include "JdbcUrl.h"
#include "LibpqKeywords.h"
#include "LibpqUri.h"
#include "MysqlUri.h"
#include "OdbcForm.h"
#include "SqlAlchemyUrl.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace datalinks {

namespace {

using formdetail::sameKey;

bool holdsNul(const QString &text)
{
    return text.contains(QChar(0));
}

// Covers the text fields a reader may fill, including both halves of each host and parameter. A
// text field added to ConnectionSettings has to be added here as well, or a NUL decoded into it
// would pass. A missing password counts as empty text.
bool settingsHoldNul(const ConnectionSettings &settings)
{
    const auto hostHoldsNul = [](const HostPort &h) { return holdsNul(h.host) || holdsNul(h.port); };
    const auto parameterHoldsNul = [](const Parameter &p) { return holdsNul(p.key) || holdsNul(p.value); };
    return holdsNul(settings.dataSource) || holdsNul(settings.fileDataSource) || holdsNul(settings.driver)
        || holdsNul(settings.database) || holdsNul(settings.user) || holdsNul(settings.password.value_or(QString()))
        || std::any_of(settings.hosts.begin(), settings.hosts.end(), hostHoldsNul)
        || std::any_of(settings.parameters.begin(), settings.parameters.end(), parameterHoldsNul)
        || std::any_of(settings.unmapped.begin(), settings.unmapped.end(), holdsNul);
}

// Every reader as the list offers it: a NUL, written as such or decoded from an escape such as
// %00, is refused, as libpq refuses it. Drivers and libraries take C strings, so a NUL would end
// the value there, and a form that writes values as they stand would pass it on raw.
FormResult readWithoutNul(QStringView text, const std::function<FormResult(QStringView)> &read)
{
    // A raw NUL is looked for before the reader runs, so the error can point at its exact offset.
    if (const qsizetype at = text.indexOf(QChar(0)); at >= 0)
        return formdetail::failure(formdetail::tr("The string holds a NUL character, which no driver can take."), at);
    FormResult result = read(text);
    // Decoded NULs show up only in the finished settings. A failed read skips this check and keeps
    // its own error. When the text has no literal %00, indexOf gives -1, which is also failure's
    // value for no position.
    if (result.ok && settingsHoldNul(result.settings))
        return formdetail::failure(
            formdetail::tr("An escape in the string (such as %00) stands for a NUL character, which no driver can "
                           "take."),
            text.indexOf(u"%00"));
    return result;
}

// Taking the reader as a template argument makes each instantiation a plain function of the text
// alone, so the table can hold it like an unwrapped reader.
template <FormReader read>
FormResult readWithoutNul(QStringView text)
{
    return readWithoutNul(text, read);
}

// Titles are translated while the list is built, so a translator has to be installed before the
// first call to forms(); one installed later doesn't change them. Two entries may share a reader
// and differ in the writer, as jdbc and jdbc-mysql do.
QList<Form> makeForms()
{
    return {
        {QStringLiteral("odbc"), formdetail::tr("ODBC connection string"), readWithoutNul<readOdbcString>,
         writeOdbcString},
        {QStringLiteral("oledb"), formdetail::tr("OLE DB connection string"), readWithoutNul<readOleDbString>,
         writeOleDbString},
        {QStringLiteral("libpq-uri"), formdetail::tr("libpq URI"), readWithoutNul<readLibpqUri>, writeLibpqUri},
        {QStringLiteral("libpq-keywords"), formdetail::tr("libpq keyword/value string"),
         readWithoutNul<readLibpqKeywords>, writeLibpqKeywords},
        {QStringLiteral("mysql-uri"), formdetail::tr("MySQL URI"), readWithoutNul<readMysqlUri>, writeMysqlUri},
        {QStringLiteral("jdbc"), formdetail::tr("JDBC URL"), readWithoutNul<readJdbcUrl>, writeJdbcUrl},
        {QStringLiteral("jdbc-mysql"), formdetail::tr("JDBC URL (MySQL Connector/J)"), readWithoutNul<readJdbcUrl>,
         writeMysqlConnectorJUrl},
        {QStringLiteral("sqlalchemy"), formdetail::tr("SQLAlchemy URL"), readWithoutNul<readSqlAlchemyUrl>,
         writeSqlAlchemyUrl},
        {QStringLiteral("dotnet"), formdetail::tr(".NET connection string"), readWithoutNul<readDotNet>, writeDotNet},
        {QStringLiteral("dotnet-npgsql"), formdetail::tr(".NET connection string (Npgsql)"),
         readWithoutNul<readNpgsql>, writeNpgsql},
        {QStringLiteral("dotnet-mysqlconnector"), formdetail::tr(".NET connection string (MySqlConnector)"),
         readWithoutNul<readMySqlConnector>, writeMySqlConnector},
        {QStringLiteral("dotnet-sqlclient"), formdetail::tr(".NET connection string (SqlClient)"),
         readWithoutNul<readSqlClient>, writeSqlClient},
        {QStringLiteral("dotnet-sqlite"), formdetail::tr(".NET connection string (Microsoft.Data.Sqlite)"),
         readWithoutNul<readMicrosoftDataSqlite>, writeMicrosoftDataSqlite},
    };
}

bool startsWithAny(QStringView text, std::initializer_list<QStringView> prefixes)
{
    for (const QStringView prefix : prefixes) {
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// libpq's keyword list: two settings at least, every keyword libpq's, and no ';' outside quotes
// (one would make it an ODBC string with a strange value instead).
bool looksLikeLibpqKeywords(QStringView text)
{
    const FormResult read = readLibpqKeywords(text);
    if (!read.ok)
        return false;
    // Counts lower-case names followed by '=' at the start or after a blank: "host=db" gives 1 and
    // is turned down below, "host=db port=5432" gives 2 and goes on.
    static const QRegularExpression pair(QStringLiteral("(^|\\s)[a-z_]+\\s*="));
    qsizetype count = 0;
    for (auto it = pair.globalMatch(text.toString()); it.hasNext(); it.next())
        ++count;
    if (count < 2)
        return false;
    // Tracks single quotes to tell a separator from a character in a value. In "host=a
    // password='x;y'" the ';' is quoted and the text passes; in "host=a; port=5" it is not, and
    // the text is rejected. Inside quotes a backslash skips the next character, so \' doesn't end
    // the value.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && quoted)
            ++i;
        else if (text[i] == u'\'')
            quoted = !quoted;
        else if (text[i] == u';' && !quoted)
            return false;
    }
    return true;
}

// Despite the name, Provider and File Name count too; the caller settles afterwards whether the
// text is ODBC or OLE DB.
bool hasOdbcMarks(const PropertyList &properties)
{
    for (const Property &p : properties) {
        if (sameKey(p.keyword, u"DRIVER") || sameKey(p.keyword, u"DSN") || sameKey(p.keyword, u"FILEDSN")
            || sameKey(p.keyword, u"Provider") || sameKey(p.keyword, u"File Name"))
            return true;
    }
    return false;
}

} // namespace

const QList<Form> &forms()
{
    // Built on first use and never changed, so pointers from findForm stay valid until the
    // program's static objects are destroyed.
    static const QList<Form> list = makeForms();
    return list;
}

const Form *findForm(QStringView id)
{
    for (const Form &form : forms()) {
        if (form.id == id)
            return &form;
    }
    return nullptr;
}

// ODBC and OLE DB go to the reader overloads that take the family lookup, which the table's
// one-argument readers can't pass on. They bypass form.read, so the NUL check is wrapped around
// them here.
FormResult readForm(const Form &form, QStringView text, const FamilyLookup &familyOf)
{
    if (form.id == u"odbc")
        return readWithoutNul(text, [&familyOf](QStringView t) { return readOdbcString(t, familyOf); });
    if (form.id == u"oledb")
        return readWithoutNul(text, [&familyOf](QStringView t) { return readOleDbString(t, familyOf); });
    return form.read(text);
}

// Returns null for blank text or when nothing fits. The tests run from the most distinctive to the
// loosest, and their order decides overlaps. Provider-specific entries such as jdbc-mysql or
// dotnet-npgsql are never returned, only the general jdbc and dotnet.
const Form *recogniseForm(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    if (startsWithAny(trimmed, {u"postgresql://", u"postgres://"}))
        return findForm(u"libpq-uri");
    if (startsWithAny(trimmed, {u"mysql://", u"mariadb://"}))
        return findForm(u"mysql-uri");
    if (startsWithAny(trimmed, {u"jdbc:"}))
        return findForm(u"jdbc");
    static const QRegularExpression sqlalchemy(
        QStringLiteral("^(postgresql|postgres|mysql|mariadb|mssql|sqlite)(\\+[A-Za-z0-9_]+)?://"),
        QRegularExpression::CaseInsensitiveOption);
    if (sqlalchemy.match(trimmed.toString()).hasMatch())
        return findForm(u"sqlalchemy");
    if (looksLikeLibpqKeywords(trimmed))
        return findForm(u"libpq-keywords");
    // This parse only looks for telltale keywords; parseConnectionString then picks between the
    // two syntaxes. It comes before the .NET test so that a string with a DRIVER or Provider isn't
    // claimed there.
    const ParseResult oleDb = parseOleDb(trimmed);
    if (oleDb.ok && hasOdbcMarks(oleDb.properties)) {
        const ParseResult connection = parseConnectionString(trimmed);
        return findForm(connection.syntax == Syntax::OleDb ? u"oledb" : u"odbc");
    }
    // One key alone (host=x) says too little to take it for anything but ODBC's.
    const ParseResult dotNet = readDotNetPairs(trimmed);
    if (dotNet.ok && dotNet.properties.size() > 1 && dotNetProviderOf(dotNet.properties))
        return findForm(u"dotnet");
    // Another chance for text that the OLE DB parser refused or found no such keyword in.
    const ParseResult odbc = parseOdbc(trimmed);
    if (odbc.ok && hasOdbcMarks(odbc.properties))
        return findForm(u"odbc");
    return nullptr;
}

// An id without a branch of its own reaches the last line and is supported for every family but
// Generic, so a new form tied to one database needs its own test here.
bool formSupports(const Form &form, DriverFamily family)
{
    if (form.id.startsWith(u"libpq"))
        return family == DriverFamily::PostgreSQL;
    if (form.id == u"mysql-uri" || form.id == u"jdbc-mysql")
        return family == DriverFamily::MariaDB;
    if (form.id == u"odbc" || form.id == u"oledb")
        return true;
    if (form.id == u"dotnet-npgsql")
        return family == DriverFamily::PostgreSQL;
    if (form.id == u"dotnet-mysqlconnector")
        return family == DriverFamily::MariaDB;
    if (form.id == u"dotnet-sqlclient")
        return family == DriverFamily::FreeTDS;
    if (form.id == u"dotnet-sqlite")
        return family == DriverFamily::SQLite;
    return family != DriverFamily::Generic;
}

// The general dotnet entry is held back even where it is supported, though recogniseForm can still
// return it. For Generic this leaves just odbc and oledb.
bool formOffered(const Form &form, DriverFamily family)
{
    return form.id != u"dotnet" && formSupports(form, family);
}

} // namespace datalinks
