/*
 * Keeps the connection form and the sheet model in step in both directions. Edits in the controls
 * call the model's setters, and the model's signals run the redraw methods, which write values
 * back with the controls' signals blocked, so that a redraw is not taken for another edit. The
 * driver's own fields come from a KeywordFieldSet, and each rebuild of it needs the tab order, the
 * catalogue connections and the database defaults set again. The constructor leaves model and
 * fields null, so setModel has to come before the page is used.
 */
#include "ConnectionPage.h"

#include "ApplicationHandler.h"
#include "ConnectionTest.h"
#include "DataSourceEntries.h"
#include "KeywordField.h"
#include "KeywordFieldSet.h"
#include "OdbcCatalogue.h"
#include "SecretKeys.h"
#include "SheetModel.h"
#include "SheetRules.h"
#include "ui_ConnectionPage.h"

#include <QCoreApplication>

using namespace datalinks;

namespace {
// Setting even the same text moves the cursor to the end and drops the selection, which would
// disturb typing, as a redraw can follow each keystroke.
void setTextIfChanged(QLineEdit *line, const QString &text)
{
    if (line->text() != text)
        line->setText(text);
}

// An empty text hides the label, so a warning that no longer applies leaves no gap.
void showWarning(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}
} // namespace

ConnectionPage::ConnectionPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ConnectionPage>())
    , m_catalogList(new ConnectionTest(this))
{
    m_ui->setupUi(this);
    // Keyboard-selectable text only takes click focus by itself; the outcome of a test is
    // reached with Tab, so that a failure can be copied into a report.
    m_ui->TestOutcome->setFocusPolicy(Qt::StrongFocus);
    for (QLabel *warning : {m_ui->UserNameWarning, m_ui->PasswordWarning})
        warning->setStyleSheet(QStringLiteral("color: palette(link);"));
    fillDataSourceNames();
    connect(m_catalogList, &ConnectionTest::finished, this,
            [this](const TestResult &result) { guarded([this, result] { onCatalogsListed(result); }); });
}

ConnectionPage::~ConnectionPage() = default;

void ConnectionPage::setModel(SheetModel *model)
{
    m_model = model;
    m_fields = new KeywordFieldSet(model, KeywordPage::Connection, m_ui->DriverFields, m_ui->DriverFieldsLayout);
    connect(m_fields, &KeywordFieldSet::rebuilt, this, &ConnectionPage::updateTabOrder);
    connect(m_fields, &KeywordFieldSet::rebuilt, this, &ConnectionPage::connectCatalogFields);
    connect(m_fields, &KeywordFieldSet::rebuilt, this, &ConnectionPage::redrawDataSourceDefaults);
    connect(model, &SheetModel::sourceModeChanged, this, &ConnectionPage::redrawSourceMode);
    connect(model, &SheetModel::sourceModeChanged, this, &ConnectionPage::redrawDataSourceDefaults);
    // The log-on is redrawn for every keyword, because the names of the user and password keywords
    // come from the model and are not fixed here as DSN is.
    connect(model, &SheetModel::propertyChanged, this, [this](const QString &keyword) {
        if (keyword.compare(u"DSN", Qt::CaseInsensitive) == 0) {
            redrawDataSourceName();
            redrawDataSourceDefaults();
        }
        redrawLogon();
    });
    connect(model, &SheetModel::propertiesReset, this, [this] {
        redrawDataSourceName();
        redrawDataSourceDefaults();
        redrawLogon();
    });
    connect(model, &SheetModel::catalogueChanged, this, &ConnectionPage::redrawDataSourceDefaults);
    connect(model, &SheetModel::familyChanged, this, &ConnectionPage::redrawLogon);
    connect(model, &SheetModel::warningsChanged, this, &ConnectionPage::redrawLogon);
    connect(model, &SheetModel::allowSavingPasswordChanged, this, &ConnectionPage::redrawLogon);
    connect(model, &SheetModel::catalogueChanged, this, &ConnectionPage::fillDataSourceNames);
    connectControls();
    // Signals sent before the connections above were made are missed, so the present state is
    // drawn once by hand. The controls are already connected by now; the blockers in the redraw
    // methods keep this first drawing from being written back to the model.
    redrawSourceMode();
    redrawDataSourceName();
    redrawDataSourceDefaults();
    redrawLogon();
    updateTabOrder();
    connectCatalogFields();
}

