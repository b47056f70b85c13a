#pragma once

#include <QString>

// The system's common-files directory: the first entry of XDG_DATA_DIRS, /usr/local/share when
// the variable is unset or empty. A first entry that is not absolute, or that would not fit the
// 261-byte buffer the lookup has always used, cannot be read and gives the empty text.
// The entry is taken verbatim, so a trailing '/' stays. Read afresh on every call.
QString commonFilesDirectory();
