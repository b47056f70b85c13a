#include "ImmediateMnemonics.h"

#include <QAbstractButton>
#include <QShortcutEvent>

bool ImmediateMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Shortcut || !watched->isWidgetType())
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || static_cast<QShortcutEvent *>(event)->isAmbiguous() || !button->isEnabled())
        return false;
    // As Qt's own handling does, a checkable button (a radio button, a check box) takes the focus.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}
