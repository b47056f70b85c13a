#pragma once

#include <QAbstractTableModel>

class SheetModel;
class QWidget;

// The All grid's rows: every property of the sheet's model, name and value, both editable. A
// password, and a list of settings with one inside (pqopt), shows masked; its editor is given
// the real value (Qt::EditRole) and masks it too (IsSecretRole). A property the driver cannot
// receive intact is marked, with why as its tooltip.
class AllGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { IsSecretRole = Qt::UserRole + 1 };

    // colours is the widget whose palette marks the properties with a warning.
    AllGridModel(SheetModel *model, QWidget *colours);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    // After each edit: why it was refused, or the empty text when it was taken.
    void editMessage(const QString &text);

private:
    bool isSecret(int row) const;
    // What the grid says of the keyword: a value its driver cannot receive intact, a keyword the
    // driver does not read; empty when nothing.
    QString warningFor(const QString &keyword) const;
    QString shownValue(int row) const;

    SheetModel *m_model;
    QWidget *m_colours;
};
