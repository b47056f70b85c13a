#pragma once

#include <string>

// Reaching a server's address without its driver, to tell which layer a failed connection
// stopped at when the driver's own report does not say (psqlODBC gives SQLSTATE 08001 for every
// failure; the others for some). Only system calls and bytes on the wire: never a message's words.
enum class ProbeProtocol { None, PostgreSQL, MariaDB, Tds };

// What the probe found, as the answer field "probe" carries it.
//   unresolved  the name does not resolve
//   refused     every address refused the connection
//   silent      no address answered in time (filtered, or a server that says nothing)
//   other       something answered, but not in the expected protocol
//   speaks      the expected protocol answered (or it connected and no protocol was asked for)
//   error       the probe itself could not run (no descriptor, ...)
std::string probeAddress(const std::string &host, const std::string &port, ProbeProtocol protocol,
                         int timeoutMilliseconds);

ProbeProtocol probeProtocolByName(const std::string &name);
