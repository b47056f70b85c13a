#include "DataSourceWriter.h"

#include "DriverKeywords.h"
#include "OdbcIni.h"
#include "SecretKeys.h"
#include "SharedFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>

#include <pwd.h>
#include <unistd.h>

#include <sqlext.h>
#include <odbcinst.h>

namespace datalinks {

namespace {

// lupdate files the texts of free functions under the namespace.
QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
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

// The home folder of the account this process runs as, from the password database, as unixODBC
// takes it ("/home" when there is none).
QString accountHome()
{
    passwd account{};
    passwd *found = nullptr;
    QByteArray buffer(16384, '\0');
    if (::getpwuid_r(::getuid(), &account, buffer.data(), size_t(buffer.size()), &found) == 0 && found
        && found->pw_dir)
        return QFile::decodeName(found->pw_dir);
    return QStringLiteral("/home");
}

// The entries of the data source's section, in the order they are written.
QList<OdbcIniEntry> sectionEntries(const QString &driver, const PropertyList &properties)
{
    QList<OdbcIniEntry> entries{{QByteArrayLiteral("Driver"), driver.toUtf8()}};
    for (const Property &p : properties) {
        if (!isConnectionKeyword(p.keyword))
            entries.append({p.keyword.toUtf8(), p.value.toUtf8()});
    }
    return entries;
}

// A data source's driver family is not known here: the generic family asks every family's list,
// and looks inside pqopt too.
bool isSecret(const Property &property)
{
    return isSecretProperty(property.keyword) || !secretValues({property}, DriverFamily::Generic).isEmpty();
}

bool holdsSecret(const PropertyList &properties)
{
    return std::any_of(properties.begin(), properties.end(),
                       [](const Property &p) { return !isConnectionKeyword(p.keyword) && isSecret(p); });
}

// A default for SQLGetPrivateProfileString that no value can equal (values hold no control
// characters), and new on each call: unixODBC keeps what it read for 20 seconds, keyed by the
// arguments, so a read with the same ones could return what the file held before it was written.
QByteArray absentMarker()
{
    static std::atomic<quint64> calls{0};
    return "\x01quorlin-absent-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '-'
           + QByteArray::number(calls++);
}

QString readBackProblem(const QByteArray &file, const QByteArray &name, const QList<OdbcIniEntry> &entries)
{
    QByteArray list(64 * 1024, '\0');
    const int length = SQLGetPrivateProfileString(name.constData(), nullptr, "", list.data(), int(list.size()),
                                                  file.constData());
    if (length < 0)
        return tr("unixODBC cannot read the file.");
    // Names, each ended by a NUL, and a NUL after the last; the last byte is made one in case
    // unixODBC filled the buffer.
    list[list.size() - 1] = '\0';
    QList<QByteArray> keys;
    for (qsizetype at = 0; list.at(at) != '\0';) {
        keys.append(QByteArray(list.constData() + at, qsizetype(qstrlen(list.constData() + at))));
        at += keys.last().size() + 1;
    }
    for (qsizetype i = 0; i < std::max(keys.size(), entries.size()); ++i) {
        if (i >= keys.size())
            return tr("unixODBC does not find %1 in the data source.").arg(QString::fromUtf8(entries.at(i).key));
        if (i >= entries.size() || keys.at(i) != entries.at(i).key)
            return tr("unixODBC finds %1 in the data source, where %2 was written.")
                .arg(QString::fromUtf8(keys.at(i)), i < entries.size() ? QString::fromUtf8(entries.at(i).key) : tr("nothing"));
    }
    QByteArray value(4096, '\0');
    for (const OdbcIniEntry &entry : entries) {
        const QByteArray absent = absentMarker();
        const int n = SQLGetPrivateProfileString(name.constData(), entry.key.constData(), absent.constData(),
                                                 value.data(), int(value.size()), file.constData());
        const QByteArray read(value.constData(), std::clamp(n, 0, int(value.size()) - 1));
        if (n < 0 || read == absent)
            return tr("unixODBC does not find %1 in the data source.").arg(QString::fromUtf8(entry.key));
        // The value itself is never shown: it may be a password.
        if (read != entry.value)
            return tr("unixODBC reads another value of %1 than was written.").arg(QString::fromUtf8(entry.key));
    }
    return {};
}

} // namespace

QString dataSourceFile(DataSourceScope scope)
{
    if (scope == DataSourceScope::User) {
        const QByteArray file = qgetenv("ODBCINI");
        return file.isEmpty() ? accountHome() + QStringLiteral("/.odbc.ini") : QFile::decodeName(file);
    }
    // Set but empty still counts, as in unixODBC: the file is then /odbc.ini.
    return (qEnvironmentVariableIsSet("ODBCSYSINI") ? QFile::decodeName(qgetenv("ODBCSYSINI")) : QStringLiteral("/etc"))
           + QStringLiteral("/odbc.ini");
}

QString dataSourceFileProblem(DataSourceScope scope)
{
    return SharedFile(dataSourceFile(scope)).replaceError();
}

bool canWriteDataSources(DataSourceScope scope)
{
    return dataSourceFileProblem(scope).isEmpty();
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
        if (const QString problem = odbcIniEntryProblem({p.keyword.toUtf8(), p.value.toUtf8()}); !problem.isEmpty())
            return problem;
    }
    return {};
}

