#include "DataLinkSheet.h"

#include "ApplicationHandler.h"
#include "ConnectionTest.h"
#include "CopyAsMenu.h"
#include "DataLinkFile.h"
#include "DataSourceWriter.h"
#include "DialogRunner.h"
#include "OdbcCatalogue.h"
#include "SaveDataSourceDialog.h"
#include "SecretKeys.h"
#include "SheetRules.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextDocument>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

using namespace datalinks;

namespace {
enum ItemRole { KindRole = Qt::UserRole + 1, NameRole, SecretValueRole, IsSecretRole };

constexpr QStringView dsnKeyword = u"DSN";
constexpr QStringView driverKeyword = u"DRIVER";
constexpr QStringView fileDsnKeyword = u"FILEDSN";
const QString maskedValue = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

QString folded(const QString &keyword)
{
    return keyword.toCaseFolded();
}

// The All grid edits a password in a masked line and never shows it: the item's display text
// is a mask, and the value lives in SecretValueRole.
class GridValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.data(IsSecretRole).toBool())
            line->setEchoMode(QLineEdit::Password);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && index.data(IsSecretRole).toBool())
            line->setText(index.data(SecretValueRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && index.data(IsSecretRole).toBool())
            model->setData(index, line->text(), SecretValueRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

void setTextIfChanged(QLineEdit *line, const QString &text)
{
    if (line->text() != text)
        line->setText(text);
}

// A tooltip is taken for markup when Qt guesses so; names, descriptions and paths from the
// driver list, and warnings quoting keywords, must show as written.
QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

void showWarning(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

DataLinkSheet::DataLinkSheet(QWidget *parent)
    : QDialog(parent)
    , m_test(new ConnectionTest(this))
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    AllGrid->setItemDelegateForColumn(1, new GridValueDelegate(AllGrid));
    // Keyboard-selectable text only takes click focus by itself; the outcome of a test is
    // reached with Tab, so that a failure can be copied into a report.
    TestOutcome->setFocusPolicy(Qt::StrongFocus);
    for (QLabel *warning : {UserNameWarning, PasswordWarning, QuotingWarnings, ParseError})
        warning->setStyleSheet(QStringLiteral("color: palette(link);"));
    m_copyAs = new CopyAsMenu(this, BottomLayout, BottomLayout->indexOf(ButtonBox), SheetLayout,
                              SheetLayout->indexOf(BottomLayout), [this] { return settings(); });
    connectControls();
    fillProviderList();
    fillDataSourceNames();
    UseDriverFields->setChecked(true);
    DataSourceName->setEnabled(false);
    RefreshButton->setEnabled(false);
    rebuildFields();
    refreshAll();
    Tabs->setCurrentWidget(ProviderPage);
    ProviderList->setFocus();
}

DataLinkSheet::~DataLinkSheet() = default;

void DataLinkSheet::connectControls()
{
    connect(ButtonBox, &QDialogButtonBox::accepted, this, [this] { guarded([this] { accept(); }); });
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ProviderList, &QTreeWidget::currentItemChanged, this,
            [this] { guarded([this] { onProviderActivated(); }); });
    connect(NextButton, &QPushButton::clicked, this, [this] {
        Tabs->setCurrentWidget(ConnectionPage);
        if (UseDataSourceName->isChecked())
            DataSourceName->setFocus();
        else if (!m_fields.isEmpty() && m_fields.first().info.page == KeywordPage::Connection)
            m_fields.first().editor->setFocus();
        else
            UserName->setFocus();
    });
    connect(UseDataSourceName, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_updating)
            guarded([this] { setSourceMode(true); });
    });
    connect(UseDriverFields, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_updating)
            guarded([this] { setSourceMode(false); });
    });
    connect(DataSourceName, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        if (!m_updating && UseDataSourceName->isChecked())
            guarded([this, name] { chooseDataSource(name); });
    });
    connect(RefreshButton, &QPushButton::clicked, this, [this] {
        guarded([this] {
            fillDataSourceNames();
            fillProviderList();
            refreshAll();
        });
    });
    // textChanged, not textEdited: text set by assistive technology (AT-SPI) counts as typed.
    connect(UserName, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_updating)
            guarded([this, text] { onUserNameEdited(text); });
    });
    connect(Password, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_updating)
            guarded([this, text] { onPasswordEdited(text); });
    });
    connect(ShowPassword, &QCheckBox::toggled, this, [this](bool show) {
        Password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(BlankPassword, &QCheckBox::toggled, this, [this](bool blank) {
        if (!m_updating)
            guarded([this, blank] { onBlankPasswordToggled(blank); });
    });
    connect(AllowSavingPassword, &QCheckBox::toggled, this, [this](bool allow) {
        if (!m_updating)
            guarded([this, allow] { onAllowSavingToggled(allow); });
    });
    connect(AllGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_updating)
            guarded([this, item] { onGridItemChanged(item); });
    });
    connect(AddProperty, &QPushButton::clicked, this, [this] { guarded([this] { addProperty(); }); });
    connect(RemoveProperty, &QPushButton::clicked, this, [this] { guarded([this] { removeProperty(); }); });
    auto *removeAction = new QAction(AllGrid);
    removeAction->setShortcut(QKeySequence::Delete);
    removeAction->setShortcutContext(Qt::WidgetShortcut);
    AllGrid->addAction(removeAction);
    connect(removeAction, &QAction::triggered, this, [this] { guarded([this] { removeProperty(); }); });
    connect(TestConnection, &QPushButton::clicked, this, [this] { guarded([this] { onTestClicked(); }); });
    connect(m_test, &ConnectionTest::finished, this, [this](const TestResult &result) {
        guarded([this, result] { onTestFinished(result); });
    });
    connect(SaveAsDataLinkFile, &QPushButton::clicked, this, [this] { guarded([this] { saveAsDataLinkFile(); }); });
    connect(SaveAsDataSource, &QPushButton::clicked, this, [this] { guarded([this] { saveAsDataSource(); }); });
}

