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

// Only window modes look for a display, and their windows wait for an answer: what helps is a
// display someone can see, or a private one that tools can drive. (Qt's offscreen platform would
// start, but its windows can be neither seen nor answered, so the program would wait for ever.)
QString displayAdvice()
{
    return CommandLine::tr("The windows need a display: start Quorlin in a desktop session, or under xvfb-run "
                           "to drive them with tools such as xdotool.");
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

namespace {
struct Search
{
    std::optional<ReachableDisplay> found;
    QStringList faults;
};

Search searchDisplay(const DisplayEnvironment &environment, const DisplayProbe &probe)
{
    Search search;
    for (const QString &platform : platformCandidates(environment)) {
        if (platform == u"xcb") {
            const bool fromOption = !environment.displayOption.isEmpty();
            const QString display = fromOption ? environment.displayOption : variable(environment, "DISPLAY");
            const QString source = fromOption ? QStringLiteral("-display") : QStringLiteral("DISPLAY");
            if (display.isEmpty())
                search.faults.append(CommandLine::tr("%1 is not set").arg(source));
            else if (probe(platform, display))
                search.found = ReachableDisplay{platform, display};
            else
                search.faults.append(
                    CommandLine::tr("the X display \"%1\" named by %2 does not answer").arg(display, source));
        } else if (platform.startsWith(u"wayland")) {
            const QString socket = waylandSocket(environment);
            if (socket.isEmpty())
                search.faults.append(CommandLine::tr("XDG_RUNTIME_DIR is not set, so WAYLAND_DISPLAY names no socket"));
            else if (probe(QStringLiteral("wayland"), socket))
                search.found = ReachableDisplay{QStringLiteral("wayland"), socket};
            else
                search.faults.append(CommandLine::tr("the Wayland display \"%1\" named by WAYLAND_DISPLAY does not answer")
                                         .arg(socket));
        } else {
            // offscreen, minimal and vnc need no display; eglfs, linuxfb and the like are Qt's to judge.
            search.found = ReachableDisplay{platform, QString()};
        }
        if (search.found)
            break;
    }
    return search;
}
} // namespace

std::optional<ReachableDisplay> reachableDisplay(const DisplayEnvironment &environment, const DisplayProbe &probe)
{
    return searchDisplay(environment, probe).found;
}

std::optional<QString> displayProblem(const DisplayEnvironment &environment, const DisplayProbe &probe)
{
    Search search = searchDisplay(environment, probe);
    if (search.found)
        return std::nullopt;
    if (search.faults.isEmpty())
        search.faults.append(CommandLine::tr("QT_QPA_PLATFORM names no platform"));
    return CommandLine::tr("No usable display: %1. %2").arg(search.faults.join(QStringLiteral("; ")), displayAdvice());
}

std::optional<QByteArray> inputMethodWithoutSeat(const DisplayEnvironment &environment,
                                                 const ReachableDisplay &display, const SeatProbe &offersSeat)
{
    if (display.platform != u"wayland")
        return std::nullopt;
    // Any input method other than Qt's Wayland one keeps Qt away from the text-input protocol.
    const QByteArray requested = environment.variable("QT_IM_MODULE");
    if (!requested.isEmpty() && requested != "wayland")
        return std::nullopt;
    if (offersSeat(display.display) != false)
        return std::nullopt;
    return QByteArray("compose");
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

// A connected socket to the path, or -1.
int connectUnixSocket(const QByteArray &path)
{
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool probeUnixSocket(const QByteArray &path)
{
    const int fd = connectUnixSocket(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The few entry points of libwayland-client that listing the globals takes, declared here
// as the library exports them, so that building needs no Wayland headers.
struct RegistryListener
{
    void (*global)(void *data, void *registry, uint32_t name, const char *interface, uint32_t version);
    void (*globalRemove)(void *data, void *registry, uint32_t name);
};

struct WaylandClient
{
    void *(*connectToFd)(int) = nullptr;
    void (*disconnect)(void *) = nullptr;
    int (*roundtrip)(void *) = nullptr;
    void *(*marshalConstructor)(void *, uint32_t, const void *, ...) = nullptr;
    int (*addListener)(void *, void (**)(void), void *) = nullptr;
    void (*destroy)(void *) = nullptr;
    const void *registryInterface = nullptr;

    bool complete() const
    {
        return connectToFd && disconnect && roundtrip && marshalConstructor && addListener && destroy
               && registryInterface;
    }
};

template <typename Function>
void bind(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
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

std::optional<bool> waylandOffersSeat(const QString &socket)
{
    void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    WaylandClient client;
    bind(library, "wl_display_connect_to_fd", client.connectToFd);
    bind(library, "wl_display_disconnect", client.disconnect);
    bind(library, "wl_display_roundtrip", client.roundtrip);
    bind(library, "wl_proxy_marshal_constructor", client.marshalConstructor);
    bind(library, "wl_proxy_add_listener", client.addListener);
    bind(library, "wl_proxy_destroy", client.destroy);
    client.registryInterface = dlsym(library, "wl_registry_interface");
    std::optional<bool> seat;
    // Connected here rather than by name, so that a WAYLAND_SOCKET handed to the program is left
    // for Qt: libwayland would take it instead of any name.
    const int fd = client.complete() ? connectUnixSocket(QFile::encodeName(socket)) : -1;
    // The display takes the socket, and closes it on failure as on disconnect.
    if (void *display = fd >= 0 ? client.connectToFd(fd) : nullptr) {
        bool found = false;
        static const RegistryListener listener{
            [](void *data, void *, uint32_t, const char *interface, uint32_t) {
                if (std::strcmp(interface, "wl_seat") == 0)
                    *static_cast<bool *>(data) = true;
            },
            [](void *, void *, uint32_t) {}};
        constexpr uint32_t getRegistry = 1; // wl_display.get_registry
        if (void *registry = client.marshalConstructor(display, getRegistry, client.registryInterface, nullptr)) {
            client.addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<RegistryListener *>(&listener)),
                               &found);
            if (client.roundtrip(display) >= 0)
                seat = found;
            client.destroy(registry);
        }
        client.disconnect(display);
    }
    dlclose(library);
    return seat;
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
