#include "DisplayCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace cli {

namespace {
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

QString variable(const DisplayEnvironment &environment, const char *name)
{
    return QString::fromLocal8Bit(environment.variable(name));
}

// Where the Wayland compositor listens: WAYLAND_DISPLAY (default wayland-0), under
// XDG_RUNTIME_DIR unless it is an absolute path.
QString waylandSocket(const DisplayEnvironment &environment)
{
    QString name = variable(environment, "WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    if (QDir::isAbsolutePath(name))
        return name;
    const QString runtime = variable(environment, "XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + u'/' + name;
}

QString headlessAdvice()
{
    return CommandLine::tr("To run without a display, set QT_QPA_PLATFORM=offscreen or start it under xvfb-run.");
}
} // namespace

QStringList platformCandidates(const DisplayEnvironment &environment)
{
    QString list = environment.platformOption;
    if (list.isEmpty())
        list = variable(environment, "QT_QPA_PLATFORM");
    if (list.isEmpty()) {
        const bool wayland = !environment.variable("WAYLAND_DISPLAY").isEmpty()
                             || environment.variable("XDG_SESSION_TYPE") == "wayland";
        list = wayland ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    QStringList candidates;
    for (const QString &entry : list.split(u';', Qt::SkipEmptyParts))
        candidates.append(entry.section(u':', 0, 0).trimmed());
    candidates.removeAll(QString());
    return candidates;
}

std::optional<QString> displayProblem(const DisplayEnvironment &environment, const DisplayProbe &probe)
{
    QStringList faults;
    for (const QString &platform : platformCandidates(environment)) {
        if (platform == u"xcb") {
            const bool fromOption = !environment.displayOption.isEmpty();
            const QString display = fromOption ? environment.displayOption : variable(environment, "DISPLAY");
            const QString source = fromOption ? QStringLiteral("-display") : QStringLiteral("DISPLAY");
            if (display.isEmpty())
                faults.append(CommandLine::tr("%1 is not set").arg(source));
            else if (probe(platform, display))
                return std::nullopt;
            else
                faults.append(CommandLine::tr("the X display \"%1\" named by %2 does not answer").arg(display, source));
        } else if (platform.startsWith(u"wayland")) {
            const QString socket = waylandSocket(environment);
            if (socket.isEmpty())
                faults.append(CommandLine::tr("XDG_RUNTIME_DIR is not set, so WAYLAND_DISPLAY names no socket"));
            else if (probe(QStringLiteral("wayland"), socket))
                return std::nullopt;
            else
                faults.append(CommandLine::tr("the Wayland display \"%1\" named by WAYLAND_DISPLAY does not answer")
                                  .arg(socket));
        } else {
            // offscreen, minimal and vnc need no display; eglfs, linuxfb and the like are Qt's to judge.
            return std::nullopt;
        }
    }
    if (faults.isEmpty())
        faults.append(CommandLine::tr("QT_QPA_PLATFORM names no platform"));
    return CommandLine::tr("No usable display: %1. %2").arg(faults.join(QStringLiteral("; ")), headlessAdvice());
}

namespace {
// The probe's X connection, held until the application has connected: an X server with no other
// client resets when its last client leaves (xvfb-run's server does), and a connection made
// during that reset fails, which Qt answers with abort(). Holding the probe closes that window.
struct HeldConnection
{
    void *library = nullptr;
    void *connection = nullptr;
    void (*disconnect)(void *) = nullptr;
};

HeldConnection &heldConnection()
{
    static HeldConnection held;
    return held;
}

bool probeX11(const QByteArray &display)
{
    releaseDisplayProbe();
    // libxcb is what Qt's xcb plugin connects through; without it that plugin cannot load either.
    void *library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect) {
        dlclose(library);
        return false;
    }
    // A server whose last client has just left is resetting and refuses connections for a few
    // milliseconds: a program started as another one ends would otherwise be told there is no
    // display. A few tries over a quarter of a second outlast the reset.
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (attempt > 0)
            usleep(50 * 1000);
        void *connection = connect(display.constData(), nullptr);
        if (connection && hasError(connection) == 0) {
            heldConnection() = {library, connection, disconnect};
            return true;
        }
        // xcb_disconnect also frees a connection that failed.
        disconnect(connection);
    }
    dlclose(library);
    return false;
}

bool probeUnixSocket(const QByteArray &path)
{
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answered;
}
} // namespace

void releaseDisplayProbe()
{
    HeldConnection &held = heldConnection();
    if (held.connection)
        held.disconnect(held.connection);
    if (held.library)
        dlclose(held.library);
    held = {};
}

bool probeDisplay(const QString &platform, const QString &display)
{
    if (platform == u"xcb")
        return probeX11(display.toLocal8Bit());
    if (platform == u"wayland")
        return probeUnixSocket(QFile::encodeName(display));
    return true;
}

} // namespace cli
