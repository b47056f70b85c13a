#pragma once

#include "ConnectionString.h"

#include <QStringList>

// Property lists written compactly in test tables: "Key=value|Other=value", in order.
inline datalinks::PropertyList propertiesFrom(const QString &text)
{
    datalinks::PropertyList list;
    if (text.isEmpty())
        return list;
    for (const QString &pair : text.split(u'|')) {
        const qsizetype eq = pair.indexOf(u'=');
        list.set(pair.left(eq), pair.mid(eq + 1));
    }
    return list;
}

inline QString textOf(const datalinks::PropertyList &list)
{
    QStringList pairs;
    for (const datalinks::Property &p : list)
        pairs.append(p.keyword + u'=' + p.value);
    return pairs.join(u'|');
}

#include <QTest>

// The current row's value of a column, where QFETCH's declaration does not fit an expression.
template<typename T>
T fetched(const char *column)
{
    return *static_cast<T *>(QTest::qData(column, qMetaTypeId<T>()));
}
