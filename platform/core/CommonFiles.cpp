/*
 * Takes the first entry from the variable's raw bytes and decodes it as UTF-8 once it has passed
 * its checks.
 */
#include "CommonFiles.h"

#include <QDir>
#include <QtGlobal>

QString commonFilesDirectory()
{
    constexpr qsizetype bufferBytes = 261;
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        return QStringLiteral("/usr/local/share");
    const QByteArray first = dataDirs.left(dataDirs.indexOf(':') < 0 ? dataDirs.size() : dataDirs.indexOf(':'));
    // The size is in bytes, so 260 is the longest accepted. A leading ':' makes the first entry
    // empty, which fails the '/' test.
    if (!first.startsWith('/') || first.size() >= bufferBytes)
        return {};
    return QString::fromUtf8(first);
}
