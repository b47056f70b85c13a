#pragma once

#include "DriverKeywords.h"

#include <QList>
#include <QObject>

class KeywordField;
class QFormLayout;
class QWidget;
class SheetModel;

// The driver's fields of one tab (Connection or Advanced), labelled rows in a form: rebuilt when
// the family changes, each redrawn when a property it shows changes, and written through the model.
class KeywordFieldSet : public QObject
{
    Q_OBJECT

public:
    KeywordFieldSet(SheetModel *model, datalinks::KeywordPage page, QWidget *fields, QFormLayout *layout);

    const QList<KeywordField *> &fields() const { return m_fields; }
    // The editor of the keyword, or nullptr when this tab has no field for it.
    QWidget *editor(const QString &keyword) const;
    // Each field's editor, and Browse or the database list's refresh after it where there is
    // one, in the order Tab takes them.
    QList<QWidget *> tabOrder() const;

signals:
    // The fields were made anew; their tab order is to be set.
    void rebuilt();

private:
    void rebuild();
    void redraw(KeywordField *field);
    void redrawConcerned(const QString &keyword);
    void showWarning(KeywordField *field);

    SheetModel *m_model;
    datalinks::KeywordPage m_page;
    QWidget *m_parent;
    QFormLayout *m_layout;
    QList<KeywordField *> m_fields;
};
