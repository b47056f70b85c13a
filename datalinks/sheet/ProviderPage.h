#pragma once

#include <QWidget>

#include <memory>

class SheetModel;
namespace Ui {
class ProviderPage;
}

// The Provider tab: the installed ODBC drivers and the data sources, one of which the user
// chooses; a driver that cannot be loaded is shown greyed, with why.
class ProviderPage : public QWidget
{
    Q_OBJECT

public:
    explicit ProviderPage(QWidget *parent = nullptr);
    ~ProviderPage() override;

    // Shows the model's choice and writes the user's through it.
    void setModel(SheetModel *model);

signals:
    // Next >> was pressed: the Connection tab is wanted.
    void nextRequested();

private:
    void fillProviderList();
    void showProviderStatus();
    void selectProviderFromProperties();
    void onProviderActivated();
    void reportListedDriver();

    std::unique_ptr<Ui::ProviderPage> m_ui;
    SheetModel *m_model = nullptr;
};
