#pragma once

#include "DataLinkFiles.h"

#include <QComboBox>
#include <QStringList>
#include <vector>

class QStringListModel;

// The editable, sorted list of data-link files. It completes what the user types inline from
// its list: the typed text is followed by the rest of the first item that begins with it
// (letter case ignored), that rest is selected, and the item becomes the current one.
//
// Items are kept in QString::compare(Qt::CaseInsensitive) order, so the first match is found by
// binary search and a key costs O(log n) even with a million names.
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

    private:
        DataLinkComboBox &m_combo;
        QStringList m_pending;
        int m_updateDepth = 0;
    };

    void setSortedItems(QStringList names);
    void completeTypedText();

    QStringListModel *m_model;
    std::vector<QString> m_foldedKeys; // toCaseFolded() of each row, in row order
    ItemList m_items{*this};
    bool m_completeAfterEdit = false;
};
