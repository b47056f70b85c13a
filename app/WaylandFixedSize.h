#pragma once

#include <QObject>
#include <QSize>

class QWidget;
class QWindow;

// Carries the windows of fixed size (the main window, the editor, message boxes) through a
// maximise under Wayland.
//
// A Wayland compositor tells a maximised window its size, and the window must take exactly that
// size: weston ends the connection of a client whose maximised window keeps another, and the
// program with it. Qt 6.4 draws its own window frame under weston, and that frame offers its
// maximise box whatever the window's size hints say. So when a window of fixed size is asked to
// maximise, its upper bound is lifted before the compositor answers, the maximised size is taken
// (the window's contents keep their own size), and the window asks at once to be restored; once
// the compositor has restored it, the fixed size holds again. The maximise box thus leaves the
// window as it was, as it does under X11.
//
// Installed on the application under Wayland only; it looks at every window as it is created.
class WaylandFixedSize : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the application runs on Qt's Wayland platform, where this is needed.
    static bool needed();

    // Whether the widget's window has its fixed size lifted for a maximised state: it must then
    // keep whatever size the compositor gives it, and not ask for its own.
    static bool takesCompositorSize(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWindow *window);
};
