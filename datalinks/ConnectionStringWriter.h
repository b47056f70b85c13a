#pragma once

#include "PropertyList.h"
#include "Syntax.h"

#include <QString>
#include <QStringView>

// The writers of the two connection-string syntaxes.
namespace datalinks {

// Whether a keyword can be written in the syntax at all (non-empty, no blanks around it, and no
// character that the syntax reserves: ';', '=', '{', '}' for ODBC; ';' and quotes for OLE DB).
bool isValidKeyword(QStringView keyword, Syntax syntax);

// Write the properties so that parsing the text again gives the same list; values are braced or
// quoted only when they need it. Properties whose keyword is not valid for the syntax are left
// out (see isValidKeyword); callers that take keywords from a user check them first. The ODBC
// writer also leaves out what the driver manager would ignore (see usedConnectTarget), so that
// the text never connects elsewhere than the list says.
QString writeOdbc(const PropertyList &properties);
QString writeOleDb(const PropertyList &properties);
QString write(const PropertyList &properties, Syntax syntax);

} // namespace datalinks
