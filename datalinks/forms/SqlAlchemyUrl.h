#pragma once

#include "ConnectionSettings.h"

// SQLAlchemy's database URL: dialect+driver://user:password@host:port/database?key=value, as
// make_url reads it: user and password percent-decoded, host and database as they stand, the
// query form-decoded ('+' a blank). sqlite:///relative.db and sqlite:////absolute.db;
// mssql+pyodbc:///?odbc_connect=<percent-encoded ODBC string>.
namespace datalinks {

FormResult readSqlAlchemyUrl(QStringView text);
FormText writeSqlAlchemyUrl(const ConnectionSettings &settings, const WriteOptions &options);

} // namespace datalinks
