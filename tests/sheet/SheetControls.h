#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QWidget>
#include <QtGlobal>

// A control of a window found by its object name, as the user's tools (and the .ui files) name
// it. A name that is not there stops the test at once, naming it.
template <typename T = QWidget>
T *control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("No control %s of the expected type in %s", name, window.metaObject()->className());
    return found;
}
