#include "ImmediateMnemonics.h"

#include <QAbstractButton>
#include <QShortcutEvent>

bool ImmediateMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Shortcut || !watched->isWidgetType())
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    const auto *shortcut = static_cast<QShortcutEvent *>(event);
    // Only the button's own mnemonic; any other shortcut it may have grabbed stays Qt's.
    if (!button || shortcut->key() != button->shortcut() || shortcut->isAmbiguous() || !button->isEnabled())
        return false;
    // As Qt's own handling does, a checkable button (a radio button, a check box) takes the focus.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}
