/*
 * Finds the data-link files in a directory and adds their names to a list as the file system's
 * bytes. The whole scan runs under one update lock; entries are matched by suffix and directories
 * are left out. The pattern supplies only the directory, and its file part is not consulted.
 */
#include "DataLinkFiles.h"

#include "CommonFiles.h"
#include "PathRules.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include <memory>

namespace {
struct DirCloser
{
    void operator()(DIR *dir) const { closedir(dir); }
};

bool isDirectoryOrLinkToOne(int directoryFd, const dirent *entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    // Some file systems report DT_UNKNOWN, so those entries need a stat like links do; other types
    // are decided without one.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    // A link counts as what it points at; a dangling or looping link is no directory.
    struct stat target;
    return fstatat(directoryFd, entry->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
}

bool matchesUdlGlob(const char *name)
{
    // "*.udl" without FNM_PERIOD: any name, dot files included, that ends in ".udl".
    static constexpr char suffix[] = ".udl";
    const size_t length = strlen(name);
    // sizeof counts the terminating zero, so four bytes are compared: "a.udl" matches, "a.UDL"
    // does not.
    return length >= sizeof suffix - 1 && memcmp(name + length - (sizeof suffix - 1), suffix, sizeof suffix - 1) == 0;
}
} // namespace

void TStrings::AddFileName(std::string_view encodedName)
{
    Add(QFile::decodeName(QByteArray(encodedName.data(), qsizetype(encodedName.size()))));
}

QString GetDataLinkDirectory()
{
    const QString commonFiles = commonFilesDirectory();
    if (commonFiles.isEmpty())
        return {};
    return commonFiles + QStringLiteral("/System/OLE DB/Data Links");
}

void ListDataLinkFiles(TStrings &list)
{
    ListDataLinkFiles(list, GetDataLinkDirectory() + QStringLiteral("/*.udl"));
}

void ListDataLinkFiles(TStrings &list, const QString &pattern)
{
    const ListUpdateLock lock(list);
    list.Clear();
    const QByteArray directory = QFile::encodeName(directoryPart(pattern));
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.constData()));
    // A directory that cannot be opened leaves the list empty, since it was cleared above.
    if (!dir)
        return;
    // The descriptor belongs to the stream and closes with it.
    const int fd = dirfd(dir.get());
    while (const dirent *entry = readdir(dir.get())) {
        if (matchesUdlGlob(entry->d_name) && !isDirectoryOrLinkToOne(fd, entry))
            list.AddFileName(entry->d_name);
    }
}
