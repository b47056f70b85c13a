#pragma once

#include "Oracle.h"

#include <QList>

// The parsers that run in another language's runtime, asked for many texts in one run: pgjdbc's
// parseURL and MariaDB Connector/J's UrlParser (CheckJdbc.java), SQLAlchemy's make_url and its
// dialects' create_connect_args (check_sqlalchemy.py). Texts reach them on standard input.
namespace oracle {

// Each text's reading by the JDBC driver of its scheme; nothing where the driver refused it.
QList<std::optional<Reading>> jdbcReadings(const QStringList &urls);
// Our settings as pgjdbc's properties, or MariaDB Connector/J's parts: what a driver fills in
// for what a URL leaves out (the default host and port, pgjdbc's TLS mode) filled in too.
Reading pgjdbcView(const datalinks::ConnectionSettings &settings);
Reading mariadbJdbcView(const datalinks::ConnectionSettings &settings);

// Each URL's reading by SQLAlchemy: the user, password and database of make_url, and the hosts
// and ports its dialect hands the database library.
QList<std::optional<Reading>> sqlalchemyReadings(const QStringList &urls);
Reading sqlalchemyView(const datalinks::ConnectionSettings &settings);

// sqlite-jdbc's reading of the settings after the file name, as its connection reads them.
Reading sqliteJdbcView(const datalinks::ConnectionSettings &settings);
QString sqliteJdbcText(Generator &g);

QString pgjdbcText(Generator &g);
QString mariadbJdbcText(Generator &g);
QString sqlalchemyText(Generator &g);

} // namespace oracle

// SqlClient as Mono's SqlConnectionStringBuilder reads it (its keys, synonyms and values), the
// server then split by SqlClient's documented grammar, [tcp:]host[\instance][,port].
namespace oracle {
QList<std::optional<Reading>> sqlClientReadings(const QStringList &texts);
Reading sqlClientView(const datalinks::ConnectionSettings &settings);
QString sqlClientText(Generator &g);
} // namespace oracle
