/*
 * Lists the ODBC drivers and data sources in a tree and ties the current row to the model's
 * choice, in both directions. A row the user picks is passed to the model, whose signals then lead
 * back to a search for the row that matches its properties. Rows moved by the code itself are
 * moved with the list's signals blocked, so showing a choice never counts as making one. The list
 * is filled before there is a model, and setModel then makes the connections and the first
 * selection.
 */
#include "ProviderPage.h"

#include "ApplicationHandler.h"
#include "OdbcCatalogue.h"
#include "SheetModel.h"
#include "ui_ProviderPage.h"

#include <QCoreApplication>
#include <QTextDocument>

using namespace datalinks;

namespace {
enum class ProviderKind { Driver, DataSource };
// Group headings carry neither role, which is how a heading is told from a row that can be chosen.
enum ItemRole { KindRole = Qt::UserRole + 1, NameRole };

// A tooltip is taken for markup when Qt guesses so; names, descriptions and paths from the
// driver list must show as written.
QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}
} // namespace

ProviderPage::ProviderPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ProviderPage>())
{
    m_ui->setupUi(this);
    connect(m_ui->NextButton, &QPushButton::clicked, this, &ProviderPage::nextRequested);
    fillProviderList();
}

ProviderPage::~ProviderPage() = default;

void ProviderPage::setModel(SheetModel *model)
{
    // Call this once for a page: each call adds its connections again, and the slots would then
    // run twice.
    m_model = model;
    connect(m_ui->ProviderList, &QTreeWidget::currentItemChanged, this,
            [this] { guarded([this] { onProviderActivated(); }); });
    // These two keywords are the ones the selection is looked up by, so a change of any other
    // property leaves the list alone.
    connect(model, &SheetModel::propertyChanged, this, [this](const QString &keyword) {
        if (keyword.compare(u"DSN", Qt::CaseInsensitive) == 0 || keyword.compare(u"DRIVER", Qt::CaseInsensitive) == 0)
            selectProviderFromProperties();
    });
    connect(model, &SheetModel::sourceModeChanged, this, &ProviderPage::selectProviderFromProperties);
    connect(model, &SheetModel::propertiesReset, this, &ProviderPage::selectProviderFromProperties);
    // Refilling loses the current row, so the model's choice has to be looked up again afterwards.
    connect(model, &SheetModel::catalogueChanged, this, [this] {
        fillProviderList();
        selectProviderFromProperties();
    });
    selectProviderFromProperties();
    m_ui->ProviderList->setFocus();
}

void ProviderPage::fillProviderList()
{
    QTreeWidget *list = m_ui->ProviderList;
    // Without this, clearing the tree could report a change of the current row and so write a
    // choice to the model that the user never made.
    const QSignalBlocker blocker(list);
    list->clear();
    auto *driversGroup = new QTreeWidgetItem(list, {QCoreApplication::translate("DataLinkSheet", "ODBC drivers")});
    // Enabled but not selectable: the heading shows normally and is not offered as a choice.
    driversGroup->setFlags(Qt::ItemIsEnabled);
    // Counts the drivers whose library is present. A list of greyed drivers alone still gives
    // zero, and so brings up the message below, worded differently from the one for an empty list.
    int usableDrivers = 0;
    const QList<DriverInfo> drivers = installedDrivers();
    for (const DriverInfo &driver : drivers) {
        const QString status = driver.libraryMissing
            ? QCoreApplication::translate("DataLinkSheet", "Not available: %1").arg(driver.missingReason)
            : driver.attributes.value(QStringLiteral("Description"));
        auto *item = new QTreeWidgetItem(driversGroup, {driver.name, status});
        item->setData(0, KindRole, int(ProviderKind::Driver));
        item->setData(0, NameRole, driver.name);
        // A setup library that does not load leaves the driver choosable; the note only explains
        // why another tool may fail to open the driver's own configuration dialog.
        const QString toolTip =
            driver.setupReason.isEmpty() ? status : status + QLatin1String("\n") + driver.setupReason;
        item->setToolTip(0, plainToolTip(toolTip));
        item->setToolTip(1, plainToolTip(toolTip));
        if (driver.libraryMissing)
            item->setFlags(Qt::NoItemFlags); // greyed: it cannot be loaded, so it cannot be chosen
        else
            ++usableDrivers;
    }
    const QList<DataSourceInfo> sources = dataSources();
    if (!sources.isEmpty()) {
        auto *sourcesGroup = new QTreeWidgetItem(list, {QCoreApplication::translate("DataLinkSheet", "Data sources")});
        sourcesGroup->setFlags(Qt::ItemIsEnabled);
        for (const DataSourceInfo &source : sources) {
            const QString status = source.system
                ? QCoreApplication::translate("DataLinkSheet", "System data source, driver %1").arg(source.driver)
                : QCoreApplication::translate("DataLinkSheet", "User data source, driver %1").arg(source.driver);
            auto *item = new QTreeWidgetItem(sourcesGroup, {source.name, status});
            item->setData(0, KindRole, int(ProviderKind::DataSource));
            item->setData(0, NameRole, source.name);
            item->setToolTip(1, plainToolTip(status));
        }
    }
    list->expandAll();
    list->resizeColumnToContents(0);

    if (usableDrivers == 0) {
        const QString first = drivers.isEmpty()
            ? QCoreApplication::translate("DataLinkSheet", "No ODBC driver is installed, so there is nothing to connect with.")
            : QCoreApplication::translate("DataLinkSheet",
                                          "None of the ODBC drivers listed can be loaded, so there is nothing to connect with.");
        m_ui->NoDriverMessage->setText(
            first + u' '
            + QCoreApplication::translate("DataLinkSheet",
                                          "Debian's packages add one: libsqliteodbc (SQLite), odbc-postgresql (PostgreSQL), "
                                          "odbc-mariadb (MariaDB and MySQL) and tdsodbc (SQL Server and Sybase), for example with "
                                          "\u201csudo apt install libsqliteodbc\u201d."));
    }
    m_ui->NoDriverMessage->setVisible(usableDrivers == 0);
    // After a refill no row is current, so this reports an empty name until the selection is
    // restored. During construction it does nothing, as there is no model yet.
    reportListedDriver();
}

