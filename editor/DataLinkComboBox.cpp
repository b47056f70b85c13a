#include "DataLinkComboBox.h"

#include "Exceptions.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <algorithm>
#include <limits>
#include <numeric>

namespace {
// The sort key of a name: its case folding in UTF-8, whose byte order is code point order.
std::string foldedKey(const QString &name)
{
    return name.toCaseFolded().toStdString();
}

QString decodedName(const std::string &encoded)
{
    return QFile::decodeName(QByteArray::fromRawData(encoded.data(), qsizetype(encoded.size())));
}

// The key of a name given as bytes. Most names are ASCII: those fold in one pass, in place.
std::string foldedKeyOfEncoded(const std::string &encoded)
{
    std::string key = encoded;
    for (char &c : key) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return foldedKey(decodedName(encoded));
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return key;
}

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
    , m_model(new SortedNameModel(this))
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
    return m_model->firstRowStartingWith(prefix);
}

void DataLinkComboBox::keyPressEvent(QKeyEvent *event)
{
    m_completeAfterEdit = isCompletionKey(event);
    QComboBox::keyPressEvent(event);
    m_completeAfterEdit = false;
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

void DataLinkComboBox::setItems(std::vector<std::string> encodedNames)
{
    const QString text = currentText();
    m_model->setEncodedNames(std::move(encodedNames));
    // Refilling the list must not take the user's text away.
    setCurrentIndex(-1);
    setEditText(text);
}

void DataLinkComboBox::ItemList::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        m_pending = m_combo.m_model->encodedNames();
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

void DataLinkComboBox::ItemList::Add(const QString &line)
{
    AddFileName(QFile::encodeName(line).toStdString());
}

void DataLinkComboBox::ItemList::AddFileName(std::string_view encodedName)
{
    const ListUpdateLock lock(*this);
    if (m_pending.size() >= size_t(m_combo.maxCount()))
        throw EOutOfResources();
    m_pending.emplace_back(encodedName);
}

void SortedNameModel::setEncodedNames(std::vector<std::string> names)
{
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string &name : names)
        keys.push_back(foldedKeyOfEncoded(name));
    // Sorting row numbers moves four bytes a swap; names that fold alike keep a stable,
    // case-sensitive order among themselves.
    std::vector<quint32> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        if (const int byKey = keys[a].compare(keys[b]))
            return byKey < 0;
        return names[a] < names[b];
    });
    // The names stay where they were read; the sorted row numbers lead to them, which spares
    // moving two arrays of strings into order.
    beginResetModel();
    m_names = std::move(names);
    m_keys = std::move(keys);
    m_order = std::move(order);
    endResetModel();
}

int SortedNameModel::firstRowStartingWith(const QString &prefix) const
{
    const std::string key = foldedKey(prefix);
    const auto first = std::lower_bound(m_order.cbegin(), m_order.cend(), key,
                                        [this](quint32 row, const std::string &wanted) { return m_keys[row] < wanted; });
    if (first == m_order.cend() || m_keys[*first].compare(0, key.size(), key) != 0)
        return -1;
    return int(first - m_order.cbegin());
}

QVariant SortedNameModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_names.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return decodedName(m_names[m_order[size_t(index.row())]]);
}
