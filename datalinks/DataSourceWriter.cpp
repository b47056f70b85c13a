#include "DataSourceWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <sqlext.h>
#include <odbcinst.h>

namespace datalinks {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks::DataSourceWriter", text);
}

bool isConnectionKeyword(const QString &keyword)
{
    for (const char *k : {"DSN", "DRIVER", "FILEDSN", "SAVEFILE"}) {
        if (keyword.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool hasOuterBlanks(const QString &text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

// The installer's own words for its last failure.
QString installerError()
{
    QStringList messages;
    for (WORD i = 1; i <= 8; ++i) {
        DWORD code = 0;
        char message[SQL_MAX_MESSAGE_LENGTH] = {};
        WORD length = 0;
        if (SQLInstallerError(i, &code, message, sizeof message, &length) != SQL_SUCCESS)
            break;
        messages.append(QString::fromUtf8(message));
    }
    return messages.isEmpty() ? tr("unixODBC gave no reason.") : messages.join(QStringLiteral("; "));
}

// Sets the installer's mode for the scope for as long as it lives, then puts back the default
// (both files), which the driver manager's reads rely on.
class ConfigMode
{
public:
    explicit ConfigMode(DataSourceScope scope)
    {
        SQLSetConfigMode(scope == DataSourceScope::System ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
    }
    ~ConfigMode() { SQLSetConfigMode(ODBC_BOTH_DSN); }
    ConfigMode(const ConfigMode &) = delete;
    ConfigMode &operator=(const ConfigMode &) = delete;
};

constexpr char odbcIni[] = "odbc.ini";

} // namespace

QString dataSourceFile(DataSourceScope scope)
{
    if (scope == DataSourceScope::User) {
        const QString file = qEnvironmentVariable("ODBCINI");
        return file.isEmpty() ? QDir::homePath() + QStringLiteral("/.odbc.ini") : file;
    }
    const QString folder = qEnvironmentVariable("ODBCSYSINI");
    return (folder.isEmpty() ? QStringLiteral("/etc") : folder) + QStringLiteral("/odbc.ini");
}

bool canWriteDataSources(DataSourceScope scope)
{
    const QFileInfo file(dataSourceFile(scope));
    if (file.exists())
        return file.isFile() && file.isWritable();
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable();
}

QString dataSourceNameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return tr("A data source needs a name.");
    if (hasOuterBlanks(name))
        return tr("A data source's name cannot begin or end with a blank: odbc.ini drops them.");
    if (hasControlCharacter(name))
        return tr("A data source's name cannot hold a line break or another control character.");
    for (const char *reserved : {"ODBC", "ODBC Data Sources"}) {
        if (name.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return tr("\u201c%1\u201d is the name of a section that ODBC keeps for itself.").arg(name);
    }
    const QByteArray bytes = name.toUtf8();
    if (bytes.size() > SQL_MAX_DSN_LENGTH)
        return tr("A data source's name can be at most %1 bytes long.").arg(SQL_MAX_DSN_LENGTH);
    if (!SQLValidDSN(bytes.constData()))
        return tr("A data source's name cannot contain any of [ ] { } ( ) , ; ? * = ! @ \\.");
    return {};
}

QString dataSourceValueProblem(const PropertyList &properties)
{
    for (const Property &p : properties) {
        if (isConnectionKeyword(p.keyword))
            continue;
        if (p.keyword.isEmpty() || hasOuterBlanks(p.keyword) || hasControlCharacter(p.keyword)
            || p.keyword.contains(u'=') || p.keyword.startsWith(u'[') || p.keyword.startsWith(u';')
            || p.keyword.startsWith(u'#'))
            return tr("The keyword \u201c%1\u201d cannot be written in odbc.ini.").arg(p.keyword);
        if (hasControlCharacter(p.value))
            return tr("The value of %1 holds a line break or another control character, which odbc.ini cannot hold.")
                .arg(p.keyword);
        if (hasOuterBlanks(p.value))
            return tr("The value of %1 begins or ends with a blank, which odbc.ini would drop.").arg(p.keyword);
    }
    return {};
}

bool dataSourceExists(const QString &name, DataSourceScope scope)
{
    const ConfigMode mode(scope);
    // With no section given, the installer lists the file's sections, each ended by a NUL.
    QByteArray sections(64 * 1024, '\0');
    const int length = SQLGetPrivateProfileString(nullptr, nullptr, "", sections.data(), int(sections.size()), odbcIni);
    if (length <= 0)
        return false;
    for (const QByteArray &section : sections.first(std::min<qsizetype>(length, sections.size())).split('\0')) {
        if (!section.isEmpty() && QString::fromUtf8(section).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

DataSourceWriteResult writeDataSource(const QString &name, const PropertyList &properties, DataSourceScope scope)
{
    if (const QString problem = dataSourceNameProblem(name); !problem.isEmpty())
        return {false, problem};
    const QString driver = properties.value(u"DRIVER");
    if (driver.isEmpty())
        return {false, tr("A data source is saved with its driver: choose one on the Provider tab.")};
    if (hasOuterBlanks(driver) || hasControlCharacter(driver))
        return {false, tr("The driver's name cannot be written in odbc.ini.")};
    if (const QString problem = dataSourceValueProblem(properties); !problem.isEmpty())
        return {false, problem};

    const ConfigMode mode(scope);
    const QByteArray dsn = name.toUtf8();
    // Replaces the section of that name, if there is one, with one that holds only Driver=.
    if (!SQLWriteDSNToIni(dsn.constData(), driver.toUtf8().constData()))
        return {false, tr("The data source could not be written to %1: %2").arg(dataSourceFile(scope), installerError())};
    for (const Property &p : properties) {
        if (isConnectionKeyword(p.keyword))
            continue;
        if (!SQLWritePrivateProfileString(dsn.constData(), p.keyword.toUtf8().constData(), p.value.toUtf8().constData(),
                                          odbcIni))
            return {false, tr("%1 could not be written to %2, so the data source is incomplete: %3")
                               .arg(p.keyword, dataSourceFile(scope), installerError())};
    }
    return {true, {}};
}

} // namespace datalinks
