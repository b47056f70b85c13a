#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class KeywordField;
class KeywordFieldSet;
class SheetModel;
namespace datalinks {
class ConnectionTest;
struct TestResult;
} // namespace datalinks
namespace Ui {
class ConnectionPage;
}

// The Connection tab: the data source name or the driver's connection fields, the log-on, and
// Test Connection's button and outcome (the sheet runs the test).
class ConnectionPage : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionPage(QWidget *parent = nullptr);
    ~ConnectionPage() override;

    void setModel(SheetModel *model);

    // Where the user starts typing when they come from the Provider tab.
    void focusFirstField();
    // The editor of a driver keyword on this tab, or nullptr.
    QWidget *fieldEditor(const QString &keyword) const;

    void showTestRunning(bool running);
    void showTestOutcome(const QString &text);
    // The helper program that lists the server's databases, for tests.
    void setConnectionTestProgram(const QString &program);

signals:
    void testRequested();

private:
    void connectControls();
    void fillDataSourceNames();
    void redrawSourceMode();
    void redrawDataSourceName();
    void redrawLogon();
    void redrawDataSourceDefaults();
    void updateTabOrder();
    void connectCatalogFields();
    void listCatalogs(KeywordField *field);
    void onCatalogsListed(const datalinks::TestResult &result);

    std::unique_ptr<Ui::ConnectionPage> m_ui;
    SheetModel *m_model = nullptr;
    KeywordFieldSet *m_fields = nullptr;
    // Lists the server's databases for the database field, apart from Test Connection's own run.
    datalinks::ConnectionTest *m_catalogList = nullptr;
    QPointer<KeywordField> m_listedField;
};
