/*
 * Builds the row for one driver keyword and carries its value both ways. makeEditor creates either
 * a line edit or an editable combo box, and the other methods go by which of m_line and m_combo is
 * set. Values come in silently through setValue and go out through valueChanged. For a database
 * list, catalogsRequested asks the owner for the names and setCatalogs takes the answer, with
 * m_openWhenListed remembering in between whether the list should open.
 */
#include "KeywordField.h"

#include "ApplicationHandler.h"
#include "CatalogComboBox.h"
#include "DialogRunner.h"
#include "LabelledComboBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace datalinks;

// The texts keep the context they were translated under when the sheet built its rows itself.
KeywordField::KeywordField(const KeywordInfo &info, bool onlyFileOnPage, QWidget *parent)
    : QWidget(parent)
    , m_info(info)
{
    auto *rowLayout = new QVBoxLayout(this);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(2);
    auto *editLayout = new QHBoxLayout;
    // Has to come before the rest of the row: it sets m_line, m_combo and m_catalogs, which the
    // steps below test.
    m_editor = makeEditor();
    // Keeps the text the editor was built with, such as "Default: 5432", so that
    // setDataSourceValue can put it back.
    if (QLineEdit *line = m_combo ? m_combo->lineEdit() : m_line)
        m_defaultPlaceholder = line->placeholderText();
    // The label sits outside the field's row, where Qt's accessibility does not look for it.
    m_editor->setAccessibleName(info.label);
    editLayout->addWidget(m_editor, 1);
    if (info.kind == KeywordKind::File) {
        m_browse = new QPushButton(onlyFileOnPage ? QCoreApplication::translate("DataLinkSheet", "B&rowse\u2026")
                                                  : QCoreApplication::translate("DataLinkSheet", "Browse\u2026"),
                                   this);
        m_browse->setAccessibleName(QCoreApplication::translate("DataLinkSheet", "Browse for %1").arg(info.label));
        m_browse->setObjectName(info.keyword + QStringLiteral("Browse"));
        // Push buttons in a dialog are auto-default, so pressing Enter in a field could otherwise
        // open the file dialog.
        m_browse->setAutoDefault(false);
        connect(m_browse, &QPushButton::clicked, this, [this] { guarded([this] { browse(); }); });
        editLayout->addWidget(m_browse);
    }
    if (m_catalogs) {
        m_refresh = new QToolButton(this);
        m_refresh->setObjectName(info.keyword + QStringLiteral("Refresh"));
        m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        const QString refreshName = QCoreApplication::translate("DataLinkSheet", "List the server's databases");
        m_refresh->setAccessibleName(refreshName);
        m_refresh->setToolTip(refreshName);
        connect(m_refresh, &QToolButton::clicked, this, [this] {
            // Someone who pressed the button did not open the list, so it must not spring open
            // when the names come, even if an earlier opening is still waiting.
            m_openWhenListed = false;
            emit catalogsRequested();
        });
        editLayout->addWidget(m_refresh);
    }
    rowLayout->addLayout(editLayout);
    m_warning = new QLabel(this);
    m_warning->setObjectName(info.keyword + QStringLiteral("Warning"));
    m_warning->setWordWrap(true);
    // Plain text, so that a reason containing "<" is shown as written.
    m_warning->setTextFormat(Qt::PlainText);
    m_warning->setStyleSheet(QStringLiteral("color: palette(link);"));
    m_warning->setVisible(false);
    rowLayout->addWidget(m_warning);
    // Without notes the label is not created, and showNoteFor then does nothing.
    if (!info.choiceNotes.isEmpty()) {
        m_note = new QLabel(this);
        m_note->setObjectName(info.keyword + QStringLiteral("Note"));
        // One short line each: wrapped text in a form row is given too little height.
        m_note->setTextFormat(Qt::PlainText);
        rowLayout->addWidget(m_note);
        // The label shows the note of one choice at a time; a screen reader gets them all here.
        m_editor->setAccessibleDescription(info.choiceNotes.join(u'\n'));
    }
}

