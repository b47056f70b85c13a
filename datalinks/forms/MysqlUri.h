#pragma once

#include "ConnectionSettings.h"

// The MySQL/MariaDB URI: mysql://user:password@host:port/database?param=value (also
// mariadb://), every part percent-encoded.
namespace datalinks {

FormResult readMysqlUri(QStringView text);
FormText writeMysqlUri(const ConnectionSettings &settings, const WriteOptions &options);

} // namespace datalinks
