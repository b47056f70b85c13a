/*
 * Both halves of a path are cut at the index found by one backward search, so directoryPart
 * followed by bareName gives the path back.
 */
#include "PathRules.h"

namespace {
qsizetype lastSeparator(const QString &path, QStringView separators)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (separators.contains(path.at(i)))
            return i;
    }
    // The callers add 1, so -1 becomes 0: the directory part is empty and the bare name is the
    // whole path.
    return -1;
}
} // namespace

QString directoryPart(const QString &path, QStringView separators)
{
    return path.left(lastSeparator(path, separators) + 1);
}

QString bareName(const QString &path, QStringView separators)
{
    return path.mid(lastSeparator(path, separators) + 1);
}
