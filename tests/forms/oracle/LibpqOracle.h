#pragma once

#include "Oracle.h"

// libpq as the judge of both libpq forms: PQconninfoParse reads the text, and what libpq would
// refuse when it connects (lists of hosts and ports that do not pair, a port that is no number
// from 1 to 65535) counts as refused. An sslmode libpq does not define is read as written, by
// libpq and by us, and refused by libpq only when it connects.
namespace oracle {

std::optional<Reading> libpqReading(const QString &text);
// Our settings in libpq's vocabulary.
Reading libpqView(const datalinks::ConnectionSettings &settings);

QString libpqUriText(Generator &g);
QString libpqKeywordText(Generator &g);

} // namespace oracle
