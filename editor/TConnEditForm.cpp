#include "TConnEditForm.h"

#include "AdoConEd.h"
#include "Exceptions.h"
#include "ApplicationHandler.h"
#include "DataLinkDrop.h"
#include "DataLinkFiles.h"
#include "FormScaling.h"
#include "HelpRequest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QScreen>

TConnEditForm::TConnEditForm(QWidget *parent, DirectoryLookup dataLinkDirectory)
    : QDialog(parent)
    , m_dataLinkDirectory(dataLinkDirectory ? std::move(dataLinkDirectory) : DirectoryLookup(GetDataLinkDirectory))
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // A field's text is never cut: lift QLineEdit's default limit of 32767 characters.
    ConnectionString->setMaxLength(std::numeric_limits<int>::max());
    scaleToFont();
    connectHandlers();
    guarded([this] { FormCreate(this); });
}

TConnEditForm::~TConnEditForm()
{
    // The fields' colours give them palettes of their own, new in every editor, and the style
    // caches its drawings of a control per palette. Those drawings can never be drawn again once
    // the editor is gone, but the cache would keep them until it filled, about 40 KB a run; the
    // editor takes them with it.
    QPixmapCache::clear();
}

void TConnEditForm::connectHandlers()
{
    // A radio button's OnClick fires only when it turns from unchecked to checked.
    for (QRadioButton *radio : {UseDataLinkFile, UseConnectionString}) {
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
            updateTabStop(radio, checked);
            if (checked)
                guarded([this, radio] { SourceButtonClick(radio); });
        });
        updateTabStop(radio, radio->isChecked());
    }
    connect(OkButton, &QPushButton::clicked, this, [this] { guarded([this] { OkButtonClick(OkButton); }); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(HelpButton, &QPushButton::clicked, this, [this] { guarded([this] { HelpButtonClick(HelpButton); }); });
    connect(Browse, &QPushButton::clicked, this, [this] { guarded([this] { BrowseClick(Browse); }); });
    connect(Build, &QPushButton::clicked, this, [this] { guarded([this] { BuildClick(Build); }); });
    for (QWidget *control : {static_cast<QWidget *>(OkButton), static_cast<QWidget *>(CancelButton),
                             static_cast<QWidget *>(HelpButton), static_cast<QWidget *>(UseDataLinkFile),
                             static_cast<QWidget *>(DataLinkFile), static_cast<QWidget *>(DataLinkFile->lineEdit()),
                             static_cast<QWidget *>(Browse), static_cast<QWidget *>(UseConnectionString),
                             static_cast<QWidget *>(ConnectionString), static_cast<QWidget *>(Build)})
        control->installEventFilter(this);
    DataLinkFile->setAcceptDrops(true);
}

void TConnEditForm::scaleToFont()
{
    // The edit box and the combo box take the height their font gives them; scaling leaves it.
    for (QWidget *field : {static_cast<QWidget *>(DataLinkFile), static_cast<QWidget *>(ConnectionString)})
        field->resize(field->width(), field->sizeHint().height());

    const int measured = textHeightOfZero(font());
    QSize client = designClientSize;
    if (measured != designTextHeight) {
        for (QWidget *control : {static_cast<QWidget *>(OkButton), static_cast<QWidget *>(CancelButton),
                                 static_cast<QWidget *>(HelpButton), static_cast<QWidget *>(SourceofConnection),
                                 static_cast<QWidget *>(UseDataLinkFile), static_cast<QWidget *>(Browse),
                                 static_cast<QWidget *>(UseConnectionString), static_cast<QWidget *>(Build)})
            scaleControl(control, measured, designTextHeight);
        for (QWidget *field : {static_cast<QWidget *>(DataLinkFile), static_cast<QWidget *>(ConnectionString)})
            scaleControl(field, measured, designTextHeight, /*keepHeight=*/true);
        client = QSize(mulDivRound(client.width(), measured, designTextHeight),
                       mulDivRound(client.height(), measured, designTextHeight));
    }
    setFixedSize(client);
}

QString TConnEditForm::ExecuteEditor(const QString &initial)
{
    QString result = initial;
    UseDataLinkFile->setChecked(true);
    const EditorState loaded = loadConnectionString(initial, m_dataLinkDirectory);
    if (loaded.useDataLinkFile) {
        DataLinkFile->setEditText(loaded.dataLinkFile);
    } else {
        ConnectionString->setText(loaded.connectionString);
        UseConnectionString->setChecked(true);
    }
    SourceButtonClick(nullptr);
    if (exec() == mrOk)
        result = composeConnectionString(state(), m_dataLinkDirectory);
    return result;
}

EditorState TConnEditForm::state() const
{
    return {!UseConnectionString->isChecked(), DataLinkFile->currentText(), ConnectionString->text()};
}

void TConnEditForm::SourceButtonClick(QObject *sender)
{
    Q_UNUSED(sender);
    const Enabling rules = enablingFor(UseDataLinkFile->isChecked(), UseConnectionString->isChecked());
    DataLinkFile->setEnabled(rules.dataLinkFileEnabled);
    setFieldColour(DataLinkFile, fieldColourFor(DataLinkFile->isEnabled()));
    Browse->setEnabled(DataLinkFile->isEnabled());
    ConnectionString->setEnabled(rules.connectionStringEnabled);
    setFieldColour(ConnectionString, fieldColourFor(ConnectionString->isEnabled()));
    Build->setEnabled(ConnectionString->isEnabled());
    setActiveControl(DataLinkFile->isEnabled() ? static_cast<QWidget *>(DataLinkFile) : ConnectionString);
}

void TConnEditForm::FormCreate(QObject *sender)
{
    Q_UNUSED(sender);
    m_helpContext = helpContextId;
    ListDataLinkFiles(DataLinkFile->Items(), m_dataLinkDirectory() + QStringLiteral("/*.udl"));
}

void TConnEditForm::HelpButtonClick(QObject *sender)
{
    Q_UNUSED(sender);
    HelpRequest::instance().contextHelp(m_helpContext);
}

void TConnEditForm::BrowseClick(QObject *sender)
{
    Q_UNUSED(sender);
    DataLinkFile->setEditText(BrowseDataLinkFile(this, DataLinkFile->currentText()));
}

void TConnEditForm::BuildClick(QObject *sender)
{
    Q_UNUSED(sender);
    ConnectionString->setText(ShowDataLinkDialog(this, ConnectionString->text()));
}

void TConnEditForm::OkButtonClick(QObject *sender)
{
    Q_UNUSED(sender);
    // A file name is bytes; the result is text, and no text names bytes that are not UTF-8. A
    // stand-in such as "\xFF" would name another file, so the user is told instead.
    if (UseDataLinkFile->isChecked() && DataLinkFile->currentTextIsUntextualName())
        throw Exception(tr("The name of the data-link file \u201c%1\u201d is not valid UTF-8, so a connection "
                           "string cannot name it. Rename the file, or choose another")
                            .arg(DataLinkFile->currentText()));
    done(mrOk);
}

void TConnEditForm::reject()
{
    // Esc and the close box end the dialog as Cancel does.
    done(mrCancel);
}

bool TConnEditForm::handleDialogKey(const QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool escape = key->key() == Qt::Key_Escape;
    const bool help = key->key() == Qt::Key_F1;
    if (!enter && !escape && !help)
        return false;
    // Neither Enter nor Esc acts while Shift, Ctrl or Alt is held.
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return enter || escape;
    if (help) {
        guarded([this] { HelpRequest::instance().contextHelp(m_helpContext); });
    } else if (escape) {
        CancelButton->click();
    } else {
        auto *focusedButton = qobject_cast<QPushButton *>(focusWidget());
        (focusedButton ? focusedButton : OkButton)->click();
    }
    return true;
}

bool TConnEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleDialogKey(static_cast<QKeyEvent *>(event)))
        return true;
    if ((watched == DataLinkFile || watched == DataLinkFile->lineEdit()) && handleDataLinkDrop(DataLinkFile, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TConnEditForm::keyPressEvent(QKeyEvent *event)
{
    if (!handleDialogKey(event))
        QDialog::keyPressEvent(event);
}

void TConnEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (m_activeControl)
        m_activeControl->setFocus(Qt::OtherFocusReason);
}

void TConnEditForm::setActiveControl(QWidget *control)
{
    m_activeControl = control;
    control->setFocus(Qt::OtherFocusReason);
}

void TConnEditForm::setFieldColour(QWidget *field, FieldColour colour)
{
    const QPalette system = QApplication::palette();
    const QColor color = colour == FieldColour::Window ? system.color(QPalette::Base) : system.color(QPalette::Button);
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, color);
    field->setPalette(palette);
}

void TConnEditForm::updateTabStop(QRadioButton *radio, bool checked)
{
    // Only the checked radio button is a tab stop; the other is reached by click or mnemonic.
    radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}
