#pragma once

#include "PropertyList.h"
#include "QuotingWarning.h"
#include "Syntax.h"

#include <QList>
#include <QString>
#include <QStringView>

// The readers of the two connection-string syntaxes. Results are values saying why and where a
// text was refused; a value is never quoted in them.
namespace datalinks {

struct ParseResult
{
    bool ok = false;
    PropertyList properties;
    Syntax syntax = Syntax::Odbc;
    // Why the text was refused; empty when ok. Never quotes a value.
    QString error;
    // The offset (UTF-16 code units) in the text at which the fault was found; -1 when ok.
    qsizetype errorPosition = -1;
    // What the reading dropped because the driver manager would not use it (ODBC syntax only);
    // the properties are what it would use.
    QList<QuotingWarning> warnings;
};

// ODBC syntax: KEY=value pairs separated by ';', a trailing ';' allowed. Blanks around a keyword
// are ignored, an unbraced value is kept exactly as written (it cannot contain ';' nor start with
// '{'), a braced value {...} writes '}' as '}}'. A repeated ordinary keyword: the first counts,
// at its position. DSN, DRIVER and FILEDSN are read as unixODBC's driver manager reads them: DSN
// on one side, DRIVER and FILEDSN on the other, and whichever side comes first is used and the
// other ignored; of a repeated DSN, DRIVER or FILEDSN the last value counts, at the position of
// the first. Both DRIVER and FILEDSN may stand: the string's DRIVER then beats the file's. What
// is ignored or overridden is named in warnings.
ParseResult parseOdbc(QStringView text);
// OLE DB syntax: values may be quoted with " or ' (the enclosing quote doubled inside); '==' in a
// keyword stands for '='. Unquoted keywords and values are trimmed, quoted values kept as they are.
// A repeated keyword: the last value counts, at the position of the first.
ParseResult parseOleDb(QStringView text);
// OLE DB syntax when the text has a Provider keyword, else ODBC syntax.
ParseResult parseConnectionString(QStringView text);

} // namespace datalinks
