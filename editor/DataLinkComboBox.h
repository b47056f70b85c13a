#pragma once

#include "DataLinkFiles.h"
#include "LabelledComboBox.h"
#include "SortedNames.h"

#include <QAbstractListModel>

// The names in the list, in the system's list order. Names are kept as the file system's bytes
// and decoded only when a row is shown or read, so a large directory costs little more than
// reading and sorting it.
class SortedNameModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Sorts once by the collation and replaces the rows in one reset.
    void setNames(SortedNames names, NameCollation collation);
    const SortedNames &names() const { return m_names; }
    // The row of the first name that begins with prefix, ignoring case, or -1.
    int firstRowStartingWith(const QString &prefix) const { return int(m_names.firstRowStartingWith(prefix)); }
    // Whether the name at the row is valid UTF-8, and so can be given as text.
    bool isTextAtRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_names.size()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    SortedNames m_names;
};

// The editable, sorted list of data-link files. It completes what the user types inline from
// its list: the typed text is followed by the rest of the first item that begins with it
// (letter case ignored), that rest is selected, and the item becomes the current one.
//
// Items are kept in the order of the locale's collation (LC_COLLATE, as ls sorts; case-folded
// code point order under C), so the first match is found by binary search even with a million
// names. A name that is not valid UTF-8 is shown with its stray bytes as "\xHH".
class DataLinkComboBox : public LabelledComboBox
{
    Q_OBJECT

public:
    explicit DataLinkComboBox(QWidget *parent = nullptr);

    // The list as a TStrings: while an update is suspended, names are collected and sorted once
    // when it resumes, and the model is filled in one go.
    TStrings &Items() { return m_items; }
    // The row of the first item that begins with prefix, ignoring case, or -1.
    int firstItemStartingWith(const QString &prefix) const;
    // Whether the text shows a listed name that is not valid UTF-8: the current item's, unchanged.
    // Such a name names its file only as bytes, never as text.
    bool currentTextIsUntextualName() const;

protected:
    // The keyboard focus sits on the combo box, which hands keys to its line edit directly;
    // keys sent to the line edit itself arrive through the event filter.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class ItemList : public TStrings
    {
    public:
        explicit ItemList(DataLinkComboBox &combo) : m_combo(combo) {}
        void BeginUpdate() override;
        void EndUpdate() override;
        void Clear() override;
        void Add(const QString &line) override;
        void AddFileName(std::string_view encodedName) override;

    private:
        DataLinkComboBox &m_combo;
        SortedNames m_pending;
        int m_updateDepth = 0;
    };

    void setItems(SortedNames names);
    void completeTypedText();

    SortedNameModel *m_model;
    ItemList m_items{*this};
    bool m_completeAfterEdit = false;
};
