#pragma once

#include <QApplication>

// The application object. Beyond Qt's own, it is the last line of the exception rule: whatever an
// event handler lets escape reaches the application's handler (a message box), and the program
// goes on. Handlers are entered through guarded(); notify() catches what gets past that.
class QuorlinApplication : public QApplication
{
    Q_OBJECT

public:
    // Takes only Qt's standard arguments; the program has none of its own.
    QuorlinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
