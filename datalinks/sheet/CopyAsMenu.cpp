/*
 * Turns the sheet's settings into text of a chosen form, previews it and copies it. The settings
 * are fetched through a callback at each use, so menu, preview and copy follow the sheet as it
 * stands. Choosing a form stores its id and refreshes the preview before anything reaches the
 * clipboard; a later refresh redraws that same form without copying.
 */
#include "CopyAsMenu.h"

#include "CopyAs.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace datalinks;

CopyAsMenu::CopyAsMenu(QWidget *sheet, QBoxLayout *buttonRow, int buttonIndex, QBoxLayout *previewLayout,
                       int previewIndex, std::function<DataLinkSettings()> settings)
    : QObject(sheet)
    , m_settings(std::move(settings))
{
    m_button = new QPushButton(tr("Cop&y as"), sheet);
    m_button->setObjectName(QStringLiteral("CopyAsButton"));
    m_button->setAutoDefault(false);
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("CopyAsMenu"));
    m_button->setMenu(m_menu);
    buttonRow->insertWidget(buttonIndex, m_button);

    m_preview = new QPlainTextEdit(sheet);
    m_preview->setObjectName(QStringLiteral("CopyAsPreview"));
    m_preview->setReadOnly(true);
    m_preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_preview->setMaximumHeight(m_preview->fontMetrics().lineSpacing() * 4);
    m_preview->setAccessibleName(tr("Copied text"));
    m_note = new QLabel(sheet);
    m_note->setObjectName(QStringLiteral("CopyAsNote"));
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);
    // Both go in at the same index, so the preview, inserted last, comes before the note.
    previewLayout->insertWidget(previewIndex, m_note);
    previewLayout->insertWidget(previewIndex, m_preview);
    m_preview->hide();
    m_note->hide();

    // The driver decides which forms there are, so the menu is made as it opens.
    connect(m_menu, &QMenu::aboutToShow, this, &CopyAsMenu::fillMenu);
    // This already calls the settings callback, so it must work while the sheet is still being
    // built.
    fillMenu();
}

void CopyAsMenu::fillMenu()
{
    // The menu owns its actions, so clearing deletes them together with their connections.
    m_menu->clear();
    for (const Form *form : copyAsForms(m_settings().family)) {
        QAction *action = m_menu->addAction(form->title);
        action->setObjectName(QStringLiteral("CopyAs_") + form->id);
        const QString id = form->id;
        connect(action, &QAction::triggered, this, [this, id] { choose(id); });
    }
}

void CopyAsMenu::choose(const QString &formId)
{
    m_formId = formId;
    refresh();
    const Form *form = findForm(m_formId);
    // An empty preview means the form cannot express these settings; the note says so and the
    // clipboard keeps what it had.
    if (!form || m_preview->toPlainText().isEmpty())
        return;
    // A text that would connect less safely is shown with its warning, and copied only when the
    // user says so.
    const CopyAsText text = copyAsText(m_settings(), *form);
    if (!text.weakened.isEmpty() && !confirmWeakerCopy(m_button->window(), text))
        return;
    writeClipboard(text.text);
}

void CopyAsMenu::refresh()
{
    // An id that matches no form leaves preview and note as they are.
    const Form *form = findForm(m_formId);
    if (!form)
        return;
    const CopyAsText text = copyAsText(m_settings(), *form);
    m_preview->setPlainText(text.text);
    m_note->setText(text.note);
    m_preview->setVisible(!text.text.isEmpty());
    m_note->show();
}
