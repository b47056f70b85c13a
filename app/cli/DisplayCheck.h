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

// Empty when a candidate platform answers, or is one that needs no display (offscreen, minimal,
// vnc, ...) or that Qt alone can judge (eglfs, linuxfb, ...). Otherwise one line: which
// variable was looked at, what was wrong, and how to run without a display.
std::optional<QString> displayProblem(const DisplayEnvironment &environment, const DisplayProbe &probe);

// Connects to the X server through libxcb (loaded at run time, as Qt's own platform plugin
// loads it) or to the Wayland socket. An X connection that answered stays open until
// releaseDisplayProbe(), to be called once the application has made its own connection.
bool probeDisplay(const QString &platform, const QString &display);
void releaseDisplayProbe();

} // namespace cli
