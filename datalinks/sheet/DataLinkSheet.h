#pragma once

#include "DataLinkSource.h"

#include <QDialog>

#include <memory>

class CopyAsMenu;
class SheetModel;

namespace Ui {
class DataLinkSheet;
}

namespace datalinks {
class ConnectionTest;
struct TestResult;
}

// The data-link property sheet: the user picks an ODBC driver or data source and fills in its
// settings, on four tabs (Provider, Connection, Advanced, All), each a page over one SheetModel.
// The sheet assembles the pages, runs Test Connection, saves, and shows what it has to say.
class DataLinkSheet : public QDialog
{
    Q_OBJECT

public:
    explicit DataLinkSheet(QWidget *parent = nullptr);
    ~DataLinkSheet() override;

    // Presets the sheet. A non-empty reason says why the initial string could not be read
    // (or what of it was kept as it stood); the sheet shows it above the tabs.
    void preset(const datalinks::DataLinkSettings &settings, const QString &reason = {});
    // What the user made: the properties with DSN or DRIVER first, the family, the password
    // choice. The password is in the properties; the service leaves it out as the user chose.
    datalinks::DataLinkSettings settings() const;

    // The program Test Connection runs instead of the installed helper; for tests.
    void setConnectionTestProgram(const QString &program);
    bool isTestRunning() const;

    // The editor of a driver keyword on the Connection or Advanced tab, or nullptr.
    QWidget *fieldEditor(const QString &keyword) const;
    // The text shown beside a field (or in the grid) when its value cannot be written.
    QString quotingWarningFor(const QString &keyword) const;

public slots:
    void accept() override;

private:
    void connectControls();
    void showQuotingWarnings();
    void onTestClicked();
    void onTestFinished(const datalinks::TestResult &result);
    void saveAsDataLinkFile();
    void saveAsDataSource();
    void showMessage(int icon, const QString &text);

    std::unique_ptr<Ui::DataLinkSheet> m_ui;
    SheetModel *m_model = nullptr;
    datalinks::ConnectionTest *m_test = nullptr;
    CopyAsMenu *m_copyAs = nullptr;
};
