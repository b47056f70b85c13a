#pragma once

#include "ConnectionString.h"

#include <QString>

// Saves settings as an ODBC data source, through unixODBC's installer API (odbcinst), so that the
// file is written the way every other unixODBC tool reads and writes it.
namespace datalinks {

enum class DataSourceScope { User, System };

// The odbc.ini that holds the scope's data sources: $ODBCINI or ~/.odbc.ini for the user's,
// $ODBCSYSINI/odbc.ini or /etc/odbc.ini for the system's.
QString dataSourceFile(DataSourceScope scope);
// Whether this process may write that file (or create it).
bool canWriteDataSources(DataSourceScope scope);

// Why the name cannot name a data source in odbc.ini, in words; empty when it can.
QString dataSourceNameProblem(const QString &name);
// Why a property cannot be written as a line of odbc.ini, in words; empty when all can.
// odbc.ini has no quoting: a line break ends the value, and blanks around it are dropped.
QString dataSourceValueProblem(const PropertyList &properties);

bool dataSourceExists(const QString &name, DataSourceScope scope);

struct DataSourceWriteResult
{
    bool ok = false;
    QString error;
};

// Writes the data source, replacing one of that name in the scope: Driver= the DRIVER
// property, then every other property as it stands (DSN, DRIVER, FILEDSN and SAVEFILE are not
// settings of a data source). Whoever calls decides what is left out, such as the password.
// Nothing is written when the name, the driver or a value cannot be.
DataSourceWriteResult writeDataSource(const QString &name, const PropertyList &properties, DataSourceScope scope);

} // namespace datalinks
