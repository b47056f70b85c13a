#pragma once

#include "ConnectionString.h"

#include <QString>

// Saves settings as an ODBC data source. The file is written here, not through unixODBC's
// installer API, which rewrites the whole file (dropping comments, cutting long lines of other
// data sources) and reports success on a full disk: only the data source's own section changes
// (see OdbcIni.h), the file is replaced atomically with its owner and mode (see SharedFile.h),
// and unixODBC's own reader must read the entry back as written before it counts as saved.
namespace datalinks {

enum class DataSourceScope { User, System };

// The odbc.ini that holds the scope's data sources, found as unixODBC finds it: for the user's,
// $ODBCINI when set and not empty, else .odbc.ini in the account's home folder from the password
// database (not $HOME); for the system's, $ODBCSYSINI/odbc.ini when ODBCSYSINI is set, else
// /etc/odbc.ini. A symbolic link is not resolved: this is the name unixODBC opens.
QString dataSourceFile(DataSourceScope scope);
// Why that file cannot be replaced (or created), in words; empty when it can.
QString dataSourceFileProblem(DataSourceScope scope);
bool canWriteDataSources(DataSourceScope scope);

// Why the name cannot name a data source in odbc.ini, in words; empty when it can.
QString dataSourceNameProblem(const QString &name);
// Why a property cannot be written as a line of odbc.ini, in words; empty when all can.
// odbc.ini has no quoting: a line break ends the value, and blanks around it are dropped; and
// unixODBC reads at most 999 bytes of a line ("keyword=value").
QString dataSourceValueProblem(const PropertyList &properties);

// Why the properties cannot be saved in the scope, in words; empty when they can. The system's
// odbc.ini is read by every user, so it takes no password (a blank one is no secret).
QString dataSourceScopeProblem(const PropertyList &properties, DataSourceScope scope);

// Whether the scope's odbc.ini has a section that unixODBC takes for this name (the letters
// A-Z compared without case), the one that writeDataSource() would replace.
bool dataSourceExists(const QString &name, DataSourceScope scope);

struct DataSourceWriteResult
{
    bool ok = false;
    QString error;
};

// Writes the data source, replacing one of that name in the scope: Driver= the DRIVER
// property, then every other property as it stands (DSN, DRIVER, FILEDSN and SAVEFILE are not
// settings of a data source). Whoever calls decides what is left out, such as the password.
// Every other byte of the file stays as it was. In the user's file, a section holding a
// password keeps the file readable by its owner alone (0600 or narrower); the system's keeps its
// mode. A new file is made 0600, the system's 0644.
// Nothing is written when the name, the driver or a value cannot be, when the scope cannot take
// them (a password in the system's file), or when the file cannot be replaced; when unixODBC
// reads back anything else than was written, the old file is put back and the result is a
// failure.
DataSourceWriteResult writeDataSource(const QString &name, const PropertyList &properties, DataSourceScope scope);

// Why unixODBC's reader (SQLGetPrivateProfileString) does not read the section exactly as
// these entries, keys and values, in this order; empty when it does. file is an absolute path,
// or "odbc.ini" for the scope's file as unixODBC finds it in that configuration mode.
QString dataSourceReadBackProblem(const QString &file, const QString &name, const PropertyList &entries,
                                  DataSourceScope scope);

} // namespace datalinks
