/*
 * Feeds an editable combo box from a sorted name model and completes typed text from it. A
 * printable key sets m_completeAfterEdit and the line edit's textEdited signal consumes it, so
 * completion runs once the typed character is in the text. Changes to the list collect in
 * m_pending; the end of the outermost update hands them to setItems, which sorts them into the
 * model and restores the user's text.
 */
#include "DataLinkComboBox.h"

#include "Exceptions.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <limits>
#include <utility>

namespace {
bool isCompletionKey(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    // Backspace, Tab, Esc and Enter carry control characters; they never complete.
    return !text.isEmpty() && text.front().isPrint();
}
} // namespace

DataLinkComboBox::DataLinkComboBox(QWidget *parent)
    : LabelledComboBox(parent)
    , m_model(new SortedNameModel(this))
{
    setModel(m_model);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Measuring every row would cost seconds with a large directory; the names share one height.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    // The combo box's own completer would compete with completeTypedText.
    lineEdit()->setCompleter(nullptr);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (std::exchange(m_completeAfterEdit, false))
            completeTypedText();
    });
}

int DataLinkComboBox::firstItemStartingWith(const QString &prefix) const
{
    return m_model->firstRowStartingWith(prefix);
}

void DataLinkComboBox::keyPressEvent(QKeyEvent *event)
{
    m_completeAfterEdit = isCompletionKey(event);
    LabelledComboBox::keyPressEvent(event);
    // A key that edits nothing would otherwise leave the flag set, and a later paste would be
    // completed.
    m_completeAfterEdit = false;
}

bool DataLinkComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
        m_completeAfterEdit = isCompletionKey(static_cast<QKeyEvent *>(event));
    return LabelledComboBox::eventFilter(watched, event);
}

void DataLinkComboBox::completeTypedText()
{
    QLineEdit *edit = lineEdit();
    // Typing inside the text edits it as usual; only typing at its end completes.
    if (edit->cursorPosition() != edit->text().size())
        return;
    const QString typed = edit->text();
    const int row = firstItemStartingWith(typed);
    if (row < 0)
        return;
    // Typing "sa" with "Sales.udl" as the match leaves "sales.udl" with "les.udl" selected, so the
    // next key typed replaces the suggestion.
    const QString rest = itemText(row).mid(typed.size());
    setCurrentIndex(row);
    // setCurrentIndex has put the item's own spelling in the field; this restores the letters as
    // typed. setText does not emit textEdited, so completion is not triggered again.
    edit->setText(typed + rest);
    edit->setSelection(typed.size(), rest.size());
}

bool DataLinkComboBox::currentTextIsUntextualName() const
{
    const int row = currentIndex();
    // Editing the text can leave the row current, so the text is compared as well.
    return row >= 0 && !m_model->isTextAtRow(row) && currentText() == itemText(row);
}

void DataLinkComboBox::setItems(SortedNames names)
{
    const QString text = currentText();
    m_model->setNames(std::move(names), NameCollation::current());
    // Refilling the list must not take the user's text away.
    setCurrentIndex(-1);
    setEditText(text);
}

void DataLinkComboBox::ItemList::BeginUpdate()
{
    // Only the outermost update copies the names; nested ones work on the same m_pending.
    if (m_updateDepth++ == 0)
        m_pending = m_combo.m_model->names().copyOfNames();
}

void DataLinkComboBox::ItemList::EndUpdate()
{
    if (--m_updateDepth == 0)
        m_combo.setItems(std::exchange(m_pending, {}));
}

void DataLinkComboBox::ItemList::Clear()
{
    const ListUpdateLock lock(*this);
    m_pending.clear();
}

// Add and AddFileName must be overridden together: the base AddFileName calls Add, so without its
// own version here the two would call each other endlessly.
void DataLinkComboBox::ItemList::Add(const QString &line)
{
    AddFileName(QFile::encodeName(line).toStdString());
}

void DataLinkComboBox::ItemList::AddFileName(std::string_view encodedName)
{
    const ListUpdateLock lock(*this);
    if (m_pending.size() >= size_t(m_combo.maxCount()))
        throw EOutOfResources();
    m_pending.append(encodedName);
}

void SortedNameModel::setNames(SortedNames names, NameCollation collation)
{
    // Sorting comes before the reset begins, so views see only finished rows.
    names.sort(std::move(collation));
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
}

bool SortedNameModel::isTextAtRow(int row) const
{
    return row >= 0 && size_t(row) < m_names.size() && NameCollation::isText(m_names.nameAtRow(size_t(row)));
}

QVariant SortedNameModel::data(const QModelIndex &index, int role) const
{
    // An editable combo box reads its items under EditRole, so both roles give the text.
    if (!index.isValid() || size_t(index.row()) >= m_names.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_names.displayTextAtRow(size_t(index.row()));
}
