#include "WaylandFixedSize.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
const QString watchName = QStringLiteral("quorlin-maximise-watch");

// One window's passage through a maximise: the fixed size it had, while it is lifted.
class MaximiseWatch : public QObject
{
public:
    explicit MaximiseWatch(QWindow *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(watchName);
        // Emitted at once when anything asks the window to maximise (the frame's box calls
        // QWindow::setWindowStates), before the request reaches the compositor.
        connect(window, &QWindow::windowStateChanged, this, &MaximiseWatch::stateAsked);
        window->installEventFilter(this);
    }

    bool sizeLifted() const { return !m_fixedSize.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A spontaneous state change is the compositor's configuration, now applied.
        if (watched == m_window && event->type() == QEvent::WindowStateChange && event->spontaneous())
            stateApplied();
        return false;
    }

private:
    bool hasFixedSize() const { return m_window->minimumSize() == m_window->maximumSize(); }

    void stateAsked(Qt::WindowState state)
    {
        if (state != Qt::WindowMaximized || !m_fixedSize.isEmpty() || !hasFixedSize())
            return;
        // The compositor's maximised size must fit when its configuration is applied.
        m_fixedSize = m_window->maximumSize();
        m_window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    void stateApplied()
    {
        if (m_fixedSize.isEmpty())
            return;
        if (m_window->windowStates() & Qt::WindowMaximized) {
            // Queued: the maximised size is taken and drawn first (weston checks it on the
            // window's next commit), and Qt sends the compositor only what differs from the
            // state it has applied, which is the maximised one only from now on.
            QPointer<QWindow> window = m_window;
            QMetaObject::invokeMethod(
                this,
                [window] {
                    if (window && (window->windowStates() & Qt::WindowMaximized))
                        window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
                },
                Qt::QueuedConnection);
        } else {
            m_window->setMaximumSize(m_fixedSize);
            m_fixedSize = QSize();
        }
    }

    QWindow *m_window;
    QSize m_fixedSize; // empty unless lifted
};
} // namespace

bool WaylandFixedSize::needed()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool WaylandFixedSize::takesCompositorSize(const QWidget *widget)
{
    const QWindow *window = widget->window()->windowHandle();
    // Only a MaximiseWatch carries that name.
    const QObject *found = window ? window->findChild<QObject *>(watchName, Qt::FindDirectChildrenOnly) : nullptr;
    return found && static_cast<const MaximiseWatch *>(found)->sizeLifted();
}

bool WaylandFixedSize::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
        watch(static_cast<QWindow *>(watched));
    return false;
}

void WaylandFixedSize::watch(QWindow *window)
{
    if (window->isTopLevel() && !window->findChild<QObject *>(watchName, Qt::FindDirectChildrenOnly))
        new MaximiseWatch(window);
}