// Picks the editor by kind, and by role for a database. A database keyword of kind File matches
// neither combo box and ends as a line edit, beside which the constructor puts Browse.
QWidget *KeywordField::makeEditor()
{
    if (m_info.kind == KeywordKind::Choice) {
        m_combo = new LabelledComboBox(this);
        m_combo->setObjectName(m_info.keyword);
        m_combo->setEditable(true);
        m_combo->addItem(QString()); // unset: the driver's default
        // The index i keeps notes and choices paired, while the list's own index differs because
        // of the blank entry: with choices "a" and "b", "a" is i = 0 but item 1. Empty choices are
        // skipped, as the blank entry already stands for them.
        for (qsizetype i = 0; i < m_info.choices.size(); ++i) {
            if (m_info.choices.at(i).isEmpty())
                continue;
            m_combo->addItem(m_info.choices.at(i));
            // There may be fewer notes than choices; those without one get no tooltip.
            if (i < m_info.choiceNotes.size())
                m_combo->setItemData(m_combo->count() - 1, m_info.choiceNotes.at(i), Qt::ToolTipRole);
        }
        m_combo->setEditText(QString());
        if (!m_info.defaultValue.isEmpty())
            m_combo->lineEdit()->setPlaceholderText(QCoreApplication::translate("DataLinkSheet", "Default: %1").arg(m_info.defaultValue));
        // Connected after the list is filled, so that building the field does not announce a
        // value.
        connect(m_combo, &QComboBox::currentTextChanged, this, &KeywordField::valueChanged);
        return m_combo;
    }
    // The database of a driver with a server: typed, or chosen from what the server offers.
    if (m_info.role == KeywordRole::Database && m_info.kind == KeywordKind::Text) {
        m_catalogs = new CatalogComboBox(this);
        // The same widget under both pointers: m_combo serves the code common to all combo boxes,
        // m_catalogs what only the database list can do.
        m_combo = m_catalogs;
        m_combo->setObjectName(m_info.keyword);
        m_combo->setEditText(QString());
        if (!m_info.defaultValue.isEmpty())
            m_combo->lineEdit()->setPlaceholderText(QCoreApplication::translate("DataLinkSheet", "Default: %1").arg(m_info.defaultValue));
        connect(m_combo, &QComboBox::currentTextChanged, this, &KeywordField::valueChanged);
        connect(m_catalogs, &CatalogComboBox::popupRequested, this, [this] {
            // Names already listed are not asked for again; the refresh button does that.
            if (m_catalogs->count() > 0)
                return;
            m_openWhenListed = true;
            emit catalogsRequested();
        });
        return m_combo;
    }
    m_line = new QLineEdit(this);
    m_line->setObjectName(m_info.keyword);
    if (m_info.kind == KeywordKind::Password)
        m_line->setEchoMode(QLineEdit::Password);
    // Limits typing to 0 through 2147483647, with an empty field still possible. Text set by
    // setValue is not held to it, so a preset "abc" would still be shown.
    if (m_info.kind == KeywordKind::Number)
        m_line->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), m_line));
    if (!m_info.defaultValue.isEmpty())
        m_line->setPlaceholderText(QCoreApplication::translate("DataLinkSheet", "Default: %1").arg(m_info.defaultValue));
    // textChanged, not textEdited: text set by assistive technology (AT-SPI) counts as typed.
    connect(m_line, &QLineEdit::textChanged, this, &KeywordField::valueChanged);
    return m_line;
}

QString KeywordField::value() const
{
    return m_combo ? m_combo->currentText() : m_line->text();
}

void KeywordField::setValue(const QString &value)
{
    {
        // The blocker keeps valueChanged from firing for a value that did not come from the user.
        // Equal text is not set again, which would move the cursor while someone types.
        const QSignalBlocker blocker(m_editor);
        if (m_line && m_line->text() != value)
            m_line->setText(value);
        else if (m_combo && m_combo->currentText() != value)
            m_combo->setEditText(value);
    }
    // Also runs when the text was already the same, as when a typed value is handed back, so the
    // note still follows it.
    showNoteFor(value);
}

