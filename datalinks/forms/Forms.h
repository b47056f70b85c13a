#pragma once

#include "ConnectionSettings.h"
#include "OdbcForm.h"

#include <QList>
#include <QString>
#include <QStringView>

// Every connection form the program reads and writes, in one list: "Copy as" offers them, Build
// recognises them, and the command line converts between them.
namespace datalinks {

using FormReader = FormResult (*)(QStringView text);
using FormWriter = FormText (*)(const ConnectionSettings &settings, const WriteOptions &options);

struct Form
{
    // Stable, for the command line: odbc, oledb, libpq-uri, libpq-keywords, mysql-uri, jdbc,
    // jdbc-mysql, sqlalchemy, dotnet (the provider its keys name, the family's when written), dotnet-npgsql,
    // dotnet-mysqlconnector, dotnet-sqlclient, dotnet-sqlite.
    QString id;
    // For menus, translated.
    QString title;
    FormReader read = nullptr;
    FormWriter write = nullptr;
};

const QList<Form> &forms();
// The form with this id, or nullptr.
const Form *findForm(QStringView id);

// The text read as the form (form.read), but an ODBC or OLE DB string of the family that familyOf
// finds for the driver or data source it names (see readOdbcString): the command line asks the
// catalogue, as the property sheet does.
FormResult readForm(const Form &form, QStringView text, const FamilyLookup &familyOf);

// The form a pasted text is in, when it says so beyond doubt: a URL's scheme, libpq's keyword
// list, or a .NET provider's keywords. ODBC and OLE DB strings are recognised only by what marks
// them (DRIVER, DSN, FILEDSN, Provider): any text of pairs would parse as ODBC, so anything else
// is left to the caller (nullptr).
const Form *recogniseForm(QStringView text);

// Whether the writer of the form can say anything for the family: libpq's forms only for
// PostgreSQL, the MySQL URI only for MariaDB/MySQL, a .NET provider's form only for its family;
// the others for the four families.
bool formSupports(const Form &form, DriverFamily family);

// Whether a menu of forms (Copy as) offers the form for the family: each that supports it but
// the generic .NET form, whose text is that of the family's provider's form, offered instead.
bool formOffered(const Form &form, DriverFamily family);

} // namespace datalinks
