#include "DataLinkComboBox.h"

#include "Exceptions.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <algorithm>
#include <numeric>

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
    : QComboBox(parent)
    , m_model(new QStringListModel(this))
{
    setModel(m_model);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Measuring every row would cost seconds with a large directory; the names share one height.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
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
    const QString foldedPrefix = prefix.toCaseFolded();
    const auto first = std::lower_bound(m_foldedKeys.cbegin(), m_foldedKeys.cend(), foldedPrefix);
    if (first == m_foldedKeys.cend() || !first->startsWith(foldedPrefix))
        return -1;
    return int(first - m_foldedKeys.cbegin());
}

bool DataLinkComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
        m_completeAfterEdit = isCompletionKey(static_cast<QKeyEvent *>(event));
    return QComboBox::eventFilter(watched, event);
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
    const QString rest = itemText(row).mid(typed.size());
    setCurrentIndex(row);
    edit->setText(typed + rest);
    edit->setSelection(typed.size(), rest.size());
}

void DataLinkComboBox::setSortedItems(QStringList names)
{
    // Sort on case-folded keys, computed once per name; ties keep a stable, case-sensitive order.
    std::vector<QString> folded;
    folded.reserve(names.size());
    for (const QString &name : std::as_const(names))
        folded.push_back(name.toCaseFolded());
    std::vector<qsizetype> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (const int byFold = QString::compare(folded[a], folded[b], Qt::CaseSensitive))
            return byFold < 0;
        return QString::compare(names[a], names[b], Qt::CaseSensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(names.size());
    m_foldedKeys.clear();
    m_foldedKeys.reserve(names.size());
    for (const qsizetype i : order) {
        sorted.append(std::move(names[i]));
        m_foldedKeys.push_back(std::move(folded[i]));
    }
    const QString text = currentText();
    m_model->setStringList(sorted);
    // Refilling the model must not take the user's text away.
    setCurrentIndex(-1);
    setEditText(text);
}

void DataLinkComboBox::ItemList::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        m_pending = m_combo.m_model->stringList();
}

void DataLinkComboBox::ItemList::EndUpdate()
{
    if (--m_updateDepth == 0)
        m_combo.setSortedItems(std::exchange(m_pending, {}));
}

void DataLinkComboBox::ItemList::Clear()
{
    const ListUpdateLock lock(*this);
    m_pending.clear();
}

void DataLinkComboBox::ItemList::Add(const QString &line)
{
    const ListUpdateLock lock(*this);
    if (m_pending.size() >= m_combo.maxCount())
        throw EOutOfResources();
    m_pending.append(line);
}
