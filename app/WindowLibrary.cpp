/*
 * Finds the window library from the running executable's directory, opens it and looks up its
 * entry function; a failure at any step gives a null run and the system's error text.
 */
#include "WindowLibrary.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace WindowLibrary {

namespace {
// The library that belongs to the program at programPath.
QString pathFor(const QString &programPath)
{
    return programPath.left(programPath.lastIndexOf(u'/') + 1) + QStringLiteral(QUORLIN_GUI_LIBRARY);
}
} // namespace

Loaded load()
{
    // The program's own file, whatever name or link it was started by.
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program);
    // readlink cuts a long path without reporting an error, so a completely filled buffer counts
    // as too long.
    if (length == ssize_t(sizeof program))
        errno = ENAMETOOLONG;
    if (length <= 0 || length == ssize_t(sizeof program))
        return {nullptr, QStringLiteral("/proc/self/exe: ") + QString::fromLocal8Bit(std::strerror(errno))};
    // readlink adds no terminating null, hence the explicit length.
    const QByteArray path = QFile::encodeName(pathFor(QFile::decodeName(QByteArray(program, length))));
    void *library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {nullptr, QString::fromLocal8Bit(dlerror())};
    const auto run = reinterpret_cast<RunWindow>(dlsym(library, runWindowSymbol));
    if (!run) {
        // Read before dlclose, whose own failure could replace the message.
        const QString error = QString::fromLocal8Bit(dlerror());
        dlclose(library);
        return {nullptr, error};
    }
    return {run, {}};
}

} // namespace WindowLibrary
