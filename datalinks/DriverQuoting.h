#pragma once

#include "PropertyList.h"
#include "QuotingWarning.h"

#include <QList>
#include <QString>

// The ODBC string for a driver that reads values its own way: what each family's driver receives
// intact, and how.
namespace datalinks {

// The ODBC drivers whose reading of a connection string differs from the driver manager's.
enum class DriverFamily { Generic, PostgreSQL, MariaDB, SQLite, FreeTDS };

struct DriverWriteResult
{
    QString text;
    QList<QuotingWarning> warnings;
};

// Writes an ODBC string that the driver family reads back as the given properties. A value the
// driver cannot receive intact is not written, nor a connection keyword that the driver manager
// would ignore (see usedConnectTarget); each is reported in warnings instead.
DriverWriteResult writeForDriver(const PropertyList &properties, DriverFamily family);

} // namespace datalinks
