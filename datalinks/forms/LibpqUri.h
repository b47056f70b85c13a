#pragma once

#include "ConnectionSettings.h"

// libpq's connection URI: postgresql://user:password@host:port,host2/dbname?param=value, also
// postgres://. Hosts may be IPv6 in brackets, or a socket folder percent-encoded (%2Frun%2Fpg).
namespace datalinks {

FormResult readLibpqUri(QStringView text);
FormText writeLibpqUri(const ConnectionSettings &settings, const WriteOptions &options);

} // namespace datalinks
