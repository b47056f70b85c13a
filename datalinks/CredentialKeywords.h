#pragma once

#include "ConnectionString.h"

#include <QString>

// Which keyword of a connection's properties holds the user name, and which the password.
namespace datalinks {

// The keyword that holds the user name (or the password) in these properties: the one already
// present that the family's table gives that role, else the family's own keyword (UID or PWD
// when the family has none).
QString userKeyword(const PropertyList &properties, DriverFamily family);
QString passwordKeyword(const PropertyList &properties, DriverFamily family);

} // namespace datalinks
