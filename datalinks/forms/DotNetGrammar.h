#pragma once

#include "PropertyList.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The grammar of .NET connection strings, DbConnectionOptions' as DbConnectionStringBuilder and
// the providers' own builders share it. Not for use outside datalinks/forms.
namespace datalinks::formdetail {

// A pair in the order written; no value for an unquoted empty one, which takes the key away.
struct DotNetPair
{
    QString key;
    std::optional<QString> value;
    qsizetype position = 0;
};

struct DotNetPairs
{
    QList<DotNetPair> pairs;
    // Empty when the text was read.
    QString error;
    qsizetype errorPosition = -1;
};

// The pairs as written: blanks (Char.IsWhiteSpace's, as QChar::isSpace's are) around keys and
// unquoted values dropped, '==' in a key for '=', ';' inside a key its own, a value in double or
// single quotes with the quote doubled inside, a control character only inside quotes, and no
// unquoted value ending in a quote.
DotNetPairs readPairs(QStringView text);

// The pairs as DbConnectionStringBuilder keeps them: the last value of a key (in any case) at the
// place of the first, a key given an unquoted empty value taken away.
PropertyList foldedPairs(const QList<DotNetPair> &pairs);

// A value as the grammar reads it back: bare where it can be, else in quotes.
QString dotNetValue(QStringView value);

// Whether the grammar reads the key back as written ('=' written doubled): blanks at its ends and
// a leading ';' would be lost, and a control character is refused.
bool isWritableDotNetKey(QStringView key);

} // namespace datalinks::formdetail
