#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// How a value is enclosed so that a connection-string reader gives it back: braces for ODBC,
// quotes for OLE DB, each only when the value needs it.
namespace datalinks {

bool hasBlankAtEnds(QStringView text);

// Appends value enclosed in open and close, with every close inside doubled.
void appendEnclosed(QString &out, QStringView value, QChar open, QChar close);

// An ODBC value as written: braced when it contains ';', starts with '{' or has blanks at an end.
void appendOdbcValue(QString &out, QStringView value);
QString odbcValue(QStringView value);

// An OLE DB keyword as written: '=' doubled.
void appendOleDbKeyword(QString &out, QStringView keyword);
// An OLE DB value as written: quoted when it contains ';', has blanks at an end or starts with a
// quote or '='; in single quotes when it holds double ones only.
void appendOleDbValue(QString &out, QStringView value);

} // namespace datalinks
