#pragma once

#include <QString>

namespace cli {

// What --help prints: the forms of the command line, the commands, Qt's options and the exit
// codes. help2man makes the manual page from it, so its layout follows help2man's conventions.
QString helpText();
// What --version prints: the name, the version and the licence.
QString versionText();

} // namespace cli