void DataLinkSheet::preset(const DataLinkSettings &settings, const QString &reason)
{
    m_properties = settings.properties;
    m_family = settings.family;
    m_allowSavingPassword = settings.allowSavingPassword;
    m_vacated.clear();
    ParseError->setText(reason);
    ParseError->setVisible(!reason.isEmpty());
    m_updating = true;
    const bool useDataSourceName = m_properties.contains(dsnKeyword) && !m_properties.contains(driverKeyword);
    (useDataSourceName ? UseDataSourceName : UseDriverFields)->setChecked(true);
    DataSourceName->setEnabled(useDataSourceName);
    RefreshButton->setEnabled(useDataSourceName);
    m_updating = false;
    rebuildFields();
    refreshAll();
    Tabs->setCurrentWidget(m_properties.isEmpty() ? ProviderPage : ConnectionPage);
}

DataLinkSettings DataLinkSheet::settings() const
{
    return {connectionKeywordsFirst(m_properties), m_family, m_allowSavingPassword};
}

void DataLinkSheet::setConnectionTestProgram(const QString &program)
{
    m_test->setHelperProgram(program);
}

bool DataLinkSheet::isTestRunning() const
{
    return m_test->isRunning();
}

QWidget *DataLinkSheet::fieldEditor(const QString &keyword) const
{
    for (const Field &field : m_fields) {
        if (field.info.keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return field.editor;
    }
    return nullptr;
}

QString DataLinkSheet::quotingWarningFor(const QString &keyword) const
{
    return m_warnings.value(folded(keyword));
}

// Provider tab

void DataLinkSheet::fillProviderList()
{
    const QSignalBlocker blocker(ProviderList);
    ProviderList->clear();
    auto *driversGroup = new QTreeWidgetItem(ProviderList, {tr("ODBC drivers")});
    driversGroup->setFlags(Qt::ItemIsEnabled);
    int usableDrivers = 0;
    const QList<DriverInfo> drivers = installedDrivers();
    for (const DriverInfo &driver : drivers) {
        const QString status = driver.libraryMissing
            ? tr("Not available: %1").arg(driver.missingReason)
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
        auto *sourcesGroup = new QTreeWidgetItem(ProviderList, {tr("Data sources")});
        sourcesGroup->setFlags(Qt::ItemIsEnabled);
        for (const DataSourceInfo &source : sources) {
            const QString status = source.system ? tr("System data source, driver %1").arg(source.driver)
                                                 : tr("User data source, driver %1").arg(source.driver);
            auto *item = new QTreeWidgetItem(sourcesGroup, {source.name, status});
            item->setData(0, KindRole, int(ProviderKind::DataSource));
            item->setData(0, NameRole, source.name);
            item->setToolTip(1, plainToolTip(status));
        }
    }
    ProviderList->expandAll();
    ProviderList->resizeColumnToContents(0);

    if (usableDrivers == 0) {
        const QString first = drivers.isEmpty()
            ? tr("No ODBC driver is installed, so there is nothing to connect with.")
            : tr("None of the ODBC drivers listed can be loaded, so there is nothing to connect with.");
        NoDriverMessage->setText(
            first + u' '
            + tr("Debian's packages add one: libsqliteodbc (SQLite), odbc-postgresql (PostgreSQL), "
                 "odbc-mariadb (MariaDB and MySQL) and tdsodbc (SQL Server and Sybase), for example with "
                 "\u201csudo apt install libsqliteodbc\u201d."));
    }
    NoDriverMessage->setVisible(usableDrivers == 0);
}

void DataLinkSheet::fillDataSourceNames()
{
    const bool wasUpdating = std::exchange(m_updating, true);
    const QString current = DataSourceName->currentText();
    DataSourceName->clear();
    for (const DataSourceInfo &source : dataSources())
        DataSourceName->addItem(source.name);
    DataSourceName->setEditText(current);
    m_updating = wasUpdating;
}

void DataLinkSheet::showProviderStatus()
{
    const QTreeWidgetItem *item = ProviderList->currentItem();
    ProviderStatus->setText(item && !item->text(1).isEmpty() ? item->text(1) : QString());
}

void DataLinkSheet::selectProviderFromProperties()
{
    const bool useDataSourceName = UseDataSourceName->isChecked();
    const QString name = m_properties.value(useDataSourceName ? dsnKeyword : driverKeyword);
    const auto kind = int(useDataSourceName ? ProviderKind::DataSource : ProviderKind::Driver);
    QTreeWidgetItem *match = nullptr;
    for (QTreeWidgetItemIterator it(ProviderList); *it && !name.isEmpty(); ++it) {
        if ((*it)->data(0, KindRole) == kind
            && (*it)->data(0, NameRole).toString().compare(name, Qt::CaseInsensitive) == 0) {
            match = *it;
            break;
        }
    }
    if (match && ProviderList->currentItem() != match) {
        const QSignalBlocker blocker(ProviderList);
        ProviderList->setCurrentItem(match);
    }
    showProviderStatus();
}

void DataLinkSheet::onProviderActivated()
{
    showProviderStatus();
    const QTreeWidgetItem *item = ProviderList->currentItem();
    if (m_updating || !item || !item->data(0, KindRole).isValid())
        return;
    const QString name = item->data(0, NameRole).toString();
    if (item->data(0, KindRole).toInt() == int(ProviderKind::Driver)) {
        chooseDriver(name);
    } else {
        m_updating = true;
        UseDataSourceName->setChecked(true);
        DataSourceName->setEnabled(true);
        RefreshButton->setEnabled(true);
        DataSourceName->setEditText(name);
        m_updating = false;
        chooseDataSource(name);
    }
}

void DataLinkSheet::chooseDriver(const QString &driver)
{
    m_properties.remove(dsnKeyword);
    m_properties.remove(fileDsnKeyword);
    m_properties.set(driverKeyword.toString(), driver);
    m_properties = connectionKeywordsFirst(m_properties);
    m_updating = true;
    UseDriverFields->setChecked(true);
    DataSourceName->setEnabled(false);
    RefreshButton->setEnabled(false);
    m_updating = false;
    updateFamily();
    refreshAll();
}

void DataLinkSheet::chooseDataSource(const QString &name)
{
    m_properties.remove(driverKeyword);
    m_properties.remove(fileDsnKeyword);
    if (name.isEmpty())
        m_properties.remove(dsnKeyword);
    else
        m_properties.set(dsnKeyword.toString(), name);
    m_properties = connectionKeywordsFirst(m_properties);
    updateFamily();
    refreshAll();
}

void DataLinkSheet::setSourceMode(bool useDataSourceName)
{
    DataSourceName->setEnabled(useDataSourceName);
    RefreshButton->setEnabled(useDataSourceName);
    if (useDataSourceName) {
        chooseDataSource(DataSourceName->currentText());
        return;
    }
    // Back to a driver: the one chosen on the Provider tab, if any.
    m_properties.remove(dsnKeyword);
    const QTreeWidgetItem *item = ProviderList->currentItem();
    if (item && item->data(0, KindRole) == int(ProviderKind::Driver))
        chooseDriver(item->data(0, NameRole).toString());
    else {
        updateFamily();
        refreshAll();
    }
}

void DataLinkSheet::updateFamily()
{
    const DriverFamily family = familyForProperties(m_properties);
    if (family == m_family)
        return;
    m_family = family;
    rebuildFields();
}

// The driver's fields on the Connection and Advanced tabs

void DataLinkSheet::rebuildFields()
{
    for (QFormLayout *layout : {DriverFieldsLayout, AdvancedFieldsLayout}) {
        while (layout->rowCount() > 0)
            layout->removeRow(0);
    }
    m_fields.clear();
    m_fieldErrors.clear();
    for (const KeywordInfo &info : keywordsFor(m_family)) {
        // The user name and the password have their own fields, common to every driver.
        if (info.role == KeywordRole::User || info.role == KeywordRole::Password)
            continue;
        const bool advanced = info.page == KeywordPage::Advanced;
        QWidget *page = advanced ? AdvancedFields : DriverFields;
        auto *row = new QWidget(page);
        auto *rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(2);
        auto *editLayout = new QHBoxLayout;
        QWidget *editor = makeFieldEditor(info, row);
        // The label sits outside the field's row, where Qt's accessibility does not look for it.
        editor->setAccessibleName(info.label);
        editLayout->addWidget(editor, 1);
        if (info.kind == KeywordKind::File) {
            // One mnemonic for several buttons would only cycle among them: with more than one
            // file on the page, each button is reached with Tab, after its field.
            const bool onlyFileOnPage = std::count_if(keywordsFor(m_family).cbegin(), keywordsFor(m_family).cend(),
                                                      [&info](const KeywordInfo &other) {
                                                          return other.kind == KeywordKind::File && other.page == info.page;
                                                      })
                == 1;
            auto *browse = new QPushButton(onlyFileOnPage ? tr("B&rowse\u2026") : tr("Browse\u2026"), row);
            browse->setAccessibleName(tr("Browse for %1").arg(info.label));
            browse->setObjectName(info.keyword + QStringLiteral("Browse"));
            browse->setAutoDefault(false);
            const QString keyword = info.keyword;
            connect(browse, &QPushButton::clicked, this, [this, keyword] { guarded([this, keyword] { browseForFile(keyword); }); });
            editLayout->addWidget(browse);
        }
        rowLayout->addLayout(editLayout);
        auto *warning = new QLabel(row);
        warning->setObjectName(info.keyword + QStringLiteral("Warning"));
        warning->setWordWrap(true);
        warning->setTextFormat(Qt::PlainText);
        warning->setStyleSheet(QStringLiteral("color: palette(link);"));
        warning->setVisible(false);
        rowLayout->addWidget(warning);
        QLabel *note = nullptr;
        if (!info.choiceNotes.isEmpty()) {
            note = new QLabel(row);
            note->setObjectName(info.keyword + QStringLiteral("Note"));
            // One short line each: wrapped text in a form row is given too little height.
            note->setTextFormat(Qt::PlainText);
            rowLayout->addWidget(note);
            editor->setAccessibleDescription(info.choiceNotes.join(u'\n'));
        }
        auto *label = new QLabel(info.label + u':', page);
        label->setBuddy(editor);
        (advanced ? AdvancedFieldsLayout : DriverFieldsLayout)->addRow(label, row);
        m_fields.append({info, editor, warning, note});
    }
    updateTabOrder();
}

QWidget *DataLinkSheet::makeFieldEditor(const KeywordInfo &info, QWidget *parent)
{
    const QString keyword = info.keyword;
    if (info.kind == KeywordKind::Choice) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(keyword);
        combo->setEditable(true);
        combo->addItem(QString()); // unset: the driver's default
        for (qsizetype i = 0; i < info.choices.size(); ++i) {
            if (info.choices.at(i).isEmpty())
                continue;
            combo->addItem(info.choices.at(i));
            if (i < info.choiceNotes.size())
                combo->setItemData(combo->count() - 1, info.choiceNotes.at(i), Qt::ToolTipRole);
        }
        combo->setEditText(QString());
        if (!info.defaultValue.isEmpty())
            combo->lineEdit()->setPlaceholderText(tr("Default: %1").arg(info.defaultValue));
        connect(combo, &QComboBox::currentTextChanged, this, [this, keyword](const QString &text) {
            if (!m_updating)
                guarded([this, keyword, text] { setPropertyFromField(keyword, text); });
        });
        return combo;
    }
    auto *line = new QLineEdit(parent);
    line->setObjectName(keyword);
    if (info.kind == KeywordKind::Password)
        line->setEchoMode(QLineEdit::Password);
    if (info.kind == KeywordKind::Number)
        line->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), line));
    if (!info.defaultValue.isEmpty())
        line->setPlaceholderText(tr("Default: %1").arg(info.defaultValue));
    connect(line, &QLineEdit::textChanged, this, [this, keyword](const QString &text) {
        if (!m_updating)
            guarded([this, keyword, text] { setPropertyFromField(keyword, text); });
    });
    return line;
}

