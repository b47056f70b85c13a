#pragma once

#include "DriverKeywords.h"

#include <QWidget>

class CatalogComboBox;
class QComboBox;
class QLabel;
class QToolButton;
class QLineEdit;
class QPushButton;

// One driver keyword's row on the Connection or Advanced tab: its editor (a line, or an editable
// list for a choice), a Browse button for a file, a warning under it, and for choices that
// explain theirs, what the chosen value does. The editor is named after the keyword, the others
// after it with Browse, Warning and Note; the label stays in the page's form, outside the row.
class KeywordField : public QWidget
{
    Q_OBJECT

public:
    // With more than one file on its page, Browse has no mnemonic: one shared by several
    // buttons would only cycle among them.
    KeywordField(const datalinks::KeywordInfo &info, bool onlyFileOnPage, QWidget *parent = nullptr);

    const datalinks::KeywordInfo &info() const { return m_info; }
    QWidget *editor() const { return m_editor; }
    // The Browse button, or nullptr when the keyword names no file.
    QPushButton *browseButton() const { return m_browse; }
    // The button that lists the server's databases, or nullptr when the field lists none.
    QToolButton *refreshButton() const { return m_refresh; }

    QString value() const;
    // Shows the value without announcing it as an edit.
    void setValue(const QString &value);
    // An empty text hides the warning.
    void setWarning(const QString &text);
    // Whether the field is the list of the server's databases (catalogsRequested, setCatalogs).
    bool listsCatalogs() const { return m_catalogs != nullptr; }
    // The server's databases, as the choices of the list; what the field holds stays. Opens the
    // list when the user had opened it before the names came.
    void setCatalogs(const QStringList &names);
    // Through a data source, what the driver takes while the field is empty: the data source's own
    // value, shown in its place (empty: the driver's default again, if it has one).
    void setDataSourceValue(const QString &value);

signals:
    // The user changed the value: typed, chose, or browsed to a file.
    void valueChanged(const QString &value);
    // The user opened the database list before it was filled, or asked for it anew.
    void catalogsRequested();

private:
    QWidget *makeEditor();
    void showNoteFor(const QString &value);
    void browse();

    datalinks::KeywordInfo m_info;
    QWidget *m_editor = nullptr;
    QLineEdit *m_line = nullptr;
    QComboBox *m_combo = nullptr;
    QPushButton *m_browse = nullptr;
    CatalogComboBox *m_catalogs = nullptr;
    QToolButton *m_refresh = nullptr;
    // The list was opened empty: it opens again when the names come.
    bool m_openWhenListed = false;
    QLabel *m_warning = nullptr;
    QLabel *m_note = nullptr;
    // What an empty field stands for without a data source.
    QString m_defaultPlaceholder;
};
