/*
 * Presents the sheet's property list as a two-column table and passes edits back to it. No rows
 * are kept here: each read goes to the SheetModel, whose signals the constructor turns into the
 * notices Qt's views need. What a cell shows depends on the driver family as well as on the
 * property, for both masking and warnings. Edits go through setData to the model, and editMessage
 * carries the outcome.
 */
#include "AllGridModel.h"

#include "DriverVocabulary.h"
#include "SecretKeys.h"
#include "SheetModel.h"
#include "SheetRules.h"

#include <QBrush>
#include <QCoreApplication>
#include <QTextDocument>
#include <QWidget>

using namespace datalinks;

namespace {
// The same eight bullets whatever the password, so that its length does not show.
const QString maskedValue = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

// Warnings quote keywords and values: Qt must not guess them to be markup.
QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}
} // namespace

// The widget is also the parent, so it deletes this model when it is destroyed itself.
AllGridModel::AllGridModel(SheetModel *model, QWidget *colours)
    : QAbstractTableModel(colours)
    , m_model(model)
    , m_colours(colours)
{
    // Qt requires each begin call before the list changes and its end call after, so the
    // SheetModel's signals have to come in such pairs; otherwise views and persistent indexes lose
    // track of the rows.
    connect(model, &SheetModel::propertyAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(model, &SheetModel::propertyInserted, this, [this] { endInsertRows(); });
    connect(model, &SheetModel::propertyAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(model, &SheetModel::propertyRemoved, this, [this] { endRemoveRows(); });
    connect(model, &SheetModel::propertiesAboutToBeReset, this, [this] { beginResetModel(); });
    connect(model, &SheetModel::propertiesReset, this, [this] { endResetModel(); });
    // Both columns are covered: rows 2 to 4 are reported as the cells from (2, 0) to (4, 1).
    connect(model, &SheetModel::propertyRowsChanged, this,
            [this](int first, int last) { emit dataChanged(index(first, 0), index(last, 1)); });
    // The family decides what is a secret, and the warnings what is marked: any row may change.
    auto everyRow = [this] {
        // An empty table has no last row, and the indexes would be invalid.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    };
    connect(model, &SheetModel::familyChanged, this, everyRow);
    connect(model, &SheetModel::warningsChanged, this, everyRow);
}

int AllGridModel::rowCount(const QModelIndex &parent) const
{
    // A cell has no children: only the invalid root index has rows, as Qt expects of a table.
    return parent.isValid() ? 0 : int(m_model->properties().size());
}

int AllGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

bool AllGridModel::isSecret(int row) const
{
    const Property &p = m_model->properties().at(row);
    // The second test finds a secret inside a value whose keyword is not itself a password's. The
    // property is passed as a list of one, so the other rows have no say.
    return isPasswordKeyword(p.keyword, m_model->family()) || !secretValues({p}, m_model->family()).isEmpty();
}

QString AllGridModel::shownValue(int row) const
{
    // The keyword test comes first, so a password is replaced whole. An empty one stays empty,
    // which shows that none is set.
    const Property &p = m_model->properties().at(row);
    // A list of settings with a secret inside (pqopt's password) is shown with only its secrets masked.
    if (isPasswordKeyword(p.keyword, m_model->family()))
        return p.value.isEmpty() ? p.value : maskedValue;
    const QStringList inside = secretValues({p}, m_model->family());
    return inside.isEmpty() ? p.value : maskSecrets(p.value, inside);
}

QString AllGridModel::warningFor(const QString &keyword) const
{
    // Both warnings can apply to one keyword; each then gets its own line in the tooltip. An empty
    // result also means "no mark" to the colour in data().
    QStringList warnings;
    if (const QString quoting = m_model->quotingWarningFor(keyword); !quoting.isEmpty())
        warnings.append(quoting);
    // A keyword the driver does not read is ignored by it in silence: most often a typo.
    if (const std::optional<UnknownKeyword> unknown = unknownKeyword(m_model->family(), keyword))
        warnings.append(unknownKeywordNote(m_model->family(), *unknown));
    return warnings.join(u'\n');
}

QVariant AllGridModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the current list, as at() must not be given a row past its end.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Property &p = m_model->properties().at(index.row());
    const bool name = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
        return name ? p.keyword : shownValue(index.row());
    // The unmasked value: an editor filled with bullets would write them back as the new value.
    case Qt::EditRole:
        return name ? p.keyword : p.value;
    case Qt::ToolTipRole:
        return plainToolTip(warningFor(p.keyword));
    case Qt::ForegroundRole:
        return warningFor(p.keyword).isEmpty() ? m_colours->palette().text() : m_colours->palette().link();
    case IsSecretRole:
        // The name column is never secret, even in a password's row.
        return !name && isSecret(index.row());
    default:
        return {};
    }
}

QVariant AllGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 for the reader, so row 0 is headed 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 0 ? QCoreApplication::translate("DataLinkSheet", "Name")
                        : QCoreApplication::translate("DataLinkSheet", "Value");
}

Qt::ItemFlags AllGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // As a table widget's items have them.
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
        | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

bool AllGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    // A rename can be refused: the model then returns the reason, which is passed on, and false
    // tells the view that the edit failed. Spaces around a name are dropped, while those around a
    // value are kept below.
    if (index.column() == 0) {
        const QString problem = m_model->renameProperty(index.row(), value.toString().trimmed());
        emit editMessage(problem);
        return problem.isEmpty();
    }
    // A value is not refused here, so the empty text clears the message of an earlier refusal. No
    // dataChanged is emitted in this method; views hear of changes through the signals connected
    // in the constructor.
    emit editMessage(QString());
    m_model->setPropertyValue(index.row(), value.toString());
    return true;
}
