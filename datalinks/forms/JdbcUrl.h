#pragma once

#include "ConnectionSettings.h"

// JDBC URLs of the drivers for the four families:
//   jdbc:postgresql://host:port,host2/database?user=u&password=p   (also jdbc:postgresql:database)
//   jdbc:mariadb://host:port/database?user=u&password=p            (also jdbc:mysql:)
//   jdbc:sqlserver://host\instance:port;databaseName=d;password={a;b}}c}
//   jdbc:sqlite:/path/to/file.db
namespace datalinks {

FormResult readJdbcUrl(QStringView text);
FormText writeJdbcUrl(const ConnectionSettings &settings, const WriteOptions &options);
// MySQL Connector/J's jdbc:mysql: URL, which MySQL's own driver takes (it refuses jdbc:mariadb:),
// for MySQL and MariaDB servers alike.
FormText writeMysqlConnectorJUrl(const ConnectionSettings &settings, const WriteOptions &options);

} // namespace datalinks
