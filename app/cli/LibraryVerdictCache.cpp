#include "LibraryVerdictCache.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

using namespace datalinks;

namespace {

constexpr int formatVersion = 1;
// More than any machine has drivers; a file beyond it is not ours.
constexpr qint64 largestFile = 256 * 1024;
constexpr qsizetype mostEntries = 256;

// A library that loaded, and the file it loaded from as it was then; or a bare name that the
// loader found nowhere (no path), with the places it searched as they were then.
struct Entry
{
    QString path;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 device = 0;
    qint64 inode = 0;
    // Loaded: LD_LIBRARY_PATH when it was found, which the loader searches first for a bare
    // name. Not found: searchedPlaces() then.
    QString searchPath;
    // Not found: the loader's message.
    QString message;

    bool operator==(const Entry &) const = default;
};

QString searchPath() { return qEnvironmentVariable("LD_LIBRARY_PATH"); }

QString fileState(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return path + QStringLiteral(" -");
    return QStringLiteral("%1 %2 %3 %4 %5.%6")
        .arg(path)
        .arg(info.st_dev)
        .arg(info.st_ino)
        .arg(info.st_size)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}

// Everything the loader looks at for a bare name, as it is now: the library search path and
// its folders, the cache ldconfig writes, the system's library folders, and unixODBC's driver
// folder, where the check looks last. A library installed anywhere the loader would find it
// adds a name to one of these folders or rewrites the cache, and so changes this.
QString searchedPlaces()
{
    const QString driverFolder = QStringLiteral(QUORLIN_ODBC_DRIVER_DIR);
    const QString systemFolder = QFileInfo(driverFolder).path(); // /usr/lib/<triplet>
    QStringList places = searchPath().split(u':', Qt::SkipEmptyParts);
    places << QStringLiteral("/etc/ld.so.cache") << systemFolder
           << QStringLiteral("/lib/") + QFileInfo(systemFolder).fileName() << QStringLiteral("/lib")
           << QStringLiteral("/usr/lib") << QStringLiteral("/lib64") << QStringLiteral("/usr/lib64") << driverFolder;
    QStringList states{searchPath()};
    for (const QString &place : std::as_const(places))
        states.append(fileState(place));
    return states.join(u'\n');
}

// The loader's words for a bare name found nowhere (the check runs in the C locale).
bool foundNowhere(const QString &library, const LibraryVerdict &verdict)
{
    return verdict.outcome == LibraryVerdict::Outcome::Refused && !library.contains(u'/')
           && verdict.detail == library + QLatin1String(": cannot open shared object file: No such file or directory");
}

// The file at path as it is now; nothing when it is not a regular file.
std::optional<Entry> entryFor(const QString &path)
{
    struct stat info;
    if (!QFileInfo(path).isAbsolute() || ::stat(QFile::encodeName(path).constData(), &info) != 0
        || !S_ISREG(info.st_mode))
        return std::nullopt;
    return Entry{path,
                 qint64(info.st_size),
                 qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                 qint64(info.st_dev),
                 qint64(info.st_ino),
                 searchPath()};
}

// The whole file when it is a regular one of a sensible size; it is never waited on.
QByteArray readSmallFile(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largestFile) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got <= 0)
                break;
            done += got;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return bytes;
}

qint64 number(const QJsonValue &value, bool *ok)
{
    bool converted = false;
    const qint64 result = value.toString().toLongLong(&converted);
    *ok = *ok && value.isString() && converted;
    return result;
}

QHash<QString, Entry> readEntries(const QString &file)
{
    QHash<QString, Entry> entries;
    const QJsonDocument document = QJsonDocument::fromJson(readSmallFile(file));
    if (document.object().value(QLatin1String("version")) != formatVersion)
        return entries;
    for (const QJsonValue &item : document.object().value(QLatin1String("libraries")).toArray()) {
        const QJsonObject object = item.toObject();
        const QJsonValue name = object.value(QLatin1String("name"));
        const QJsonValue path = object.value(QLatin1String("path"));
        const QJsonValue search = object.value(QLatin1String("searchPath"));
        const QJsonValue message = object.value(QLatin1String("message"));
        bool ok = name.isString() && path.isString() && search.isString() && (message.isUndefined() || message.isString());
        Entry entry{path.toString(),
                    number(object.value(QLatin1String("size")), &ok),
                    number(object.value(QLatin1String("modified")), &ok),
                    number(object.value(QLatin1String("device")), &ok),
                    number(object.value(QLatin1String("inode")), &ok),
                    search.toString(),
                    message.toString()};
        if (ok && entries.size() < mostEntries)
            entries.insert(name.toString(), entry);
    }
    return entries;
}

