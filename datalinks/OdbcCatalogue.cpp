#include "OdbcCatalogue.h"

#include "ConnectionTest.h"
#include "DriverKeywords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <vector>

namespace datalinks {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

struct EnvironmentDeleter
{
    void operator()(void *env) const { SQLFreeHandle(SQL_HANDLE_ENV, env); }
};
using Environment = std::unique_ptr<void, EnvironmentDeleter>;

Environment openEnvironment()
{
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return Environment();
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return Environment(env);
}

QString fromOdbc(const SQLCHAR *text, SQLSMALLINT length)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), length);
}

// SQLDrivers gives the attributes as "key=value" entries, each ended by a NUL.
QMap<QString, QString> parseAttributes(const SQLCHAR *buffer, SQLSMALLINT length)
{
    QMap<QString, QString> attributes;
    const auto *p = reinterpret_cast<const char *>(buffer);
    const char *end = p + length;
    while (p < end && *p) {
        const QString entry = QString::fromUtf8(p);
        p += std::strlen(p) + 1;
        const qsizetype eq = entry.indexOf(u'=');
        if (eq > 0)
            attributes.insert(entry.first(eq).trimmed(), entry.sliced(eq + 1).trimmed());
    }
    return attributes;
}

// The folders in /etc/ld.so.conf and the files it includes, in order.
void readLoaderConfig(const QString &path, QStringList *dirs, int depth)
{
    if (depth > 8)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        line = line.left(line.indexOf(u'#')).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("include"))) {
            const QString pattern = line.sliced(7).trimmed();
            const QFileInfo info(QDir(QFileInfo(path).absolutePath()), pattern);
            const QDir dir(info.absolutePath());
            const QStringList files = dir.entryList({info.fileName()}, QDir::Files, QDir::Name);
            for (const QString &f : files)
                readLoaderConfig(dir.filePath(f), dirs, depth + 1);
        } else {
            dirs->append(line);
        }
    }
}

QStringList librarySearchPath()
{
    QStringList dirs;
    // unixODBC looks in its own driver folder first, which is how Debian's bare names resolve.
    dirs.append(QStringLiteral(QUORLIN_ODBC_DRIVER_DIR));
    const QString ldPath = qEnvironmentVariable("LD_LIBRARY_PATH");
    for (const QString &d : ldPath.split(u':', Qt::SkipEmptyParts))
        dirs.append(d);
    readLoaderConfig(QStringLiteral("/etc/ld.so.conf"), &dirs, 0);
    dirs << QStringLiteral("/lib") << QStringLiteral("/usr/lib") << QStringLiteral("/lib64")
         << QStringLiteral("/usr/lib64");
    return dirs;
}

bool isUsableLibrary(const QFileInfo &info) { return info.isFile() && info.isReadable(); }

// How long the loader may take over all the libraries of the catalogue.
constexpr int loaderCheckMilliseconds = 5000;

// The loader's verdict on each library, by name as written: '+' and the path it loaded, or '-'
// and its message. A library whose loading ends the helper is said to crash it, and the rest are
// asked again. Empty when the helper cannot run; the caller then looks for the files itself.
QHash<QString, QString> askLoader(QStringList libraries)
{
    QHash<QString, QString> verdicts;
    while (!libraries.isEmpty()) {
        const QByteArray input = libraries.join(u'\n').toUtf8() + '\n';
        const std::optional<QByteArray> answer =
            runHelper(ConnectionTest::defaultHelperProgram(), {QStringLiteral("--check-libraries")}, input,
                      loaderCheckMilliseconds);
        if (!answer)
            return {};
        QList<QByteArray> lines = answer->split('\n');
        lines.removeLast(); // after the last line break: an unfinished line, or nothing
        for (const QByteArray &line : std::as_const(lines)) {
            if (libraries.isEmpty() || line.isEmpty())
                break;
            verdicts.insert(libraries.takeFirst(), QString::fromUtf8(line));
        }
        if (!libraries.isEmpty())
            verdicts.insert(libraries.takeFirst(), u'-' + tr("Loading it stopped the check (it crashed or hung)."));
    }
    return verdicts;
}

// The loader's message for a file that exists is "No such file or directory" when it is built
// for another machine; say what it means.
QString loaderReason(const QString &library, const QString &message)
{
    QString reason = tr("The driver library cannot be loaded: %1").arg(message);
    if (library.contains(u'/') && QFileInfo(library).isFile()
        && message.endsWith(QLatin1String("No such file or directory")))
        reason += u' ' + tr("(The file is there, so it is probably built for another kind of machine.)");
    return reason;
}

void settleLibrary(DriverInfo *driver, const QHash<QString, QString> &verdicts)
{
    const QString library = driver->attributes.value(QStringLiteral("Driver"));
    const auto verdict = verdicts.constFind(library);
    if (library.isEmpty() || verdict == verdicts.cend()) {
        const LibraryLookup lookup = findDriverLibrary(library);
        driver->driverLibrary = lookup.path;
        driver->libraryMissing = !lookup.found;
        driver->missingReason = lookup.reason;
        return;
    }
    const bool loaded = verdict->startsWith(u'+');
    driver->driverLibrary = loaded ? verdict->sliced(1) : library;
    driver->libraryMissing = !loaded;
    driver->missingReason = loaded ? QString() : loaderReason(library, verdict->sliced(1));
}

