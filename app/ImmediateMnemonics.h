#pragma once

#include <QObject>

// Makes a button's mnemonic act when it is pressed. Qt animates the click instead: the button
// is drawn down and clicked 100 ms later, and a radio button takes the focus at once, so whatever
// is typed in those 100 ms lands on the button and is lost (Alt+L then "pubs" gave "ubs"). Typing
// straight on after a mnemonic is how people use one, so the click happens before the next key.
// An ambiguous mnemonic keeps Qt's behaviour: it moves the focus among its buttons, clicking none.
class ImmediateMnemonics : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
