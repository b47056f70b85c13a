/*
 * Puts the model's properties in a grid where they are edited in place, added and removed. The
 * constructor builds just the form; the buttons and the Delete key do nothing until setModel
 * supplies the model and connects them, and it is meant to run once, since a second call would
 * connect the buttons again. Adding and removing pass row numbers straight between grid and model,
 * so both must keep the same order.
 */
#include "AllPage.h"

#include "AllGridModel.h"
#include "ApplicationHandler.h"
#include "SheetModel.h"
#include "ui_AllPage.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
// A secret is edited in a masked line, as the Password field does.
class GridValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // An editor that is not a line edit makes the cast null and is returned unchanged.
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.data(AllGridModel::IsSecretRole).toBool())
            line->setEchoMode(QLineEdit::Password);
        return editor;
    }
};
} // namespace

AllPage::AllPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AllPage>())
{
    m_ui->setupUi(this);
}

AllPage::~AllPage() = default;

void AllPage::setModel(SheetModel *model)
{
    m_model = model;
    m_grid = new AllGridModel(model, this);
    m_ui->AllGrid->setModel(m_grid);
    m_ui->AllGrid->setItemDelegateForColumn(1, new GridValueDelegate(m_ui->AllGrid));
    connect(m_grid, &AllGridModel::editMessage, m_ui->AllGridMessage, &QLabel::setText);
    connect(m_ui->AddProperty, &QPushButton::clicked, this, [this] { guarded([this] { addProperty(); }); });
    connect(m_ui->RemoveProperty, &QPushButton::clicked, this, [this] { guarded([this] { removeProperty(); }); });
    auto *removeAction = new QAction(m_ui->AllGrid);
    removeAction->setShortcut(QKeySequence::Delete);
    // Delete acts while the grid itself has the focus; in an open cell editor it still deletes
    // text.
    removeAction->setShortcutContext(Qt::WidgetShortcut);
    m_ui->AllGrid->addAction(removeAction);
    connect(removeAction, &QAction::triggered, this, [this] { guarded([this] { removeProperty(); }); });
}

void AllPage::addProperty()
{
    const int row = m_model->addProperty(QCoreApplication::translate("DataLinkSheet", "Keyword"));
    const QModelIndex name = m_grid->index(row, 0);
    m_ui->AllGrid->setCurrentIndex(name);
    m_ui->AllGrid->setFocus();
    m_ui->AllGrid->edit(name);
}

void AllPage::removeProperty()
{
    const int row = m_ui->AllGrid->currentIndex().row();
    // With no current cell the row is -1.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_model->removeProperty(row);
    // The selection stays at the same place: of five rows, removing row 4 leaves four, and min(4,
    // 3) selects row 3.
    if (m_grid->rowCount() > 0)
        m_ui->AllGrid->setCurrentIndex(m_grid->index(std::min(row, m_grid->rowCount() - 1), 0));
}
