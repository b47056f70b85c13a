#pragma once

#include "DriverQuoting.h"
#include "PropertyList.h"

#include <QString>

// A data source's own settings, as its driver finds them when a connection names it by DSN.
namespace datalinks {

// The entries of the data source's section, in file order: from the user's odbc.ini when it has
// a section of that name, else from the system's, as unixODBC looks (the first section of the
// name, found without case for A-Z). Read by us (OdbcIni.h), not through the installer library,
// so that a file that would block unixODBC (a FIFO) is refused unread and nothing is cached.
// Empty when there is no such section or its file cannot be read.
PropertyList dataSourceEntries(const QString &name);

// The data source the driver manager connects through: the value of DSN when DSN is the first
// of DSN, DRIVER and FILEDSN in the properties (ConnectTarget.h); empty otherwise.
QString dataSourceUsed(const PropertyList &properties);

// The properties as the driver reads them when it connects through a data source (the one
// dataSourceUsed names): the string's own, then each entry of the data source's section that the
// string does not set, under any name. The string wins over the section whatever their order, as
// measured through unixODBC with psqlODBC, Connector/ODBC and FreeTDS: Database (DATABASE) in the
// string beside DSN= opens that database, not the data source's. Of the section, a keyword of the
// family counts only under its own name: psqlODBC reads Servername there, never its string alias
// Server, and FreeTDS's Servername there names a freetds.conf entry, not a host. Without a data
// source, the properties as they are.
PropertyList asReadThroughDataSource(const PropertyList &properties, DriverFamily family);

} // namespace datalinks
