#pragma once

#include "DataLinkSource.h"

#include <QObject>

#include <functional>

class QBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The sheet's "Copy as" button, its menu of forms for the chosen driver, and the read-only
// preview of the last form chosen. Choosing a form copies its text (see datalinks::CopyAs).
class CopyAsMenu : public QObject
{
    Q_OBJECT

public:
    // The button goes at buttonIndex of buttonRow, the preview at previewIndex of
    // previewLayout; settings gives the sheet's settings whenever they are needed.
    CopyAsMenu(QWidget *sheet, QBoxLayout *buttonRow, int buttonIndex, QBoxLayout *previewLayout, int previewIndex,
               std::function<datalinks::DataLinkSettings()> settings);

    // Redraws the preview from the sheet's settings; nothing is copied.
    void refresh();
    QPushButton *button() const { return m_button; }

private:
    void fillMenu();
    void choose(const QString &formId);

    std::function<datalinks::DataLinkSettings()> m_settings;
    QPushButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    QPlainTextEdit *m_preview = nullptr;
    QLabel *m_note = nullptr;
    QString m_formId;
};
