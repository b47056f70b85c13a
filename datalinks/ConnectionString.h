#pragma once

// The connection-string grammar of the data-link service: ODBC strings, as unixODBC and the
// drivers read them, and OLE DB initialization strings, as data-link files hold them. Each part
// has its own header; this one brings them all.
#include "ConnectTarget.h"
#include "ConnectionStringReader.h"
#include "ConnectionStringWriter.h"
#include "DataLinkFileReference.h"
#include "DriverQuoting.h"
#include "PropertyList.h"
#include "QuotingWarning.h"
#include "Syntax.h"
