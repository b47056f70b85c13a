#pragma once

#include "ConnectionString.h"

#include <QString>
#include <QStringView>

#include <optional>

// The OLE DB provider for ODBC (MSDASQL) and how its properties stand for ODBC keywords: the one
// mapping that the data-link files, the sheet and the OLE DB form all read and write through.
namespace datalinks {

// Whether an OLE DB Provider value names the ODBC provider (MSDASQL, any version, any case).
bool isOdbcProvider(QStringView provider);

// An OLE DB property list for the ODBC provider in ODBC terms: Data Source -> DSN, User ID -> UID,
// Password -> PWD, Initial Catalog -> DATABASE, and the ODBC string of Extended Properties
// spread into its keywords (the explicit properties win). Provider and Persist Security Info
// are dropped; every other property is kept as it is. *persistSecurityInfo receives the
// latter's value when it was given. *note explains an Extended Properties value that is not an
// ODBC string (it is then kept whole under its own keyword), and names the DRIVER or FILEDSN
// that a Data Source (written as DSN, ahead of them) makes the driver manager ignore: those are
// left out.
PropertyList mapOdbcProviderProperties(const PropertyList &oleDb, std::optional<bool> *persistSecurityInfo,
                                       QString *note);

// The OLE DB string that hands an ODBC string to the ODBC provider: Provider=MSDASQL.1, Persist
// Security Info as given, and the ODBC string as Extended Properties.
QString odbcProviderString(const QString &odbcString, bool persistSecurityInfo);

// Whether the properties are those of an OLE DB provider other than the ODBC one: they keep
// their Provider keyword, and are written in OLE DB syntax, as they came.
bool isOleDbProviderString(const PropertyList &properties);

} // namespace datalinks
