#include "OdbcCatalogue.h"

#include "DriverKeywords.h"
#include "OdbcConfigFiles.h"
#include "OdbcConfigFile.h"
#include "OdbcIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <sql.h>
#include <sqlext.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace datalinks {

namespace {

QString tr(const char *text, const char *disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("datalinks", text, disambiguation, n);
}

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

QString notRegularLibrary(const QString &library)
{
    return tr("The driver library %1 is not a regular file (it may be a named pipe or a device), so it was not "
              "loaded.")
        .arg(library);
}

enum class FileState { Absent, Regular, Other };

// Looks without opening: opening a FIFO waits for a writer, and opening a device may act.
FileState fileState(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileState::Absent;
    return S_ISREG(info.st_mode) ? FileState::Regular : FileState::Other;
}

// What is known of a library without loading it: only a path can be looked at (a bare name is
// the loader's to find). Only a regular file goes to the loader.
enum class LibraryFile { ForTheLoader, Absent, NotRegular };

LibraryFile libraryFile(const QString &library)
{
    if (!library.contains(u'/'))
        return LibraryFile::ForTheLoader;
    switch (fileState(library)) {
    case FileState::Absent:
        return LibraryFile::Absent;
    case FileState::Other:
        return LibraryFile::NotRegular;
    case FileState::Regular:
        break;
    }
    return LibraryFile::ForTheLoader;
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

int wholeSeconds(int milliseconds) { return (milliseconds + 999) / 1000; }

void settleLibrary(DriverInfo *driver, const QHash<QString, LibraryVerdict> &verdicts, int deadlineMilliseconds)
{
    const QString library = driver->driverLibrary;
    const auto missing = [driver](const QString &reason) {
        driver->libraryMissing = true;
        driver->missingReason = reason;
    };
    switch (libraryFile(library)) {
    case LibraryFile::Absent:
        return missing(tr("The driver library is not installed."));
    case LibraryFile::NotRegular:
        return missing(notRegularLibrary(library));
    case LibraryFile::ForTheLoader:
        break;
    }
    const auto verdict = verdicts.constFind(library);
    if (library.isEmpty() || verdict == verdicts.cend() || verdict->outcome == LibraryVerdict::Outcome::NotTried) {
        // No helper to ask, or no time left to: look for the file the loader would take.
        const LibraryLookup lookup = findDriverLibrary(library);
        driver->driverLibrary = lookup.path;
        driver->libraryMissing = !lookup.found;
        driver->missingReason = lookup.reason;
        driver->libraryUnchecked = lookup.found && verdict != verdicts.cend();
        return;
    }
    switch (verdict->outcome) {
    case LibraryVerdict::Outcome::Loaded:
        driver->driverLibrary = verdict->detail;
        return;
    case LibraryVerdict::Outcome::Refused:
        return missing(loaderReason(library, verdict->detail));
    case LibraryVerdict::Outcome::Crashed:
        return missing(tr("Loading it stopped the check: it crashed (%1).").arg(verdict->detail));
    case LibraryVerdict::Outcome::TimedOut:
        return missing(tr("Loading it stopped the check: it did not finish within %n second(s).", nullptr,
                          wholeSeconds(deadlineMilliseconds)));
    case LibraryVerdict::Outcome::NotTried:
        break;
    }
}

// A setup library that does not load costs the driver nothing when connecting; say so beside
// the loader's message, so the note does not read as a reason to avoid the driver.
void settleSetup(DriverInfo *driver, const QHash<QString, LibraryVerdict> &verdicts)
{
    const QString library = driver->attributes.value(QStringLiteral("Setup"));
    if (library.isEmpty())
        return;
    QString message;
    switch (libraryFile(library)) {
    case LibraryFile::Absent:
        message = tr("it is not installed");
        break;
    case LibraryFile::NotRegular:
        message = tr("it is not a regular file");
        break;
    case LibraryFile::ForTheLoader: {
        const auto verdict = verdicts.constFind(library);
        const LibraryVerdict::Outcome outcome =
            verdict == verdicts.cend() ? LibraryVerdict::Outcome::NotTried : verdict->outcome;
        switch (outcome) {
        case LibraryVerdict::Outcome::Loaded:
            return;
        case LibraryVerdict::Outcome::Refused:
            message = verdict->detail;
            break;
        case LibraryVerdict::Outcome::Crashed:
            message = tr("it crashed (%1)").arg(verdict->detail);
            break;
        case LibraryVerdict::Outcome::TimedOut:
            message = tr("it did not finish loading in time");
            break;
        case LibraryVerdict::Outcome::NotTried:
            // Not asked: only a library that is not there at all is known not to load.
            if (findDriverLibrary(library).found)
                return;
            message = tr("it is not installed");
            break;
        }
        break;
    }
    }
    driver->setupReason =
        tr("Its setup library %1 cannot be loaded (%2); connecting does not need it.").arg(library, message);
}

// The keys this program reads, in the spelling it reads them; unixODBC matches keys in any case.
QString canonicalKey(QByteArrayView key)
{
    for (const char *known : {"Driver", "Driver64", "Setup", "Description"}) {
        if (sameOdbcIniName(key, known))
            return QString::fromLatin1(known);
    }
    return QString::fromUtf8(key);
}

// The first value of each key, as unixODBC's lookup finds it.
QMap<QString, QString> attributesOf(const OdbcIniSection &section)
{
    QMap<QString, QString> attributes;
    QSet<QByteArray> seen;
    for (const OdbcIniEntry &entry : section.entries) {
        const QByteArray folded = odbcIniNameKey(entry.key);
        if (entry.key.isEmpty() || seen.contains(folded))
            continue;
        seen.insert(folded);
        attributes.insert(canonicalKey(entry.key), QString::fromUtf8(entry.value));
    }
    return attributes;
}

QString refusal(const QString &path, const ConfigFileRead &read)
{
    switch (read.status) {
    case ConfigFileRead::Status::NotRegularFile:
        return tr("The driver list %1 is not a regular file (it may be a named pipe or a device), so it was not "
                  "read.")
            .arg(path);
    case ConfigFileRead::Status::TooLarge:
        return tr("The driver list %1 is larger than %2 bytes, far more than any driver list, so it was not read.")
            .arg(path, QLocale().toString(maxConfigFileSize));
    case ConfigFileRead::Status::Unreadable:
        return tr("The driver list %1 cannot be read: %2").arg(path, read.error);
    case ConfigFileRead::Status::Read:
    case ConfigFileRead::Status::Absent:
        break;
    }
    return {};
}

QString ignored(const QString &path, int line)
{
    return tr("unixODBC ignores the whole driver list %1: line %2, before the first section, is not blank, a "
              "comment or a section header at the start of the line.")
        .arg(path)
        .arg(line);
}

// The sections of a driver list, or why there are none to take.
std::optional<QList<OdbcIniSection>> driverSections(const QString &path, QStringList *problems)
{
    const ConfigFileRead read = readConfigFile(path);
    if (read.status == ConfigFileRead::Status::Absent)
        return QList<OdbcIniSection>();
    if (read.status != ConfigFileRead::Status::Read) {
        problems->append(refusal(path, read));
        return std::nullopt;
    }
    OdbcIniContents ini = readOdbcIni(read.bytes);
    if (!ini.readable) {
        problems->append(ignored(path, ini.badLine));
        return std::nullopt;
    }
    return std::move(ini.sections);
}

// Without its driver list unixODBC creates an empty one and goes on, or gives up where it cannot.
bool couldBeCreated(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    return ::access(folder.constData(), W_OK | X_OK) == 0;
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
        if (!info.exists())
            return {library, false, tr("The driver library is not installed.")};
        return {library, false, info.isFile() ? tr("The driver library cannot be read.") : notRegularLibrary(library)};
    }
    for (const QString &dir : librarySearchPath()) {
        const QFileInfo info(QDir(dir), library);
        if (isUsableLibrary(info))
            return {info.absoluteFilePath(), true, {}};
    }
    return {library, false, tr("The driver library is not installed.")};
}

DriverList readDriverList()
{
    const OdbcConfigFiles files = odbcConfigFiles();
    DriverList list;
    list.file = files.systemDrivers;
    if (fileState(files.systemDrivers) == FileState::Absent && !couldBeCreated(files.systemDrivers))
        return list;
    std::optional<QList<OdbcIniSection>> sections = driverSections(files.systemDrivers, &list.problems);
    if (!sections)
        return list; // unixODBC then reads no driver at all, the user's included
    // Where each name (in any case) is first: a name given twice reaches that section, wherever
    // it is asked for.
    QHash<QByteArray, qsizetype> firstOf;
    for (qsizetype i = 0; i < sections->size(); ++i) {
        const QByteArray folded = odbcIniNameKey(sections->at(i).name);
        if (!firstOf.contains(folded))
            firstOf.insert(folded, i);
    }
    // The user's own list adds the drivers the system list lacks; it changes none of those.
    if (const std::optional<QList<OdbcIniSection>> own = driverSections(files.userDrivers, &list.problems)) {
        for (const OdbcIniSection &section : *own) {
            if (firstOf.contains(odbcIniNameKey(section.name)))
                continue;
            firstOf.insert(odbcIniNameKey(section.name), sections->size());
            sections->append(section);
        }
    }
    for (const OdbcIniSection &section : std::as_const(*sections)) {
        // [ODBC] holds the driver manager's own settings; a nameless section cannot be named.
        if (section.name.isEmpty() || sameOdbcIniName(section.name, "ODBC"))
            continue;
        const OdbcIniSection &first = sections->at(firstOf.value(odbcIniNameKey(section.name)));
        DriverInfo driver;
        driver.name = QString::fromUtf8(section.name);
        driver.attributes = attributesOf(first);
        driver.driverLibrary = driver.attributes.value(QStringLiteral("Driver64"));
        if (driver.driverLibrary.isEmpty())
            driver.driverLibrary = driver.attributes.value(QStringLiteral("Driver"));
        driver.family = familyOf(driver);
        list.drivers.append(driver);
    }
    return list;
}

void checkDriverLibraries(QList<DriverInfo> *drivers, int deadlineMilliseconds, const LibraryChecker &checker)
{
    // Whether a library can be used is the loader's call, as it is when the driver manager
    // loads it: the file may be for another machine, or lack a library it needs. The setup
    // libraries are asked about in the same way.
    QStringList libraries;
    for (const DriverInfo &driver : std::as_const(*drivers)) {
        for (const QString &library : {driver.driverLibrary, driver.attributes.value(QStringLiteral("Setup"))}) {
            if (!library.isEmpty() && libraryFile(library) == LibraryFile::ForTheLoader)
                libraries.append(library);
        }
    }
    // Drivers read unixODBC's files as they load (psqlODBC does): with one of them a FIFO, every
    // load would wait on it to the deadline, so the libraries are only looked for.
    const QHash<QString, LibraryVerdict> verdicts =
        !blockingConfigFile().isEmpty() ? QHash<QString, LibraryVerdict>()
        : checker                       ? checker(libraries, deadlineMilliseconds)
                                        : checkLibraries(libraries, deadlineMilliseconds);
    for (DriverInfo &driver : *drivers) {
        settleLibrary(&driver, verdicts, deadlineMilliseconds);
        settleSetup(&driver, verdicts);
        driver.family = familyOf(driver);
    }
}

QList<DriverInfo> installedDrivers()
{
    QList<DriverInfo> drivers = readDriverList().drivers;
    checkDriverLibraries(&drivers);
    return drivers;
}

QList<DataSourceInfo> dataSources()
{
    QList<DataSourceInfo> sources;
    if (!blockingConfigFile().isEmpty())
        return sources;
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

namespace {

// The driver the properties name (DRIVER, or the driver of the DSN), as written.
QString namedDriver(const PropertyList &properties)
{
    if (const auto driver = properties.find(u"DRIVER"))
        return *driver;
    if (const auto dsn = properties.find(u"DSN")) {
        for (const DataSourceInfo &source : dataSources()) {
            if (source.name.compare(*dsn, Qt::CaseInsensitive) == 0)
                return source.driver;
        }
    }
    return {};
}

const DriverInfo *driverNamed(const QList<DriverInfo> &drivers, const QString &name)
{
    const auto found = std::find_if(drivers.cbegin(), drivers.cend(), [&](const DriverInfo &driver) {
        return driver.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == drivers.cend() ? nullptr : &*found;
}

} // namespace

DriverFamily familyForProperties(const PropertyList &properties)
{
    return familyAmongDrivers(properties, readDriverList().drivers);
}

DriverFamily familyAmongDrivers(const PropertyList &properties, const QList<DriverInfo> &drivers)
{
    const QString driverName = namedDriver(properties);
    if (driverName.isEmpty())
        return DriverFamily::Generic;
    // DRIVER may also name the library itself.
    if (driverName.contains(u'/'))
        return familyOf(QString(), driverName);
    if (const DriverInfo *driver = driverNamed(drivers, driverName))
        return driver->family;
    return familyOf(driverName, QString());
}

QString blockingDriverFile(const PropertyList &properties, const QList<DriverInfo> &drivers)
{
    if (const QString file = blockingConfigFile(); !file.isEmpty())
        return unixOdbcNotAsked(file);
    const QString driverName = namedDriver(properties);
    const DriverInfo *driver = driverName.contains(u'/') ? nullptr : driverNamed(drivers, driverName);
    const QString library = driver ? driver->driverLibrary : driverName;
    if (libraryFile(library) == LibraryFile::NotRegular)
        return notRegularLibrary(library);
    return {};
}

} // namespace datalinks
