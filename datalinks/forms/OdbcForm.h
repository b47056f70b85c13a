#pragma once

#include "ConnectionSettings.h"

// The data-link service's own strings as forms among the others: an ODBC connection string
// (DRIVER={PostgreSQL Unicode};Servername=…), and the OLE DB string that reaches it through the
// ODBC provider (Provider=MSDASQL.1;Extended Properties="…"). A string read from either keeps the
// data source, file data source or driver it named, as named, installed here or not; only
// settings that name none get the family's driver (see odbcPropertiesFor).
namespace datalinks {

FormResult readOdbcString(QStringView text);
FormText writeOdbcString(const ConnectionSettings &settings, const WriteOptions &options);

FormResult readOleDbString(QStringView text);
FormText writeOleDbString(const ConnectionSettings &settings, const WriteOptions &options);

} // namespace datalinks
