/*
 * Turns the text, the error codes and the probe results of a failed connection into a sentence of
 * explanation, along two separate routes that share one table of message fragments.
 * explainDriverText gives the verdict of the first fragment found in the text, or failing that one
 * chosen by SQLSTATE. diagnoseFailure settles on a single cause from the codes, then the TLS
 * fragments, then the probe, a later source counting only while the cause is still unknown, and
 * words it with the host, port or database of the evidence. No state is kept between calls, and
 * both routes give empty text when nothing matches.
 */
#include "FailureCause.h"

#include <QCoreApplication>

namespace datalinks {

namespace {

// Fragments of the messages libpq, MariaDB Connector/C and OpenSSL give, by what they mean.
// Checked in this order: a name mismatch is reported by some as a failed verification too.
struct FailurePattern
{
    // Looked for anywhere in the message, in any case, and read as Latin-1.
    const char *fragment;
    // The untranslated source text: QT_TRANSLATE_NOOP only marks it for extraction, and the lookup
    // translates it at run time, so the context given there must be the one marked here.
    const char *verdict;
    // Whether it names a TLS failure: OpenSSL's and the drivers' TLS texts are the only account
    // of those, so they name the layer; the others are read from codes and the address instead.
    bool tls = false;
};
// The first match wins, so a narrower fragment has to stand before a broader one. "Can't connect
// to server on 'db1' (110)" contains two of them: "(110)" comes first and gives the timeout,
// whereas the same text with (115) reaches the later entry and reads as a refusal. Entries that
// leave out the last member have tls false, and tlsVerdict passes over them.
constexpr FailurePattern failurePatterns[] = {
    {"does not match host name",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was issued for another host name than "
                                                "the one connected to."), true},
    // Connector/C's own host-name check, made after the chain was found good.
    {"Validation of SSL server certificate failed",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was issued for another host name than "
                                                "the one connected to."), true},
    {"root certificate file",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The CA certificate file cannot be read."), true},
    {"private key file",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "A certificate or key file of the settings cannot be read."), true},
    {"could not open certificate file",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "A certificate or key file of the settings cannot be read."), true},
    {"not found (Errcode", // Connector/C, for any file it was given
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "A certificate or key file of the settings cannot be read."), true},
    {"certificate verify failed",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it."), true},
    {"self-signed certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it."), true},
    {"self signed certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it."), true},
    {"unable to get local issuer certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it."), true},
    {"unable to verify the first certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it."), true},
    {"certificate has expired",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate has expired."), true},
    {"server does not support SSL, but SSL was required",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server does not offer TLS, and these settings require it."), true},
    {"SSL is required, but the server does not support it",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server does not offer TLS, and these settings require it."), true},
    {"password authentication failed",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server refused the user name or the password.")},
    {"Access denied for user",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server refused the user name or the password.")},
    {"Connection refused",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "Nothing accepts connections at that server and port.")},
    // Connector/C gives the system error as a number only: 110 is ETIMEDOUT.
    {"system error: 110",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server did not answer within the login timeout.")},
    {"(110)", QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server did not answer within the login timeout.")},
    // Its non-blocking connect reports a refusal as 115 (EINPROGRESS), or 111.
    {"Can't connect to server on",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "Nothing accepts connections at that server and port.")},
    {"timeout expired",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server did not answer within the login timeout.")},
    {"timed out",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server did not answer within the login timeout.")},
};

} // namespace

// The text is asked before the SQLSTATE because it can be more precise: HYT00 with "Connection
// refused" in the message gives the refusal, not the timeout. The result is already translated.
QString explainDriverText(const QString &sqlState, const QString &message)
{
    for (const FailurePattern &pattern : failurePatterns) {
        if (message.contains(QLatin1String(pattern.fragment), Qt::CaseInsensitive))
            return QCoreApplication::translate("datalinks::SheetRules", pattern.verdict);
    }
    // Whole states are compared here, while causeFromCodes accepts the entire class 28.
    if (sqlState == QLatin1String("28000") || sqlState == QLatin1String("28P01"))
        return QCoreApplication::translate("datalinks::SheetRules", "The server refused the user name or the password.");
    if (sqlState == QLatin1String("HYT00"))
        return QCoreApplication::translate("datalinks::SheetRules", "The server did not answer within the login timeout.");
    // Empty means that neither the text nor the state was recognised.
    return {};
}

namespace {

// Looks up the context "datalinks"; the table's verdicts are marked under "datalinks::SheetRules"
// and would not be found through this function.
QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

// The TLS verdict of a driver's text, or empty.
QString tlsVerdict(const QString &message)
{
    for (const FailurePattern &pattern : failurePatterns) {
        // Without the flag test, a text such as "Connection refused" would come back as a TLS
        // verdict, and diagnoseFailure would then take the cause for TLS.
        if (pattern.tls && message.contains(QLatin1String(pattern.fragment), Qt::CaseInsensitive))
            return QCoreApplication::translate("datalinks::SheetRules", pattern.verdict);
    }
    return {};
}

// The native number is read first because it can be narrower than the SQLSTATE, and its meaning
// depends on the family: 1045 counts only for MariaDB, 18456 only for FreeTDS. A timeout state is
// left undecided here, so that the probe can tell what lies behind it.
FailureCause causeFromCodes(const FailureEvidence &e)
{
    switch (e.family) {
    case DriverFamily::MariaDB:
        // MariaDB's server and client error numbers (mysqld_error.h, errmsg.h).
        switch (e.nativeError) {
        case 1045: return FailureCause::LogOnRefused;        // ER_ACCESS_DENIED_ERROR
        // Shares the result of 1049; the explanation's wording covers both a missing database and
        // one this user may not use.
        case 1044:                                           // ER_DBACCESS_DENIED_ERROR
        case 1049: return FailureCause::DatabaseUnavailable; // ER_BAD_DB_ERROR
        case 2005: return FailureCause::HostNotFound;        // CR_UNKNOWN_HOST
        case 2026: return FailureCause::Tls;                 // CR_SSL_CONNECTION_ERROR
        default: break;
        }
        // The inner break leaves only the switch over numbers. This one goes on to the SQLSTATE,
        // so an unlisted number with state 28000 still ends as LogOnRefused.
        break;
    case DriverFamily::FreeTDS:
        // SQL Server's error numbers, and FreeTDS's own (db-lib's SYBE codes).
        switch (e.nativeError) {
        case 18456: return FailureCause::LogOnRefused;        // Login failed for user
        case 4060: return FailureCause::DatabaseUnavailable;  // Cannot open database
        case 20013: return FailureCause::HostNotFound;        // SYBEHOST
        default: break;
        }
        break;
    // These families are judged by SQLSTATE alone. Naming them instead of writing a default lets
    // the compiler warn when a family is added to the enum.
    case DriverFamily::Generic:
    case DriverFamily::PostgreSQL:
    case DriverFamily::SQLite:
        break;
    }
    // The ODBC classes: invalid authorization specification; invalid catalog name.
    if (e.sqlState.startsWith(QLatin1String("28")))
        return FailureCause::LogOnRefused;
    if (e.sqlState.startsWith(QLatin1String("3D")))
        return FailureCause::DatabaseUnavailable;
    return FailureCause::Unknown;
}

// The probe's own finding outranks the driver's state: "refused" together with HYT00 gives
// Refused. Any value other than the four tested falls through to the alternate log-on, and then to
// the state.
FailureCause causeFromProbe(const FailureEvidence &e)
{
    if (e.probe == QLatin1String("unresolved"))
        return FailureCause::HostNotFound;
    if (e.probe == QLatin1String("refused"))
        return FailureCause::Refused;
    if (e.probe == QLatin1String("silent"))
        return FailureCause::NoAnswer;
    if (e.probe == QLatin1String("other"))
        return FailureCause::OtherProtocol;
    // The server speaks the driver's protocol: the log-on or the database. Another database
    // taking the same log-on puts it on the database.
    if (e.alternate == QLatin1String("ok"))
        return FailureCause::DatabaseUnavailable;
    // The same log-on failed with another database too, so the fault is not put on the database
    // that was asked for.
    if (e.alternate == QLatin1String("failed"))
        return FailureCause::LogOnRefused;
    // Reached only when neither the probe nor the alternate log-on decided.
    if (e.sqlState == QLatin1String("HYT00"))
        return FailureCause::NoAnswer;
    return FailureCause::Unknown;
}

// Host "db1" with port "5432" gives “db1” port 5432, and without a port just the quoted host. The
// callers test for an empty host first, since this would otherwise show empty quotes.
QString address(const FailureEvidence &e)
{
    return e.port.isEmpty() ? tr("\u201c%1\u201d").arg(e.host) : tr("\u201c%1\u201d port %2").arg(e.host, e.port);
}

// The tls text is used for the Tls cause alone. For the others, missing evidence selects a wording
// that does without the name, so no empty quotes appear.
QString explanation(FailureCause cause, const FailureEvidence &e, const QString &tls)
{
    switch (cause) {
    case FailureCause::Unknown:
        return {};
    case FailureCause::HostNotFound:
        return e.host.isEmpty()
            ? tr("The server's host name does not resolve to an address. Check its spelling, or give its IP address.")
            : tr("The host name \u201c%1\u201d does not resolve to an address. Check its spelling, or give the "
                 "server's IP address.")
                  .arg(e.host);
    case FailureCause::Refused:
        return e.host.isEmpty()
            ? tr("Nothing accepts connections at that server and port. Check that the server runs and listens "
                 "on that port, and that the port is the right one.")
            : tr("Nothing accepts connections at %1. Check that the server runs and listens on that port, and "
                 "that the port is the right one.")
                  .arg(address(e));
    case FailureCause::NoAnswer:
        return e.host.isEmpty()
            ? tr("The server did not answer within the login timeout. Check the host and port, and any "
                 "firewall between; a busy server may need a longer timeout.")
            : tr("%1 did not answer within the login timeout. Check the host and port, and any firewall "
                 "between; a busy server may need a longer timeout.")
                  .arg(address(e));
    case FailureCause::OtherProtocol:
        return e.host.isEmpty()
            ? tr("Something answers at that server and port, but not as this driver's server does. Check the "
                 "port: it may belong to another service.")
            : tr("Something answers at %1, but not as this driver's server does. Check the port: it may "
                 "belong to another service.")
                  .arg(address(e));
    case FailureCause::Tls:
        // The parentheses matter: + binds tighter than ?:, so without them the advice would be
        // lost whenever tls is empty.
        return (tls.isEmpty() ? tr("The TLS connection to the server failed.") : tls) + u' '
            + tr("Check the TLS settings against the server's: the mode, the CA certificate and the host name.");
    case FailureCause::LogOnRefused:
        return tr("The server refused the user name or the password. Check both, and that this user may log on "
                  "from this computer.");
    case FailureCause::DatabaseUnavailable:
        return e.database.isEmpty()
            ? tr("The database does not exist on this server, or this user may not use it. Check its name, or "
                 "choose another.")
            : tr("The database \u201c%1\u201d does not exist on this server, or this user may not use it. Check "
                 "its name, or choose another.")
                  .arg(e.database);
    }
    // Every listed cause has returned by now; this serves a value outside the enumerators.
    return {};
}

} // namespace

FailureDiagnosis diagnoseFailure(const FailureEvidence &evidence)
{
    // Computed even when the codes decide, because MariaDB's 2026 says only that TLS failed, and
    // this text can say why.
    const QString tls = tlsVerdict(evidence.message);
    FailureCause cause = causeFromCodes(evidence);
    // Codes outrank the text: 1045 stays a refused log-on even if the message also holds a TLS
    // fragment.
    if (cause == FailureCause::Unknown && !tls.isEmpty())
        cause = FailureCause::Tls;
    // Comes last, so a probe result cannot override a code or a TLS text.
    if (cause == FailureCause::Unknown)
        cause = causeFromProbe(evidence);
    return {cause, explanation(cause, evidence, tls)};
}

} // namespace datalinks
