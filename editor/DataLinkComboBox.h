#pragma once

#include "DataLinkFiles.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QStringList>
#include <QtGlobal>
#include <string>
#include <vector>

// The names in the list, sorted, with the case-folded UTF-8 key of each row beside it. Names
// are kept as the file system's bytes and decoded only when a row is shown or read, so a large
// directory costs little more than reading and sorting it.
class SortedNameModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Sorts once, case-insensitively, and replaces the rows in one reset.
    void setEncodedNames(std::vector<std::string> names);
    // The names in the order they were given, not in the list's order.
    const std::vector<std::string> &encodedNames() const { return m_names; }
    // The row of the first name that begins with prefix, ignoring case, or -1. O(log n).
    int firstRowStartingWith(const QString &prefix) const;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_names.size()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_keys; // the key of each name, in the same order
    std::vector<quint32> m_order;    // row -> index of its name, in the list's order
};

// The editable, sorted list of data-link files. It completes what the user types inline from
// its list: the typed text is followed by the rest of the first item that begins with it
// (letter case ignored), that rest is selected, and the item becomes the current one.
//
// Items are kept in case-insensitive order (case-folded, then by code point), so the first match
// is found by binary search and a key costs O(log n) even with a million names.
class DataLinkComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DataLinkComboBox(QWidget *parent = nullptr);

    // The list as a TStrings: while an update is suspended, names are collected and sorted once
    // when it resumes, and the model is filled in one go.
    TStrings &Items() { return m_items; }
    // The row of the first item that begins with prefix, ignoring case, or -1.
    int firstItemStartingWith(const QString &prefix) const;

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
        std::vector<std::string> m_pending;
        int m_updateDepth = 0;
    };

    void setItems(std::vector<std::string> encodedNames);
    void completeTypedText();

    SortedNameModel *m_model;
    ItemList m_items{*this};
    bool m_completeAfterEdit = false;
};
