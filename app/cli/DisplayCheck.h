#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Whether the window system that Qt will pick answers, found out before QApplication is made:
// Qt ends the process with abort() when its platform cannot connect, and the program would rather
// say why in one line and exit with the start-up failure's code.
namespace cli {

struct DisplayEnvironment
{
    QString platformOption; // Qt's -platform option, when given
    QString displayOption;  // Qt's -display option, when given
    std::function<QByteArray(const char *)> variable = [](const char *) { return QByteArray(); };
};

// Tries to reach the display of one platform: "xcb" with an X display name, "wayland" with the
// compositor socket's path.
using DisplayProbe = std::function<bool(const QString &platform, const QString &display)>;

// The platforms Qt tries, in order: -platform, else QT_QPA_PLATFORM (a ';' list), else Wayland
// first in a Wayland session and then X11. Options after ':' are dropped.
QStringList platformCandidates(const DisplayEnvironment &environment);

// The display Qt will connect to: the first candidate platform that answers, or that needs no
// display (offscreen, minimal, vnc, ...) or that Qt alone can judge (eglfs, linuxfb, ...).
struct ReachableDisplay
{
    QString platform; // "xcb", "wayland", or the platform named
    QString display;  // the X display name or the Wayland socket's path; empty for the others
};

// The display Qt will connect to, or nothing when no candidate answers.
std::optional<ReachableDisplay> reachableDisplay(const DisplayEnvironment &environment, const DisplayProbe &probe);

// Empty when reachableDisplay() finds one. Otherwise one line: which variable was looked at,
// what was wrong, and what gives the windows a display.
std::optional<QString> displayProblem(const DisplayEnvironment &environment, const DisplayProbe &probe);

// Whether the Wayland compositor at the socket offers an input seat (wl_seat); nothing when
// it cannot be asked.
using SeatProbe = std::function<std::optional<bool>(const QString &socket)>;

// The input method to have Qt use instead of the one it would pick, or nothing to leave Qt's
// choice. Qt 6.4 uses the compositor's text-input protocol whenever the compositor offers one
// and QT_IM_MODULE asks for no other input method, and then reads the text input through the
// first seat's input device, which a compositor without a seat (a headless or kiosk session)
// does not have: the program ends as soon as a focused line edit draws its cursor. So Qt's own
// compose input method is asked for there, which needs no protocol. With a seat Qt keeps its
// choice, since an input method is how many people type. (Without a seat nobody types anyway.)
std::optional<QByteArray> inputMethodWithoutSeat(const DisplayEnvironment &environment,
                                                 const ReachableDisplay &display, const SeatProbe &offersSeat);

// Connects to the X server through libxcb (loaded at run time, as Qt's own platform plugin
// loads it) or to the Wayland socket. An X connection that answered stays open until
// releaseDisplayProbe(), to be called once the application has made its own connection.
bool probeDisplay(const QString &platform, const QString &display);
void releaseDisplayProbe();

// Asks the compositor at the socket for its globals through libwayland-client (loaded at run
// time, as Qt's Wayland plugin loads it), one round trip.
std::optional<bool> waylandOffersSeat(const QString &socket);

} // namespace cli