// A setup library that does not load costs the driver nothing when connecting; say so beside
// the loader's message, so the note does not read as a reason to avoid the driver.
void settleSetup(DriverInfo *driver, const QHash<QString, QString> &verdicts)
{
    const QString library = driver->attributes.value(QStringLiteral("Setup"));
    if (library.isEmpty())
        return;
    const auto verdict = verdicts.constFind(library);
    QString message;
    if (verdict == verdicts.cend()) {
        // No helper to ask: only a library that is not there at all is known not to load.
        if (findDriverLibrary(library).found)
            return;
        message = tr("it is not installed");
    } else if (verdict->startsWith(u'+')) {
        return;
    } else {
        message = verdict->sliced(1);
    }
    driver->setupReason =
        tr("Its setup library %1 cannot be loaded (%2); connecting does not need it.").arg(library, message);
}

} // namespace

LibraryLookup findDriverLibrary(const QString &library)
{
    if (library.isEmpty())
        return {library, false, tr("No driver library is named.")};
    if (library.contains(u'/')) {
        const QFileInfo info(library);
        if (isUsableLibrary(info))
            return {info.absoluteFilePath(), true, {}};
        return {library, false,
                info.exists() ? tr("The driver library cannot be read.") : tr("The driver library is not installed.")};
    }
    for (const QString &dir : librarySearchPath()) {
        const QFileInfo info(QDir(dir), library);
        if (isUsableLibrary(info))
            return {info.absoluteFilePath(), true, {}};
    }
    return {library, false, tr("The driver library is not installed.")};
}

QList<DriverInfo> installedDrivers()
{
    QList<DriverInfo> drivers;
    const Environment env = openEnvironment();
    if (!env)
        return drivers;
    std::vector<SQLCHAR> name(1024);
    std::vector<SQLCHAR> attributes(32000); // the length is an SQLSMALLINT
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT attributesLength = 0;
        const SQLRETURN rc = SQLDrivers(env.get(), direction, name.data(), SQLSMALLINT(name.size()), &nameLength,
                                        attributes.data(), SQLSMALLINT(attributes.size()), &attributesLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        direction = SQL_FETCH_NEXT;
        DriverInfo driver;
        driver.name = fromOdbc(name.data(), std::min<SQLSMALLINT>(nameLength, SQLSMALLINT(name.size() - 1)));
        driver.attributes =
            parseAttributes(attributes.data(), std::min<SQLSMALLINT>(attributesLength, SQLSMALLINT(attributes.size())));
        drivers.append(driver);
    }
    // Whether a library can be used is the loader's call, as it is when the driver manager
    // loads it: the file may be for another machine, or lack a library it needs.
    // The setup libraries go to the same helper, each loaded in its process as the drivers are.
    QStringList libraries;
    for (const DriverInfo &driver : std::as_const(drivers)) {
        for (const QString key : {QStringLiteral("Driver"), QStringLiteral("Setup")}) {
            const QString library = driver.attributes.value(key);
            if (!library.isEmpty() && !library.contains(u'\n') && !libraries.contains(library))
                libraries.append(library);
        }
    }
    const QHash<QString, QString> verdicts = askLoader(libraries);
    for (DriverInfo &driver : drivers) {
        settleLibrary(&driver, verdicts);
        settleSetup(&driver, verdicts);
        driver.family = familyOf(driver);
    }
    return drivers;
}

QList<DataSourceInfo> dataSources()
{
    QList<DataSourceInfo> sources;
    const Environment env = openEnvironment();
    if (!env)
        return sources;
    for (const bool system : {false, true}) {
        SQLUSMALLINT direction = system ? SQL_FETCH_FIRST_SYSTEM : SQL_FETCH_FIRST_USER;
        SQLCHAR name[SQL_MAX_DSN_LENGTH * 4 + 1];
        SQLCHAR driver[1024];
        for (;;) {
            SQLSMALLINT nameLength = 0;
            SQLSMALLINT driverLength = 0;
            const SQLRETURN rc = SQLDataSources(env.get(), direction, name, sizeof name, &nameLength, driver,
                                                sizeof driver, &driverLength);
            if (!SQL_SUCCEEDED(rc))
                break;
            direction = SQL_FETCH_NEXT;
            sources.append({fromOdbc(name, std::min<SQLSMALLINT>(nameLength, sizeof name - 1)),
                            fromOdbc(driver, std::min<SQLSMALLINT>(driverLength, sizeof driver - 1)), system});
        }
    }
    return sources;
}

DriverFamily familyForProperties(const PropertyList &properties)
{
    QString driverName;
    if (const auto driver = properties.find(u"DRIVER")) {
        driverName = *driver;
    } else if (const auto dsn = properties.find(u"DSN")) {
        for (const DataSourceInfo &source : dataSources()) {
            if (source.name.compare(*dsn, Qt::CaseInsensitive) == 0) {
                driverName = source.driver;
                break;
            }
        }
    }
    if (driverName.isEmpty())
        return DriverFamily::Generic;
    // DRIVER may also name the library itself.
    if (driverName.contains(u'/'))
        return familyOf(QString(), driverName);
    for (const DriverInfo &driver : installedDrivers()) {
        if (driver.name.compare(driverName, Qt::CaseInsensitive) == 0)
            return driver.family;
    }
    return familyOf(driverName, QString());
}

} // namespace datalinks
