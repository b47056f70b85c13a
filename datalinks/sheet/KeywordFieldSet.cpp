/*
 * Builds the form rows for one page of a driver's keywords and keeps them in step with the model.
 * A change of family throws the rows away and makes new ones, while a change of property, warning
 * or error only refreshes the rows there are. Text typed in a field goes to the model, and what
 * the field shows comes back through the model's signals, except for an entry the model could not
 * store.
 */
#include "KeywordFieldSet.h"

#include "ApplicationHandler.h"
#include "KeywordField.h"
#include "SheetModel.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace datalinks;

KeywordFieldSet::KeywordFieldSet(SheetModel *model, KeywordPage page, QWidget *fields, QFormLayout *layout)
    : QObject(fields)
    , m_model(model)
    , m_page(page)
    , m_parent(fields)
    , m_layout(layout)
{
    connect(model, &SheetModel::familyChanged, this, &KeywordFieldSet::rebuild);
    connect(model, &SheetModel::propertyChanged, this, &KeywordFieldSet::redrawConcerned);
    connect(model, &SheetModel::propertiesReset, this, [this] {
        for (KeywordField *field : std::as_const(m_fields))
            redraw(field);
    });
    connect(model, &SheetModel::warningsChanged, this, [this] {
        for (KeywordField *field : std::as_const(m_fields))
            showWarning(field);
    });
    // The model sends the keyword exactly as the field's info spells it, so a plain comparison is
    // enough here.
    connect(model, &SheetModel::fieldErrorChanged, this, [this](const QString &keyword) {
        for (KeywordField *field : std::as_const(m_fields)) {
            if (field->info().keyword == keyword)
                showWarning(field);
        }
    });
    rebuild();
}

QWidget *KeywordFieldSet::editor(const QString &keyword) const
{
    for (KeywordField *field : m_fields) {
        if (field->info().keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return field->editor();
    }
    return nullptr;
}

QList<QWidget *> KeywordFieldSet::tabOrder() const
{
    QList<QWidget *> order;
    for (KeywordField *field : m_fields) {
        order.append(field->editor());
        if (field->browseButton())
            order.append(field->browseButton());
        if (field->refreshButton())
            order.append(field->refreshButton());
    }
    return order;
}

void KeywordFieldSet::rebuild()
{
    // removeRow deletes the row's label and field, so the pointers in m_fields dangle until the
    // list is cleared; nothing may use them in between.
    while (m_layout->rowCount() > 0)
        m_layout->removeRow(0);
    m_fields.clear();
    const QList<KeywordInfo> &keywords = keywordsFor(m_model->family());
    // Counted before the loop, since each field is told when it is made whether the page has
    // exactly one file keyword.
    const auto filesOnPage = std::count_if(keywords.cbegin(), keywords.cend(), [this](const KeywordInfo &info) {
        return info.kind == KeywordKind::File && info.page == m_page;
    });
    for (const KeywordInfo &info : keywords) {
        // The user name and the password have their own fields, common to every driver.
        if (info.role == KeywordRole::User || info.role == KeywordRole::Password || info.page != m_page)
            continue;
        auto *field = new KeywordField(info, filesOnPage == 1, m_parent);
        // An edit is committed without recomputing the family, so typing in a field cannot set off
        // a rebuild that would delete that field during its own signal.
        connect(field, &KeywordField::valueChanged, this, [this, field](const QString &text) {
            guarded([this, field, text] { m_model->setFieldValue(field->info(), text); });
        });
        auto *label = new QLabel(info.label + u':', m_parent);
        label->setBuddy(field->editor());
        m_layout->addRow(label, field);
        m_fields.append(field);
        redraw(field);
        showWarning(field);
    }
    emit rebuilt();
}

void KeywordFieldSet::redraw(KeywordField *field)
{
    // A value that could not be stored stays in its field, for the user to see and correct.
    if (!m_model->hasFieldError(field->info().keyword))
        field->setValue(m_model->fieldValue(field->info()));
}

void KeywordFieldSet::redrawConcerned(const QString &keyword)
{
    // One property can concern several fields: those kept inside a container keyword each show a
    // part of its value.
    for (KeywordField *field : std::as_const(m_fields)) {
        if (m_model->fieldConcerns(field->info(), keyword)) {
            redraw(field);
            showWarning(field);
        }
    }
}

void KeywordFieldSet::showWarning(KeywordField *field)
{
    field->setWarning(m_model->fieldWarning(field->info()));
}
