#pragma once

#include "DataLinkSource.h"
#include "DriverKeywords.h"
#include "ui_DataLinkSheet.h"

#include <QDialog>
#include <QHash>

class CopyAsMenu;
class QLabel;

namespace datalinks {
class ConnectionTest;
struct TestResult;
}

// The data-link property sheet: the user picks an ODBC driver or data source and fills in its
// settings, on four tabs (Provider, Connection, Advanced, All). The properties are the one
// source of truth; every field edits them, and every field shows them.
class DataLinkSheet : public QDialog, public Ui::DataLinkSheet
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
    enum class ProviderKind { Driver, DataSource };
    struct Field
    {
        datalinks::KeywordInfo info;
        QWidget *editor = nullptr;
        QLabel *warning = nullptr;
    };

    void connectControls();
    void fillProviderList();
    void fillDataSourceNames();
    void showProviderStatus();
    void selectProviderFromProperties();
    void onProviderActivated();
    void chooseDriver(const QString &driver);
    void chooseDataSource(const QString &name);
    void setSourceMode(bool useDataSourceName);
    void updateFamily();
    void rebuildFields();
    QWidget *makeFieldEditor(const datalinks::KeywordInfo &info, QWidget *parent);
    void browseForFile(const QString &keyword);
    void setPropertyFromField(const QString &keyword, const QString &text);
    void editProperty(const QString &keyword, const QString &value);
    QString fieldKeyword(const datalinks::KeywordInfo &info) const;
    void refreshFields();
    void refreshLogon();
    void refreshGrid();
    void refreshWarnings();
    void refreshAll();
    void onUserNameEdited(const QString &text);
    void onPasswordEdited(const QString &text);
    void onBlankPasswordToggled(bool blank);
    void onAllowSavingToggled(bool allow);
    void onGridItemChanged(QTableWidgetItem *item);
    void addProperty();
    void removeProperty();
    void onTestClicked();
    void onTestFinished(const datalinks::TestResult &result);
    void saveAsDataLinkFile();
    void showMessage(int icon, const QString &text);
    void updateTabOrder();

    datalinks::PropertyList m_properties;
    datalinks::DriverFamily m_family = datalinks::DriverFamily::Generic;
    bool m_allowSavingPassword = false;
    QList<Field> m_fields;
    QHash<QString, QString> m_warnings; // case-folded keyword -> reason
    // Where a property stood that a field removed when it was emptied: retyping puts it back there.
    QHash<QString, qsizetype> m_vacated; // case-folded keyword -> index
    datalinks::ConnectionTest *m_test = nullptr;
    CopyAsMenu *m_copyAs = nullptr;
    // Set while the sheet writes its own controls, so their change signals are not taken as edits.
    bool m_updating = false;
};
