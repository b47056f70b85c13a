/*
 * Sets up the application-wide event filters and turns an exception that escapes event delivery
 * into a handled error.
 */
#include "QuorlinApplication.h"

#include "ApplicationHandler.h"
#include "ImmediateMnemonics.h"
#include "WaylandFixedSize.h"

QuorlinApplication::QuorlinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Ties the windows to the installed desktop entry (and its icon) under Wayland.
    setDesktopFileName(QStringLiteral("org.quorlin.Quorlin"));
    // A filter on the application object sees events before their receivers do; the parent deletes
    // it.
    installEventFilter(new ImmediateMnemonics(this));
    if (WaylandFixedSize::needed())
        installEventFilter(new WaylandFixedSize(this));
}

bool QuorlinApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        // The event that threw is reported as not handled.
        return false;
    }
}
