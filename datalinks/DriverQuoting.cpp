#include "DriverQuoting.h"

#include "ConnectTarget.h"
#include "ConnectionStringWriter.h"
#include "ValueQuoting.h"

#include <QCoreApplication>

namespace datalinks {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}

bool isOneOf(QStringView keyword, std::initializer_list<QStringView> names)
{
    for (const QStringView name : names) {
        if (keyword.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The text a driver family receives for one value, or the reason it cannot receive it intact.
struct DriverValue
{
    QString text;
    QString problem;
};

DriverValue postgresValue(QStringView keyword, QStringView value)
{
    // psqlODBC strips braces (and undoubles "}}") only for the password; pqopt loses its braces
    // but keeps "}}" doubled. Every other value arrives exactly as written, braces included.
    const bool password = isOneOf(keyword, {u"Password", u"PWD"});
    const bool pqopt = isOneOf(keyword, {u"pqopt"});
    if (password)
        return {odbcValue(value), {}};
    const bool needsBraces = value.contains(u';') || value.startsWith(u'{');
    if (!needsBraces)
        return {value.toString(), {}};
    if (pqopt && !value.contains(u'}'))
        return {QLatin1Char('{') + value.toString() + QLatin1Char('}'), {}};
    if (pqopt)
        return {{}, tr("psqlODBC cannot receive this value: it needs braces and contains '}'.")};
    return {{}, tr("psqlODBC keeps braces in this value, so a value that contains ';' or starts with '{' "
                   "cannot be sent.")};
}

DriverValue mariaDbValue(QStringView value)
{
    if (hasBlankAtEnds(value))
        return {{}, tr("MariaDB Connector/ODBC trims blanks around values, so this value would lose its "
                       "leading or trailing blanks.")};
    return {odbcValue(value), {}};
}

DriverValue sqliteValue(QStringView value)
{
    if (value.contains(u';'))
        return {{}, tr("The SQLite ODBC driver does not read braces, so a value cannot contain ';'.")};
    return {value.toString(), {}};
}

DriverValue freeTdsValue(QStringView value)
{
    // FreeTDS ends a braced value at the first "};" and does not undouble "}}"; every pair is
    // followed by ';' so that a closing brace at the very end is not taken into the value.
    const bool needsBraces = value.contains(u';') || value.startsWith(u'{');
    if (!needsBraces)
        return {value.toString(), {}};
    if (value.contains(u"};"))
        return {{}, tr("FreeTDS ends a braced value at the first '};', which this value contains.")};
    return {QLatin1Char('{') + value.toString() + QLatin1Char('}'), {}};
}

// Drivers receive C strings, and the connection test's helper UTF-8: a NUL would end the
// string there and half a surrogate pair would turn into U+FFFD, so the driver would get another
// text than the one shown, without a word.
bool reachesDriverIntact(QStringView text)
{
    return !text.contains(QChar(0)) && text.isValidUtf16();
}

} // namespace

DriverWriteResult writeForDriver(const PropertyList &properties, DriverFamily family)
{
    const ConnectTarget used = usedConnectTarget(properties);
    DriverWriteResult result;
    result.warnings = used.warnings;
    for (const Property &p : used.properties) {
        if (!isValidKeyword(p.keyword, Syntax::Odbc)) {
            result.warnings.append({p.keyword, tr("This keyword cannot be written in an ODBC connection string.")});
            continue;
        }
        if (!reachesDriverIntact(p.keyword) || !reachesDriverIntact(p.value)) {
            result.warnings.append({p.keyword, tr("A NUL character or a broken UTF-16 sequence cannot be passed to "
                                                  "an ODBC driver.")});
            continue;
        }
        DriverValue v;
        switch (family) {
        case DriverFamily::Generic:
            v = {odbcValue(p.value), {}};
            break;
        case DriverFamily::PostgreSQL:
            v = postgresValue(p.keyword, p.value);
            break;
        case DriverFamily::MariaDB:
            v = mariaDbValue(p.value);
            break;
        case DriverFamily::SQLite:
            v = sqliteValue(p.value);
            break;
        case DriverFamily::FreeTDS:
            v = freeTdsValue(p.value);
            break;
        }
        if (!v.problem.isEmpty()) {
            result.warnings.append({p.keyword, v.problem});
            continue;
        }
        if (!result.text.isEmpty() && family != DriverFamily::FreeTDS)
            result.text += u';';
        result.text += p.keyword;
        result.text += u'=';
        result.text += v.text;
        if (family == DriverFamily::FreeTDS)
            result.text += u';';
    }
    return result;
}

} // namespace datalinks