// Replaces the file whole, private to the user; a cache that cannot be written is only a cache.
void writeEntries(const QString &file, const QHash<QString, Entry> &entries)
{
    const QString folder = QFileInfo(file).path();
    QDir().mkpath(QFileInfo(folder).path());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    QJsonArray libraries;
    for (auto it = entries.cbegin(); it != entries.cend() && libraries.size() < mostEntries; ++it) {
        libraries.append(QJsonObject{{QLatin1String("name"), it.key()},
                                     {QLatin1String("path"), it->path},
                                     {QLatin1String("size"), QString::number(it->size)},
                                     {QLatin1String("modified"), QString::number(it->modified)},
                                     {QLatin1String("device"), QString::number(it->device)},
                                     {QLatin1String("inode"), QString::number(it->inode)},
                                     {QLatin1String("searchPath"), it->searchPath},
                                     {QLatin1String("message"), it->message}});
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || ::fchmod(out.handle(), 0600) != 0) {
        out.cancelWriting();
        return;
    }
    out.write(QJsonDocument(QJsonObject{{QLatin1String("version"), formatVersion},
                                        {QLatin1String("libraries"), libraries}})
                  .toJson(QJsonDocument::Compact));
    out.commit();
}

} // namespace

LibraryVerdictCache::LibraryVerdictCache(QString file) : m_file(std::move(file)) {}

QString LibraryVerdictCache::defaultFile()
{
    const QString cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cacheHome.isEmpty() ? QString() : cacheHome + QStringLiteral("/quorlin/driver-libraries");
}

QHash<QString, LibraryVerdict> LibraryVerdictCache::check(const QStringList &libraries, int deadlineMilliseconds,
                                                          const LibraryChecker &check)
{
    QHash<QString, Entry> entries = readEntries(m_file);
    const QHash<QString, Entry> before = entries;
    QHash<QString, LibraryVerdict> verdicts;
    QStringList unknown;
    std::optional<QString> placesNow; // looked at once, and only when needed
    const auto places = [&placesNow] {
        if (!placesNow)
            placesNow = searchedPlaces();
        return *placesNow;
    };
    for (const QString &library : libraries) {
        const auto kept = entries.constFind(library);
        if (kept != entries.cend() && !kept->path.isEmpty() && entryFor(kept->path) == *kept)
            verdicts.insert(library, {LibraryVerdict::Outcome::Loaded, kept->path});
        else if (kept != entries.cend() && kept->path.isEmpty() && !library.contains(u'/')
                 && kept->searchPath == places())
            verdicts.insert(library, {LibraryVerdict::Outcome::Refused, kept->message});
        else if (!unknown.contains(library))
            unknown.append(library);
    }
    if (unknown.isEmpty())
        return verdicts;

    const QHash<QString, LibraryVerdict> found = check(unknown, deadlineMilliseconds);
    for (const QString &library : std::as_const(unknown)) {
        const auto verdict = found.constFind(library);
        if (verdict == found.cend()) {
            entries.remove(library);
            continue;
        }
        verdicts.insert(library, *verdict);
        std::optional<Entry> entry;
        if (verdict->outcome == LibraryVerdict::Outcome::Loaded)
            entry = entryFor(verdict->detail);
        else if (foundNowhere(library, *verdict))
            entry = Entry{{}, 0, 0, 0, 0, places(), verdict->detail};
        if (entry)
            entries.insert(library, *entry);
        else
            entries.remove(library);
    }
    if (!m_file.isEmpty() && entries != before)
        writeEntries(m_file, entries);
    return verdicts;
}

} // namespace cli
