#pragma once

#include <QWidget>

#include <memory>

class KeywordFieldSet;
class SheetModel;
namespace Ui {
class AdvancedPage;
}

// The Advanced tab: the driver's other settings, and how long Test Connection waits to log on.
class AdvancedPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdvancedPage(QWidget *parent = nullptr);
    ~AdvancedPage() override;

    void setModel(SheetModel *model);
    // The editor of a driver keyword on this tab, or nullptr.
    QWidget *fieldEditor(const QString &keyword) const;

private:
    void updateTabOrder();

    std::unique_ptr<Ui::AdvancedPage> m_ui;
    SheetModel *m_model = nullptr;
    KeywordFieldSet *m_fields = nullptr;
};
