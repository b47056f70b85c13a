#pragma once

#include <QWidget>

#include <memory>

class AllGridModel;
class SheetModel;
namespace Ui {
class AllPage;
}

// The All tab: every property, known to the driver's table or not, in a grid the user edits,
// adds to and removes from.
class AllPage : public QWidget
{
    Q_OBJECT

public:
    explicit AllPage(QWidget *parent = nullptr);
    ~AllPage() override;

    void setModel(SheetModel *model);

private:
    void addProperty();
    void removeProperty();

    std::unique_ptr<Ui::AllPage> m_ui;
    SheetModel *m_model = nullptr;
    AllGridModel *m_grid = nullptr;
};