void KeywordField::setWarning(const QString &text)
{
    m_warning->setText(text);
    m_warning->setVisible(!text.isEmpty());
}

void KeywordField::setCatalogs(const QStringList &names)
{
    if (!m_catalogs)
        return;
    {
        // Clearing and refilling would announce values nobody chose. It also changes the edit
        // text: with "sales" typed and "hr" first in the names, the field could end up reading
        // "hr", so the typed text is put back.
        const QSignalBlocker blocker(m_catalogs);
        const QString typed = m_catalogs->currentText();
        m_catalogs->clear();
        m_catalogs->addItems(names);
        m_catalogs->setEditText(typed);
    }
    // The field may have been hidden by a change of tab while the names were on their way.
    if (m_openWhenListed && !names.isEmpty() && m_catalogs->isVisible())
        m_catalogs->showPopup();
    // Cleared for an empty answer too, so that a later list does not open by itself.
    m_openWhenListed = false;
}

void KeywordField::setDataSourceValue(const QString &value)
{
    QLineEdit *line = m_combo ? m_combo->lineEdit() : m_line;
    if (!line)
        return;
    // A placeholder shows while the field is empty and is not part of value(), so the data
    // source's own value is never mistaken for one the user typed.
    line->setPlaceholderText(value.isEmpty()
                                 ? m_defaultPlaceholder
                                 : QCoreApplication::translate("DataLinkSheet", "From the data source: %1").arg(value));
}

void KeywordField::showNoteFor(const QString &value)
{
    if (!m_note)
        return;
    // An empty field is explained by its default. With choices "disable" and "require" and the
    // default "disable", an empty value gives index 0; a typed "other" gives -1 and hides the
    // note.
    const qsizetype index = m_info.choices.indexOf(value.isEmpty() ? m_info.defaultValue : value);
    const QString note = index >= 0 ? m_info.choiceNotes.value(index) : QString();
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

void KeywordField::browse()
{
    QFileDialog dialog(window());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The file type sets the title, what may be selected and the name filters. Certificates and
    // keys must already exist, whereas Any also accepts a name that does not.
    switch (m_info.fileType) {
    case FileType::Database:
        dialog.setWindowTitle(QCoreApplication::translate("DataLinkSheet", "Select Database File"));
        // A database that does not exist yet is a valid choice: SQLite creates it.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({QCoreApplication::translate("DataLinkSheet", "SQLite Databases (*.db *.sqlite *.sqlite3 *.db3)"), QCoreApplication::translate("DataLinkSheet", "All Files (*)")});
        break;
    case FileType::Certificate:
        dialog.setWindowTitle(QCoreApplication::translate("DataLinkSheet", "Select Certificate File"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QCoreApplication::translate("DataLinkSheet", "Certificates (*.crt *.pem *.cer)"), QCoreApplication::translate("DataLinkSheet", "All Files (*)")});
        break;
    case FileType::Key:
        dialog.setWindowTitle(QCoreApplication::translate("DataLinkSheet", "Select Key File"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QCoreApplication::translate("DataLinkSheet", "Private Keys (*.key *.pem)"), QCoreApplication::translate("DataLinkSheet", "All Files (*)")});
        break;
    case FileType::Folder:
        dialog.setWindowTitle(QCoreApplication::translate("DataLinkSheet", "Select Folder"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case FileType::Any:
        dialog.setWindowTitle(QCoreApplication::translate("DataLinkSheet", "Select File"));
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    }
    const QString current = value();
    // Starts from the current value: /etc/ssl/ca.pem opens /etc/ssl with ca.pem selected. A
    // relative path is resolved against the program's working directory.
    if (!current.isEmpty()) {
        dialog.setDirectory(QFileInfo(current).absolutePath());
        dialog.selectFile(QFileInfo(current).fileName());
    }
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // setValue blocks the editor's signal, so the change is announced here by hand, once.
    setValue(file);
    emit valueChanged(file);
}