void DataLinkSheet::browseForFile(const QString &keyword)
{
    const auto field = std::find_if(m_fields.cbegin(), m_fields.cend(),
                                    [&keyword](const Field &f) { return f.info.keyword == keyword; });
    if (field == m_fields.cend())
        return;
    const FileType type = field->info.fileType;
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    switch (type) {
    case FileType::Database:
        dialog.setWindowTitle(tr("Select Database File"));
        // A database that does not exist yet is a valid choice: SQLite creates it.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({tr("SQLite Databases (*.db *.sqlite *.sqlite3 *.db3)"), tr("All Files (*)")});
        break;
    case FileType::Certificate:
        dialog.setWindowTitle(tr("Select Certificate File"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({tr("Certificates (*.crt *.pem *.cer)"), tr("All Files (*)")});
        break;
    case FileType::Key:
        dialog.setWindowTitle(tr("Select Key File"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({tr("Private Keys (*.key *.pem)"), tr("All Files (*)")});
        break;
    case FileType::Folder:
        dialog.setWindowTitle(tr("Select Folder"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case FileType::Any:
        dialog.setWindowTitle(tr("Select File"));
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    }
    const QString current = fieldValue(field->info);
    if (!current.isEmpty()) {
        dialog.setDirectory(QFileInfo(current).absolutePath());
        dialog.selectFile(QFileInfo(current).fileName());
    }
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    {
        const QSignalBlocker blocker(field->editor);
        if (auto *line = qobject_cast<QLineEdit *>(field->editor))
            line->setText(file);
    }
    setPropertyFromField(keyword, file);
}

QString DataLinkSheet::containerKeyword(const KeywordInfo &info) const
{
    const KeywordInfo *container = findKeyword(m_family, info.container);
    return container ? fieldKeyword(*container) : info.container;
}

QString DataLinkSheet::fieldValue(const KeywordInfo &info) const
{
    if (info.container.isEmpty())
        return m_properties.value(fieldKeyword(info));
    return libpqParameter(m_properties.value(containerKeyword(info)), info.keyword).value_or(QString());
}

QString DataLinkSheet::fieldWarning(const KeywordInfo &info) const
{
    const QString error = m_fieldErrors.value(info.keyword);
    if (!error.isEmpty())
        return error;
    return quotingWarningFor(info.container.isEmpty() ? fieldKeyword(info) : containerKeyword(info));
}

QString DataLinkSheet::fieldKeyword(const KeywordInfo &info) const
{
    // The spelling the string already uses (an alias, another case) is the one kept.
    for (const Property &p : m_properties) {
        const KeywordInfo *known = findKeyword(m_family, p.keyword);
        if (known && known->keyword == info.keyword)
            return p.keyword;
    }
    return info.keyword;
}

void DataLinkSheet::setPropertyFromField(const QString &keyword, const QString &text)
{
    for (const Field &field : m_fields) {
        if (field.info.keyword != keyword)
            continue;
        if (field.info.container.isEmpty()) {
            editProperty(fieldKeyword(field.info), text);
            continue;
        }
        const QString container = containerKeyword(field.info);
        const std::optional<QString> updated =
            withLibpqParameter(m_properties.value(container), field.info.keyword, text);
        if (!updated) {
            // The driver reads this setting only inside the other keyword's value, which the
            // user wrote in a form we cannot edit safely: it stays as it is, and they are told.
            m_fieldErrors.insert(keyword, tr("%1 is not a list of libpq parameters (name=value \u2026), so this "
                                             "setting cannot be added to it. Correct %1 on the All tab.")
                                              .arg(container));
            continue;
        }
        m_fieldErrors.remove(keyword);
        editProperty(container, *updated);
    }
    refreshFields();
    refreshWarnings();
}

void DataLinkSheet::editProperty(const QString &keyword, const QString &value)
{
    // An emptied field drops its property; retyped, the property returns to its old place.
    const QString key = folded(keyword);
    if (value.isEmpty()) {
        const qsizetype index = m_properties.indexOf(keyword);
        if (index >= 0) {
            m_vacated.insert(key, index);
            m_properties.remove(keyword);
        }
    } else if (!m_properties.contains(keyword) && m_vacated.contains(key)) {
        m_properties = withPropertyAt(m_properties, m_vacated.take(key), keyword, value);
    } else {
        m_properties.set(keyword, value);
    }
}

void DataLinkSheet::refreshFields()
{
    const bool wasUpdating = std::exchange(m_updating, true);
    for (const Field &field : std::as_const(m_fields)) {
        const QString value = fieldValue(field.info);
        // A value that could not be stored stays in its field, for the user to see and correct.
        if (auto *line = qobject_cast<QLineEdit *>(field.editor)) {
            if (!m_fieldErrors.contains(field.info.keyword))
                setTextIfChanged(line, value);
        } else if (auto *combo = qobject_cast<QComboBox *>(field.editor); combo && combo->currentText() != value)
            combo->setEditText(value);
        if (field.note) {
            const qsizetype index = field.info.choices.indexOf(value.isEmpty() ? field.info.defaultValue : value);
            showWarning(field.note, index >= 0 ? field.info.choiceNotes.value(index) : QString());
        }
    }
    if (m_properties.contains(dsnKeyword) && DataSourceName->currentText() != m_properties.value(dsnKeyword))
        DataSourceName->setEditText(m_properties.value(dsnKeyword));
    m_updating = wasUpdating;
}

// Log-on fields

void DataLinkSheet::refreshLogon()
{
    const bool wasUpdating = std::exchange(m_updating, true);
    setTextIfChanged(UserName, m_properties.value(userKeyword(m_properties, m_family)));
    const QString passwordKey = passwordKeyword(m_properties, m_family);
    const bool blank = m_properties.contains(passwordKey) && m_properties.value(passwordKey).isEmpty();
    BlankPassword->setChecked(blank);
    Password->setEnabled(!blank);
    setTextIfChanged(Password, m_properties.value(passwordKey));
    AllowSavingPassword->setChecked(m_allowSavingPassword);
    AllowSavingNote->setText(m_allowSavingPassword ? QString()
                                                   : tr("The connection string will not contain the password."));
    m_updating = wasUpdating;
}

void DataLinkSheet::onUserNameEdited(const QString &text)
{
    editProperty(userKeyword(m_properties, m_family), text);
    refreshWarnings();
}

void DataLinkSheet::onPasswordEdited(const QString &text)
{
    editProperty(passwordKeyword(m_properties, m_family), text);
    refreshWarnings();
}

void DataLinkSheet::onBlankPasswordToggled(bool blank)
{
    const QString keyword = passwordKeyword(m_properties, m_family);
    if (blank)
        m_properties.set(keyword, QString());
    else
        m_properties.remove(keyword);
    refreshLogon();
    refreshGrid();
    refreshWarnings();
}

void DataLinkSheet::onAllowSavingToggled(bool allow)
{
    m_allowSavingPassword = allow;
    refreshLogon();
    m_copyAs->refresh();
}

// All tab

void DataLinkSheet::refreshGrid()
{
    const bool wasUpdating = std::exchange(m_updating, true);
    AllGrid->setRowCount(int(m_properties.size()));
    for (int row = 0; row < AllGrid->rowCount(); ++row) {
        const Property &p = m_properties.at(row);
        QTableWidgetItem *name = AllGrid->item(row, 0);
        if (!name)
            AllGrid->setItem(row, 0, name = new QTableWidgetItem);
        QTableWidgetItem *value = AllGrid->item(row, 1);
        if (!value)
            AllGrid->setItem(row, 1, value = new QTableWidgetItem);
        name->setText(p.keyword);
        // A list of settings with a secret inside (pqopt's password) is edited masked as a
        // password is, and shown with only its secrets masked.
        const QStringList inside = isPasswordKeyword(p.keyword, m_family) ? QStringList() : secretValues({p}, m_family);
        const bool secret = isPasswordKeyword(p.keyword, m_family) || !inside.isEmpty();
        value->setData(IsSecretRole, secret);
        value->setData(SecretValueRole, secret ? p.value : QString());
        if (!inside.isEmpty())
            value->setText(maskSecrets(p.value, inside));
        else
            value->setText(secret && !p.value.isEmpty() ? maskedValue : p.value);
        const QString warning = m_warnings.value(folded(p.keyword));
        for (QTableWidgetItem *item : {name, value}) {
            item->setToolTip(plainToolTip(warning));
            item->setForeground(warning.isEmpty() ? palette().text() : palette().link());
        }
    }
    m_updating = wasUpdating;
}

void DataLinkSheet::onGridItemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    if (row < 0 || row >= m_properties.size())
        return;
    const Property current = m_properties.at(row);
    AllGridMessage->clear();
    if (item->column() == 0) {
        const QString keyword = item->text().trimmed();
        if (keyword == current.keyword) {
            refreshGrid();
            return;
        }
        const qsizetype existing = m_properties.indexOf(keyword);
        if (!isValidKeyword(keyword, Syntax::Odbc))
            AllGridMessage->setText(tr("\u201c%1\u201d cannot be a keyword of an ODBC connection string.").arg(keyword));
        else if (existing >= 0 && existing != row)
            AllGridMessage->setText(tr("There is already a property \u201c%1\u201d.").arg(keyword));
        else
            m_properties = renamedProperty(m_properties, row, keyword);
    } else {
        const bool secret = item->data(IsSecretRole).toBool();
        m_properties.set(current.keyword, secret ? item->data(SecretValueRole).toString() : item->text());
    }
    updateFamily();
    refreshAll();
}

void DataLinkSheet::addProperty()
{
    const QString base = tr("Keyword");
    QString keyword = base;
    for (int n = 2; m_properties.contains(keyword); ++n)
        keyword = base + QString::number(n);
    m_properties.set(keyword, QString());
    refreshAll();
    const int row = int(m_properties.indexOf(keyword));
    AllGrid->setCurrentCell(row, 0);
    AllGrid->setFocus();
    AllGrid->editItem(AllGrid->item(row, 0));
}

void DataLinkSheet::removeProperty()
{
    const int row = AllGrid->currentRow();
    if (row < 0 || row >= m_properties.size())
        return;
    m_properties.remove(m_properties.at(row).keyword);
    updateFamily();
    refreshAll();
    if (AllGrid->rowCount() > 0)
        AllGrid->setCurrentCell(std::min(row, AllGrid->rowCount() - 1), 0);
}

// Quoting warnings: shown beside the field concerned, and in the grid, before OK

void DataLinkSheet::refreshWarnings()
{
    m_warnings.clear();
    const DriverWriteResult written = connectionString(m_properties, m_family);
    QStringList lines;
    for (const QuotingWarning &warning : written.warnings) {
        m_warnings.insert(folded(warning.keyword), warning.reason);
        lines.append(tr("%1: %2").arg(warning.keyword, warning.reason));
    }
    for (const Field &field : std::as_const(m_fields))
        showWarning(field.warning, fieldWarning(field.info));
    showWarning(UserNameWarning, quotingWarningFor(userKeyword(m_properties, m_family)));
    showWarning(PasswordWarning, quotingWarningFor(passwordKeyword(m_properties, m_family)));
    showWarning(QuotingWarnings,
                lines.isEmpty() ? QString()
                                : tr("The driver cannot receive these values intact, so they are left out of "
                                     "the connection string:")
                        + u'\n' + lines.join(u'\n'));
    refreshGrid();
    m_copyAs->refresh();
}

void DataLinkSheet::refreshAll()
{
    selectProviderFromProperties();
    refreshFields();
    refreshLogon();
    refreshWarnings(); // refreshes the grid too, with the warnings marked
}

void DataLinkSheet::accept()
{
    if (!m_warnings.isEmpty()) {
        QStringList keywords;
        for (const Property &p : m_properties) {
            if (m_warnings.contains(folded(p.keyword)))
                keywords.append(p.keyword);
        }
        QMessageBox question(QMessageBox::Warning, windowTitle(),
                             tr("The driver cannot receive %1 intact, so the connection string will not contain "
                                "it.\nUse the connection string without it?")
                                 .arg(keywords.join(QStringLiteral(", "))),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (runDialog(question) != QMessageBox::Yes)
            return;
    }
    if (m_test->isRunning())
        m_test->cancel();
    QDialog::accept();
}

// Test Connection

void DataLinkSheet::onTestClicked()
{
    if (m_test->isRunning()) {
        m_test->cancel();
        return;
    }
    TestConnection->setText(tr("Cancel &Test"));
    TestProgress->setVisible(true);
    TestOutcome->setText(tr("Testing the connection\u2026"));
    m_test->start(connectionKeywordsFirst(m_properties), LoginTimeout->value());
}

void DataLinkSheet::onTestFinished(const TestResult &result)
{
    TestConnection->setText(tr("&Test Connection"));
    TestProgress->setVisible(false);
    switch (result.status) {
    case TestResult::Status::Success: {
        QString outcome = tr("Test connection succeeded.");
        // A warning that came with the success (a changed database, a server's notice).
        if (!result.information.isEmpty()) {
            const QString information = maskSecrets(result.information, secretValues(m_properties, m_family));
            outcome += u'\n'
                + tr("The driver said: %1")
                      .arg(result.sqlState.isEmpty() ? information
                                                     : tr("[SQLSTATE %1] %2").arg(result.sqlState, information));
        }
        TestOutcome->setText(outcome);
        break;
    }
    case TestResult::Status::Cancelled:
        TestOutcome->setText(tr("Test connection cancelled."));
        break;
    case TestResult::Status::Failure: {
        // The test masks its texts already; the sheet does not rely on it for what it shows.
        const QString message = maskSecrets(result.message, secretValues(m_properties, m_family));
        // The drivers' own words for TLS failures are terse or misleading: the verdict comes
        // first, in plain words, and the driver's text stays below it for a report.
        const QString verdict = explainConnectionFailure(result.sqlState, result.message);
        if (verdict.isEmpty()) {
            TestOutcome->setText(result.sqlState.isEmpty()
                                     ? tr("Test connection failed: %1").arg(message)
                                     : tr("Test connection failed [SQLSTATE %1]: %2").arg(result.sqlState, message));
        } else {
            const QString driverText = result.sqlState.isEmpty()
                ? message
                : tr("[SQLSTATE %1] %2").arg(result.sqlState, message);
            TestOutcome->setText(tr("Test connection failed: %1").arg(verdict) + u'\n'
                                 + tr("The driver said: %1").arg(driverText));
        }
        break;
    }
    }
}

// Save as data-link file

void DataLinkSheet::saveAsDataLinkFile()
{
    QFileDialog dialog(this, tr("Save as Data Link File"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The sheet asks itself, when the atomic write finds the file there.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Data Link Files (*.udl)"), tr("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("udl"));
    const QString directory = dataLinkDirectory();
    if (!directory.isEmpty())
        dialog.setDirectory(directory);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    const QString text = dataLinkFileString(settings());
    DataLinkWriteResult written = writeDataLinkFile(path, text, ExistingFile::Keep);
    if (written.status == DataLinkWriteResult::Status::AlreadyExists) {
        QMessageBox question(QMessageBox::Warning, dialog.windowTitle(),
                             tr("%1 already exists.\nDo you want to replace it?").arg(path),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (runDialog(question) != QMessageBox::Yes)
            return;
        written = writeDataLinkFile(path, text, ExistingFile::Replace);
    }
    if (written.ok())
        showMessage(QMessageBox::Information, tr("The data-link file %1 was saved.").arg(path));
    else
        showMessage(QMessageBox::Critical, written.error);
}

// Save as data source

void DataLinkSheet::saveAsDataSource()
{
    PropertyList properties = connectionKeywordsFirst(m_properties);
    if (!m_allowSavingPassword)
        properties = withoutPasswords(properties, m_family);
    // Checked before the name is asked: nothing the user types would make these writable.
    if (!properties.contains(driverKeyword)) {
        showMessage(QMessageBox::Warning,
                    tr("A data source is saved with its driver: choose a driver on the Provider tab first."));
        return;
    }
    if (const QString problem = dataSourceValueProblem(properties); !problem.isEmpty()) {
        showMessage(QMessageBox::Warning, problem);
        return;
    }
    SaveDataSourceDialog dialog(properties, m_allowSavingPassword, this);
    if (properties.contains(dsnKeyword))
        dialog.Name->setText(properties.value(dsnKeyword));
    for (;;) {
        // Asked again, with what was typed, until the name can be used or the user gives up.
        if (runDialog(dialog) != QDialog::Accepted)
            return;
        const QString problem = dataSourceNameProblem(dialog.name());
        if (problem.isEmpty())
            break;
        showMessage(QMessageBox::Warning, problem);
    }
    const QString name = dialog.name();
    const DataSourceScope scope = dialog.scope();
    if (dataSourceExists(name, scope)) {
        QMessageBox question(QMessageBox::Warning, dialog.windowTitle(),
                             (scope == DataSourceScope::System
                                  ? tr("A system data source named %1 already exists.\nDo you want to replace it?")
                                  : tr("A user data source named %1 already exists.\nDo you want to replace it?"))
                                 .arg(name),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (runDialog(question) != QMessageBox::Yes)
            return;
    }
    const DataSourceWriteResult written = writeDataSource(name, properties, scope);
    if (written.ok)
        showMessage(QMessageBox::Information,
                    tr("The data source %1 was saved in %2.").arg(name, dataSourceFile(scope)));
    else
        showMessage(QMessageBox::Critical, written.error);
}

void DataLinkSheet::showMessage(int icon, const QString &text)
{
    QMessageBox box(QMessageBox::Icon(icon), windowTitle(), text, QMessageBox::Ok, this);
    runDialog(box);
}

void DataLinkSheet::updateTabOrder()
{
    QList<QWidget *> chain{UseDataSourceName, DataSourceName, RefreshButton, UseDriverFields};
    QList<QWidget *> advanced;
    for (const Field &field : std::as_const(m_fields)) {
        QList<QWidget *> &target = field.info.page == KeywordPage::Advanced ? advanced : chain;
        target.append(field.editor);
        if (auto *browse = field.editor->parentWidget()->findChild<QPushButton *>(field.info.keyword + QStringLiteral("Browse")))
            target.append(browse);
    }
    // The outcome can be selected and copied from the keyboard, to report a failure.
    chain << UserName << Password << ShowPassword << BlankPassword << AllowSavingPassword << TestConnection
          << TestOutcome;
    advanced << LoginTimeout;
    for (const QList<QWidget *> &list : {chain, advanced}) {
        for (qsizetype i = 1; i < list.size(); ++i)
            setTabOrder(list.at(i - 1), list.at(i));
    }
}