QString dataSourceScopeProblem(const PropertyList &properties, DataSourceScope scope)
{
    if (scope != DataSourceScope::System)
        return {};
    // A blank one tells nothing, and leaves the file as readable as it was.
    for (const Property &p : properties) {
        if (!isConnectionKeyword(p.keyword) && !secretValues({p}, DriverFamily::Generic).isEmpty())
            return tr("A system data source is read by every user, so it cannot hold a password (%1): save the "
                      "password in a user data source, or leave it out.")
                .arg(p.keyword);
    }
    return {};
}

bool dataSourceExists(const QString &name, DataSourceScope scope)
{
    const SharedFile file(dataSourceFile(scope));
    return file.readError().isEmpty() && findOdbcIniSection(readOdbcIni(file.contents()), name.toUtf8());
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
    if (const QString problem = dataSourceScopeProblem(properties, scope); !problem.isEmpty())
        return {false, tr("The data source was not saved: %1").arg(problem)};

    const QByteArray section = name.toUtf8();
    const QList<OdbcIniEntry> entries = sectionEntries(driver, properties);
    // Every user reads the system's file, so a new one is readable by all.
    SharedFile file(dataSourceFile(scope), scope == DataSourceScope::System ? 0644 : 0600);
    if (!file.replaceError().isEmpty())
        return {false, tr("The data source was not saved: %1").arg(file.replaceError())};
    const OdbcIniEdit edit = withOdbcIniSection(file.contents(), section, entries);
    if (!edit.ok())
        return {false, tr("The data source was not saved in %1, which was left as it was: %2").arg(file.path(), edit.error)};

    // The new file is read by unixODBC before it takes the old one's place, unless its name
    // would make unixODBC read it as odbcinst.ini instead.
    QString readBackFailure;
    const auto readsBack = [&](const QString &temporary) {
        // unixODBC opens a name as a file only when it begins with "/".
        const QString path = QFileInfo(temporary).absoluteFilePath();
        if (!path.contains(QLatin1String("odbcinst"), Qt::CaseInsensitive))
            readBackFailure = readBackProblem(QFile::encodeName(path), section, entries);
        return readBackFailure;
    };
    // The user's file is narrowed to its owner; the system's, which every user reads, keeps its
    // mode, since it holds no password (a blank one at most).
    const bool privateToOwner = scope == DataSourceScope::User && holdsSecret(properties);
    if (const QString error = file.replace(edit.text, privateToOwner, readsBack); !error.isEmpty())
        return {false, readBackFailure.isEmpty()
                           ? tr("The data source was not saved: %1").arg(error)
                           : tr("The data source was not saved in %1, which was left as it was: %2")
                                 .arg(file.path(), readBackFailure)};
    // Then once more in place, found as unixODBC finds the scope's file.
    QString problem;
    {
        const ConfigMode mode(scope);
        problem = readBackProblem(odbcIni, section, entries);
    }
    if (problem.isEmpty())
        return {true, {}};
    const QString restoreError = file.restore();
    return {false, restoreError.isEmpty()
                       ? tr("The data source was written to %1, and the old file put back, because unixODBC does not "
                            "read it back as written: %2")
                             .arg(file.path(), problem)
                       : tr("The data source was written to %1, but unixODBC does not read it back as written: %2 "
                            "Putting the old file back failed too: %3")
                             .arg(file.path(), problem, restoreError)};
}

QString dataSourceReadBackProblem(const QString &file, const QString &name, const PropertyList &entries,
                                  DataSourceScope scope)
{
    QList<OdbcIniEntry> expected;
    for (const Property &p : entries)
        expected.append({p.keyword.toUtf8(), p.value.toUtf8()});
    const ConfigMode mode(scope);
    return readBackProblem(QFile::encodeName(file), name.toUtf8(), expected);
}

} // namespace datalinks
