#pragma once

#include "ConnectionSettings.h"

// The data-link service's own strings as forms among the others: an ODBC connection string for
// the family's driver (DRIVER={PostgreSQL Unicode};Servername=…), and the OLE DB string that
// reaches it through the ODBC provider (Provider=MSDASQL.1;Extended Properties="…").
namespace datalinks {

FormResult readOdbcString(QStringView text);
FormText writeOdbcString(const ConnectionSettings &settings, const WriteOptions &options);

FormResult readOleDbString(QStringView text);
FormText writeOleDbString(const ConnectionSettings &settings, const WriteOptions &options);

} // namespace datalinks
