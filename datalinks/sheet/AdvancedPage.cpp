/*
 * Fills the tab with the driver's keyword editors and keeps the login timeout box and the sheet's
 * model in step, in both directions; setModel must run before fieldEditor, since it creates
 * m_fields.
 */
#include "AdvancedPage.h"

#include "KeywordFieldSet.h"
#include "SheetModel.h"
#include "ui_AdvancedPage.h"

using namespace datalinks;

AdvancedPage::AdvancedPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AdvancedPage>())
{
    m_ui->setupUi(this);
}

AdvancedPage::~AdvancedPage() = default;

void AdvancedPage::setModel(SheetModel *model)
{
    m_model = model;
    m_fields = new KeywordFieldSet(model, KeywordPage::Advanced, m_ui->AdvancedFields, m_ui->AdvancedFieldsLayout);
    connect(m_fields, &KeywordFieldSet::rebuilt, this, &AdvancedPage::updateTabOrder);
    // Set before the connection below, so that this first fill is not sent back to the model.
    m_ui->LoginTimeout->setValue(model->loginTimeout());
    connect(m_ui->LoginTimeout, &QSpinBox::valueChanged, model, &SheetModel::setLoginTimeout);
    connect(model, &SheetModel::loginTimeoutChanged, this, [this](int seconds) {
        // Without the blocker the box would report the model's own change back to it.
        const QSignalBlocker blocker(m_ui->LoginTimeout);
        m_ui->LoginTimeout->setValue(seconds);
    });
    updateTabOrder();
}

QWidget *AdvancedPage::fieldEditor(const QString &keyword) const
{
    return m_fields->editor(keyword);
}

void AdvancedPage::updateTabOrder()
{
    // Editors A and B give A to B, then B to LoginTimeout; with no editors the loop does nothing.
    QList<QWidget *> chain = m_fields->tabOrder();
    chain << m_ui->LoginTimeout;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}
