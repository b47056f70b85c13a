#pragma once

#include <sql.h>

#include <string>
#include <vector>

// What an open connection tells about itself, asked through ODBC once it has succeeded.
// The family names the server's kind ("postgresql", "mariadb", "tds", or anything else), as our
// parent knows it from the driver; it picks the server's own query for what ODBC cannot say.

// Appends the answer fields (AnswerFields.h) that describe the connection: the server and driver
// products and versions, the database and the user as the server names them, and where the
// server can tell, whether the connection is encrypted, with what protocol and cipher:
//   dbms_name, dbms_version, driver_name, driver_version, database, user,
//   tls = yes | no (absent when unknown), tls_protocol, tls_cipher.
void appendServerFacts(SQLHDBC dbc, const std::string &family, int timeoutSeconds, std::string *answer);

// The databases the server offers this user, in its order, or false with the statement's
// diagnostics when it could not say.
//
// Measured against the drivers Debian 12 ships:
// - psqlODBC 13 answers SQLTables(SQL_ALL_CATALOGS) with the connection's own database only, so
//   PostgreSQL is asked itself: the databases that allow connections and that this user may
//   connect to (pg_database with has_database_privilege).
// - MariaDB Connector/ODBC 3.1 answers SQLTables(SQL_ALL_CATALOGS) with what SHOW DATABASES gives,
//   which the server limits to the databases the user has a privilege on; it is used as is.
// - FreeTDS 1.3 documents SQLTables(SQL_ALL_CATALOGS) as sp_tables' catalogue list (every
//   database of the server, which SQL Server filters by the user's access); untested here for
//   want of a server, so it is asked the standard way too.
// - Any other driver is asked the standard way.
bool listCatalogs(SQLHDBC dbc, const std::string &family, int timeoutSeconds, std::vector<std::string> *names,
                  std::string *state, long *nativeError, std::string *message);