void ConnectionPage::connectControls()
{
    // A switch makes both radio buttons emit toggled, one with false and one with true. Acting on
    // true alone tells the model of each switch once.
    connect(m_ui->UseDataSourceName, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            guarded([this] { m_model->chooseDataSource(m_ui->DataSourceName->currentText()); });
    });
    connect(m_ui->UseDriverFields, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            guarded([this] { m_model->useDriverFields(); });
    });
    // While the driver's fields are in use, a change of this text must not choose a data source.
    connect(m_ui->DataSourceName, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        if (m_ui->UseDataSourceName->isChecked())
            guarded([this, name] { m_model->chooseDataSource(name); });
    });
    connect(m_ui->RefreshButton, &QPushButton::clicked, this, [this] {
        guarded([this] {
            fillDataSourceNames();
            m_model->rereadCatalogue();
        });
    });
    // textChanged, not textEdited: text set by assistive technology (AT-SPI) counts as typed.
    connect(m_ui->UserName, &QLineEdit::textChanged, this,
            [this](const QString &text) { guarded([this, text] { m_model->setUserName(text); }); });
    connect(m_ui->Password, &QLineEdit::textChanged, this,
            [this](const QString &text) { guarded([this, text] { m_model->setPassword(text); }); });
    connect(m_ui->ShowPassword, &QCheckBox::toggled, this, [this](bool show) {
        m_ui->Password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(m_ui->BlankPassword, &QCheckBox::toggled, this,
            [this](bool blank) { guarded([this, blank] { m_model->setBlankPassword(blank); }); });
    connect(m_ui->AllowSavingPassword, &QCheckBox::toggled, this,
            [this](bool allow) { guarded([this, allow] { m_model->setAllowSavingPassword(allow); }); });
    connect(m_ui->TestConnection, &QPushButton::clicked, this, &ConnectionPage::testRequested);
}

void ConnectionPage::focusFirstField()
{
    // The list is empty when the driver has no fields on this tab; the user name takes the focus
    // then.
    const QList<QWidget *> fields = m_fields->tabOrder();
    if (m_ui->UseDataSourceName->isChecked())
        m_ui->DataSourceName->setFocus();
    else if (!fields.isEmpty())
        fields.first()->setFocus();
    else
        m_ui->UserName->setFocus();
}

QWidget *ConnectionPage::fieldEditor(const QString &keyword) const
{
    return m_fields->editor(keyword);
}

// The button emits testRequested under either label, so the receiver has to tell a start from a
// cancel by its own state.
void ConnectionPage::showTestRunning(bool running)
{
    m_ui->TestConnection->setText(running ? QCoreApplication::translate("DataLinkSheet", "Cancel &Test")
                                          : QCoreApplication::translate("DataLinkSheet", "&Test Connection"));
    m_ui->TestProgress->setVisible(running);
}

void ConnectionPage::showTestOutcome(const QString &text)
{
    m_ui->TestOutcome->setText(text);
}

void ConnectionPage::setConnectionTestProgram(const QString &program)
{
    m_catalogList->setHelperProgram(program);
}

// Fields made by a rebuild have no connection yet, so this runs after each one. The captured field
// is also the sender, so it still exists whenever the lambda runs.
void ConnectionPage::connectCatalogFields()
{
    for (KeywordField *field : m_fields->fields()) {
        if (field->listsCatalogs())
            connect(field, &KeywordField::catalogsRequested, this,
                    [this, field] { guarded([this, field] { listCatalogs(field); }); });
    }
}

// In the helper, as Test Connection runs, with the log-on as it stands; a listing still running
// for an older request gives way.
void ConnectionPage::listCatalogs(KeywordField *field)
{
    // Stored before the start, so that the answer finds its field however soon it comes. A rebuild
    // may delete the field meanwhile; the QPointer is null then and onCatalogsListed drops the
    // answer.
    m_listedField = field;
    m_catalogList->startCatalogList(connectionKeywordsFirst(m_model->properties()), m_model->loginTimeout());
}

void ConnectionPage::onCatalogsListed(const TestResult &result)
{
    if (!m_listedField)
        return;
    if (result.status == TestResult::Status::Success) {
        m_listedField->setCatalogs(result.catalogs);
        return;
    }
    // A status that is neither success nor failure changes nothing on the page. For a failure, the
    // secret values among the properties are masked, because the outcome label can be selected and
    // copied.
    if (result.status == TestResult::Status::Failure) {
        // What is typed stays; why the list could not be had is said where a test's outcome is.
        const QString why = maskSecrets(failureText(result), secretValues(m_model->properties(), m_model->family()));
        showTestOutcome(QCoreApplication::translate("DataLinkSheet", "The databases could not be listed: %1").arg(why));
    }
}

// Clearing the box empties its text, and the first item added to an empty box becomes the current
// one. With "Sales" typed and "Archive" first in the list, the box would end up showing "Archive";
// the saved text is put back, listed or not, and the blocker keeps the steps between from choosing
// a data source.
void ConnectionPage::fillDataSourceNames()
{
    const QSignalBlocker blocker(m_ui->DataSourceName);
    const QString current = m_ui->DataSourceName->currentText();
    m_ui->DataSourceName->clear();
    for (const DataSourceInfo &source : dataSources())
        m_ui->DataSourceName->addItem(source.name);
    m_ui->DataSourceName->setEditText(current);
}

void ConnectionPage::redrawSourceMode()
{
    const bool useDataSourceName = m_model->usesDataSourceName();
    {
        // Checking one radio button unchecks the other, which emits toggled as well, so both are
        // blocked.
        const QSignalBlocker dataSource(m_ui->UseDataSourceName);
        const QSignalBlocker driver(m_ui->UseDriverFields);
        (useDataSourceName ? m_ui->UseDataSourceName : m_ui->UseDriverFields)->setChecked(true);
    }
    m_ui->DataSourceName->setEnabled(useDataSourceName);
    m_ui->RefreshButton->setEnabled(useDataSourceName);
}

void ConnectionPage::redrawDataSourceName()
{
    const PropertyList &properties = m_model->properties();
    // Without a DSN the box keeps its text, which is the name passed to chooseDataSource if the
    // user switches back. A DSN that is present but empty clears it.
    if (properties.contains(u"DSN") && m_ui->DataSourceName->currentText() != properties.value(u"DSN")) {
        const QSignalBlocker blocker(m_ui->DataSourceName);
        m_ui->DataSourceName->setEditText(properties.value(u"DSN"));
    }
}

// Through a data source an empty database field leaves the data source's own database, which
// the driver opens then: it is shown in the field's place. Read afresh, as the driver will.
void ConnectionPage::redrawDataSourceDefaults()
{
    const PropertyList &properties = m_model->properties();
    const QString dataSource = m_model->usesDataSourceName() ? dataSourceUsed(properties) : QString();
    QString database;
    if (!dataSource.isEmpty()) {
        // Just the DSN is passed in, so the values found are the data source's own and not what is
        // typed in the sheet. If several keywords have the database role, the last one is shown.
        const PropertyList asRead = asReadThroughDataSource({{QStringLiteral("DSN"), dataSource}}, m_model->family());
        for (const Property &p : asRead) {
            const KeywordInfo *info = findKeyword(m_model->family(), p.keyword);
            if (info && info->role == KeywordRole::Database)
                database = p.value;
        }
    }
    // This runs with an empty value too, so that the database of an earlier data source does not
    // linger after a switch to the driver's fields.
    for (KeywordField *field : m_fields->fields()) {
        if (field->info().role == KeywordRole::Database)
            field->setDataSourceValue(database);
    }
}

void ConnectionPage::redrawLogon()
{
    const PropertyList &properties = m_model->properties();
    // textChanged and toggled fire for changes made by code too, so without these blockers each
    // value drawn here would go back to the model as if the user had entered it.
    const QSignalBlocker user(m_ui->UserName);
    const QSignalBlocker password(m_ui->Password);
    const QSignalBlocker blankPassword(m_ui->BlankPassword);
    const QSignalBlocker allowSaving(m_ui->AllowSavingPassword);
    setTextIfChanged(m_ui->UserName, properties.value(m_model->userKeyword()));
    const QString passwordKey = m_model->passwordKeyword();
    // A password keyword that is present but empty means a blank password. If the keyword is PWD,
    // "PWD=" ticks the box and disables the line, while no PWD at all leaves the box clear and the
    // line open for typing.
    const bool blank = properties.contains(passwordKey) && properties.value(passwordKey).isEmpty();
    m_ui->BlankPassword->setChecked(blank);
    m_ui->Password->setEnabled(!blank);
    setTextIfChanged(m_ui->Password, properties.value(passwordKey));
    m_ui->AllowSavingPassword->setChecked(m_model->allowSavingPassword());
    m_ui->AllowSavingNote->setText(
        m_model->allowSavingPassword()
            ? QString()
            : QCoreApplication::translate("DataLinkSheet", "The connection string will not contain the password."));
    showWarning(m_ui->UserNameWarning, m_model->quotingWarningFor(m_model->userKeyword()));
    showWarning(m_ui->PasswordWarning, m_model->quotingWarningFor(passwordKey));
}

void ConnectionPage::updateTabOrder()
{
    QList<QWidget *> chain{m_ui->UseDataSourceName, m_ui->DataSourceName, m_ui->RefreshButton, m_ui->UseDriverFields};
    chain << m_fields->tabOrder();
    // The outcome can be selected and copied from the keyboard, to report a failure.
    chain << m_ui->UserName << m_ui->Password << m_ui->ShowPassword << m_ui->BlankPassword
          << m_ui->AllowSavingPassword << m_ui->TestConnection << m_ui->TestOutcome;
    // Each call places one widget after the one before it, so the pairs run from front to back.
    // With two driver fields the chain has 13 widgets and takes 12 calls.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}
