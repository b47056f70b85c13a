#pragma once

namespace datalinks {

// The two connection-string syntaxes: ODBC strings, as unixODBC and the drivers read them, and
// OLE DB initialization strings, as data-link files hold them.
enum class Syntax { Odbc, OleDb };

} // namespace datalinks
