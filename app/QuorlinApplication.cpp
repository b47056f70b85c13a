#include "QuorlinApplication.h"

#include "ApplicationHandler.h"
#include "Banner.h"

#include <QIcon>

QuorlinApplication::QuorlinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(QIcon(applicationIconPixmap()));
}

bool QuorlinApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}