void ProviderPage::showProviderStatus()
{
    const QTreeWidgetItem *item = m_ui->ProviderList->currentItem();
    m_ui->ProviderStatus->setText(item && !item->text(1).isEmpty() ? item->text(1) : QString());
}

void ProviderPage::selectProviderFromProperties()
{
    const bool useDataSourceName = m_model->usesDataSourceName();
    const QString name = m_model->properties().value(useDataSourceName ? u"DSN" : u"DRIVER");
    const auto kind = int(useDataSourceName ? ProviderKind::DataSource : ProviderKind::Driver);
    QTreeWidgetItem *match = nullptr;
    // An empty name ends the search before its first step. The kind is compared as well as the
    // name, because a driver and a data source may be called the same.
    for (QTreeWidgetItemIterator it(m_ui->ProviderList); *it && !name.isEmpty(); ++it) {
        if ((*it)->data(0, KindRole) == kind
            && (*it)->data(0, NameRole).toString().compare(name, Qt::CaseInsensitive) == 0) {
            match = *it;
            break;
        }
    }
    // With no match the current row stays. If the user turns to data sources before naming one,
    // the driver's row therefore remains current and is still reported, and useDriverFields can
    // choose it again.
    if (match && m_ui->ProviderList->currentItem() != match) {
        const QSignalBlocker blocker(m_ui->ProviderList);
        m_ui->ProviderList->setCurrentItem(match);
    }
    // The blocked signal did not reach onProviderActivated, so the listed driver and the status
    // text are brought up to date here.
    reportListedDriver();
    showProviderStatus();
}

void ProviderPage::onProviderActivated()
{
    showProviderStatus();
    reportListedDriver();
    const QTreeWidgetItem *item = m_ui->ProviderList->currentItem();
    if (!item || !item->data(0, KindRole).isValid())
        return;
    // A copy, taken before the model is called: its signals come back to this page and may move
    // the current row while the call is still running.
    const QString name = item->data(0, NameRole).toString();
    if (item->data(0, KindRole).toInt() == int(ProviderKind::Driver))
        m_model->chooseDriver(name);
    else
        m_model->chooseDataSource(name);
}

// The model chooses this driver again when the user goes back from a data source to the driver's fields.
void ProviderPage::reportListedDriver()
{
    if (!m_model)
        return;
    const QTreeWidgetItem *item = m_ui->ProviderList->currentItem();
    // A data source, a heading or no row at all is reported as an empty name, which makes
    // useDriverFields clear the DSN instead of choosing a driver.
    const bool driver = item && item->data(0, KindRole) == int(ProviderKind::Driver);
    m_model->setListedDriver(driver ? item->data(0, NameRole).toString() : QString());
}
