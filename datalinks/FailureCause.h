#pragma once

#include "ConnectionString.h"

#include <QString>

namespace datalinks {

// The layer at which a connection failed, from the outside in.
enum class FailureCause {
    Unknown,
    HostNotFound,       // the host name does not resolve
    Refused,            // nothing listens on that port
    NoAnswer,           // the host or port does not answer: filtered, or a silent server
    OtherProtocol,      // something answers there, in another protocol than the driver's
    Tls,                // the TLS handshake or its checks failed
    LogOnRefused,       // the server refused the user name or the password
    DatabaseUnavailable // the database does not exist, or this user may not use it
};

// What is known of a failure: the driver's report, and what the helper found at the address.
struct FailureEvidence
{
    DriverFamily family = DriverFamily::Generic;
    QString sqlState;
    // The driver's native error code; 0 when it gave none.
    long nativeError = 0;
    // The driver's text: read only for TLS failures, which no code distinguishes.
    QString message;
    // The helper's probe of the address (datalinks/helper/AddressProbe.h); empty when none ran.
    QString probe;
    // How a second log-on, to a database every user may open, fared: "ok", "failed" or empty.
    QString alternate;
    QString host;
    QString port;
    QString database;
};

struct FailureDiagnosis
{
    FailureCause cause = FailureCause::Unknown;
    // A sentence naming the cause and what to try; empty for Unknown.
    QString explanation;
};

// The layer, from the driver's documented codes first (MariaDB's and FreeTDS's native errors,
// SQLSTATE classes 28 and 3D), then a TLS text, then the probe of the address and the second
// log-on, never from a message's words otherwise:
//   MariaDB: 1045 log-on; 1044, 1049 database; 2005 host name; 2026 TLS; 2002, 2003, 2013 probe.
//   FreeTDS: 18456 log-on; 4060 database; 20013 host name; 20009, 20017, 20002 probe.
//   psqlODBC: 08001 with native 101 for every failure: the probe and the second log-on decide.
FailureDiagnosis diagnoseFailure(const FailureEvidence &evidence);

// What a driver's text means, from fragments of the messages libpq, MariaDB Connector/C and
// OpenSSL give, and the SQLSTATE: the words the property sheet showed before the layers were
// known. Empty when the text is none of these.
QString explainDriverText(const QString &sqlState, const QString &message);

} // namespace datalinks
