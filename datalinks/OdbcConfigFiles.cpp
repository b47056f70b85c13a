/*
 * Builds the four configuration paths from environment variables and the password database, then
 * tries them in turn with stat until one exists and is not a regular file. blockingConfigFile
 * works the paths out again on each call, so a changed environment shows at once, and
 * unixOdbcNotAsked puts the path it returns into a message.
 */
#include "OdbcConfigFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace datalinks {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

// Set but empty counts as set, as it does for unixODBC (getenv gives an empty string).
QString environmentOr(const char *name, const QString &fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : fallback;
}

QString accountHome()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, so a size of 16384 bytes is used then.
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry = {};
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    // pw_dir points into buffer, so it must become a QString before the buffer goes.
    return QFile::decodeName(found->pw_dir);
}

} // namespace

OdbcConfigFiles odbcConfigFiles()
{
    const QString folder = environmentOr("ODBCSYSINI", QStringLiteral(QUORLIN_ODBC_SYSCONFDIR));
    OdbcConfigFiles files;
    files.systemDrivers = folder + u'/' + environmentOr("ODBCINSTINI", QStringLiteral("odbcinst.ini"));
    files.userDrivers = environmentOr("HOME", QStringLiteral("/home")) + QStringLiteral("/.odbcinst.ini");
    files.systemDataSources = folder + QStringLiteral("/odbc.ini");
    // When the account has no entry, accountHome() is empty and this path is /.odbc.ini.
    files.userDataSources = qEnvironmentVariableIsSet("ODBCINI") ? qEnvironmentVariable("ODBCINI")
                                                                  : accountHome() + QStringLiteral("/.odbc.ini");
    return files;
}

QString blockingConfigFile()
{
    const OdbcConfigFiles files = odbcConfigFiles();
    for (const QString &path : {files.systemDrivers, files.userDrivers, files.systemDataSources, files.userDataSources}) {
        struct stat info = {};
        // stat follows symbolic links, so a link to a FIFO is caught too; a path that stat fails
        // on is passed over.
        if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return path;
    }
    return {};
}

QString unixOdbcNotAsked(const QString &blockingFile)
{
    return tr("unixODBC's configuration file %1 is not a regular file (it may be a named pipe or a device), so "
              "unixODBC would wait on it for ever; it was not asked.")
        .arg(blockingFile);
}

} // namespace datalinks
