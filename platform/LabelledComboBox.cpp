#include "LabelledComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// A combo box's parts for assistive technology, as Qt presents them: its drop-down list, and
// for an editable one the line inside it (which reads the value and takes the typing); the
// actions open and close the list. The name differs, and the list can be given the focus.
class LabelledComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit LabelledComboBoxAccessible(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::text(kind); // the name: accessibleName, else the buddy's text
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!combo()->isEditable())
            return nullptr;
        const QRect line(combo()->lineEdit()->mapToGlobal(QPoint(0, 0)), combo()->lineEdit()->size());
        return line.contains(x, y) ? child(1) : nullptr;
    }

    // The list keeps the keyboard focus for its line, which is where the typing goes.
    QAccessibleInterface *focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.editable = combo()->isEditable();
        return state;
    }

    // Taking the focus (what AT-SPI's GrabFocus asks for), and opening or closing the list.
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() + QStringList{showMenuAction(), pressAction()};
    }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *labelledComboBoxAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("LabelledComboBox"))
        return new LabelledComboBoxAccessible(static_cast<LabelledComboBox *>(object));
    return nullptr;
}

} // namespace

LabelledComboBox::LabelledComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Asked for each class from the most derived up, so the lists derived from this one get it too.
    static const bool installed = [] {
        QAccessible::installFactory(labelledComboBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
