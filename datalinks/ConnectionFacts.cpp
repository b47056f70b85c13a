/*
 * Turns the answer fields of a connection test into ConnectionFacts, and those into lines for a
 * reader or JSON for scripts. The certificate verdict is the one fact derived from the connection
 * settings instead of the answer, and it is sought only once encryption is established. What is
 * not known travels as an empty text, Known::Unknown or -1, and each output decides how to show
 * that.
 */
#include "ConnectionFacts.h"

#include <QCoreApplication>
#include <QJsonValue>

namespace datalinks {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

// The space appears only between two non-empty parts: "A" and "1" give "A 1", an empty name gives
// "1". Two empty parts give an empty text, which callers take as nothing to show.
QString joined(const QString &name, const QString &version)
{
    return version.isEmpty() ? name : name.isEmpty() ? version : name + u' ' + version;
}

QJsonValue jsonText(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

// Unknown leaves the switch and becomes null, so a script cannot mistake it for false.
QJsonValue jsonKnown(ConnectionFacts::Known known)
{
    switch (known) {
    case ConnectionFacts::Known::Yes:
        return true;
    case ConnectionFacts::Known::No:
        return false;
    case ConnectionFacts::Known::Unknown:
        break;
    }
    return QJsonValue();
}

} // namespace

// Looks at the settings alone, so the result means something only for a connection known to be
// encrypted. A missing keyword reads as an empty value and gives No; a family without a rule here
// gives Unknown.
ConnectionFacts::Known certificateVerification(const PropertyList &properties, DriverFamily family)
{
    using K = ConnectionFacts::Known;
    switch (family) {
    case DriverFamily::PostgreSQL: {
        // libpq checks the chain from verify-ca on, and the host name as well with verify-full.
        const QString mode = properties.value(u"SSLmode").toLower();
        return mode == QLatin1String("verify-ca") || mode == QLatin1String("verify-full") ? K::Yes : K::No;
    }
    case DriverFamily::MariaDB:
        // Connector/ODBC 3.1 checks the server's certificate only when SSLVERIFY asks for it.
        return properties.value(u"SSLVERIFY").trimmed() == QLatin1String("1") ? K::Yes : K::No;
    case DriverFamily::Generic:
    case DriverFamily::SQLite:
    case DriverFamily::FreeTDS:
        break;
    }
    return K::Unknown;
}

// A missing field yields an empty text, the same as a field sent empty. Should a name occur more
// than once, QMultiMap's value() returns the one inserted last.
ConnectionFacts connectionFactsFromFields(const QMultiMap<QString, QString> &fields, const PropertyList &properties,
                                          DriverFamily family)
{
    ConnectionFacts facts;
    facts.dbmsName = fields.value(QStringLiteral("dbms_name"));
    facts.dbmsVersion = fields.value(QStringLiteral("dbms_version"));
    facts.driverName = fields.value(QStringLiteral("driver_name"));
    facts.driverVersion = fields.value(QStringLiteral("driver_version"));
    facts.database = fields.value(QStringLiteral("database"));
    facts.user = fields.value(QStringLiteral("user"));
    const QString tls = fields.value(QStringLiteral("tls"));
    // Only the exact texts "yes" and "no" count; a missing field or other spelling stays Unknown.
    facts.encrypted = tls == QLatin1String("yes") ? ConnectionFacts::Known::Yes
        : tls == QLatin1String("no")             ? ConnectionFacts::Known::No
                                                 : ConnectionFacts::Known::Unknown;
    facts.tlsProtocol = fields.value(QStringLiteral("tls_protocol"));
    facts.tlsCipher = fields.value(QStringLiteral("tls_cipher"));
    // Without this condition, strict settings on an unencrypted connection would be reported as a
    // verified certificate.
    if (facts.encrypted == ConnectionFacts::Known::Yes)
        facts.certificateVerified = certificateVerification(properties, family);
    facts.overNetwork = family != DriverFamily::SQLite;
    bool ok = false;
    // A failed conversion returns 0, so ok is needed to tell it from a measured 0 ms. "12" gives
    // 12, while an empty text or "-5" gives -1.
    const qint64 logOn = fields.value(QStringLiteral("logon_ms")).toLongLong(&ok);
    facts.logOnMilliseconds = ok && logOn >= 0 ? logOn : -1;
    return facts;
}

// Versions, encryption or a log-on time alone do not produce lines, though connectionFactsJson
// still reports them.
QStringList connectionFactLines(const ConnectionFacts &facts)
{
    // A driver that answers none of SQLGetInfo's questions tells nothing worth a line.
    if (facts.dbmsName.isEmpty() && facts.driverName.isEmpty() && facts.database.isEmpty() && facts.user.isEmpty())
        return {};
    QStringList lines;
    if (const QString server = joined(facts.dbmsName, facts.dbmsVersion); !server.isEmpty())
        lines << tr("Server: %1").arg(server);
    if (const QString driver = joined(facts.driverName, facts.driverVersion); !driver.isEmpty())
        lines << tr("Driver: %1").arg(driver);
    if (!facts.database.isEmpty())
        lines << tr("Database: %1").arg(facts.database);
    if (!facts.user.isEmpty())
        lines << tr("User: %1").arg(facts.user);
    // A local database is treated as Unknown whatever encrypted holds, and that case then adds no
    // line for it.
    switch (facts.overNetwork ? facts.encrypted : ConnectionFacts::Known::Unknown) {
    case ConnectionFacts::Known::Yes: {
        // Protocol P and cipher C give "P (C)". An empty cipher is passed on without brackets, or
        // "()" would keep the text from being empty and the plain TLS line from being chosen.
        const QString how = joined(facts.tlsProtocol, facts.tlsCipher.isEmpty() ? QString() : u'(' + facts.tlsCipher + u')');
        lines << (how.isEmpty() ? tr("Encryption: TLS") : tr("Encryption: TLS, %1").arg(how));
        if (facts.certificateVerified == ConnectionFacts::Known::Yes)
            lines << tr("Server certificate: verified");
        else if (facts.certificateVerified == ConnectionFacts::Known::No)
            lines << tr("Server certificate: not verified");
        break;
    }
    case ConnectionFacts::Known::No:
        lines << tr("Encryption: none");
        break;
    case ConnectionFacts::Known::Unknown:
        if (facts.overNetwork)
            lines << tr("Encryption: unknown (the driver does not say)");
        break;
    }
    // Zero is a valid measurement and is shown; only the negative marker is skipped.
    if (facts.logOnMilliseconds >= 0)
        lines << tr("Log-on took %1 ms").arg(facts.logOnMilliseconds);
    return lines;
}

// overNetwork has no key here, so a null "encrypted" does not tell a local file from a driver that
// gave no answer.
QJsonObject connectionFactsJson(const ConnectionFacts &facts)
{
    return {
        {QStringLiteral("dbms_name"), jsonText(facts.dbmsName)},
        {QStringLiteral("dbms_version"), jsonText(facts.dbmsVersion)},
        {QStringLiteral("driver_name"), jsonText(facts.driverName)},
        {QStringLiteral("driver_version"), jsonText(facts.driverVersion)},
        {QStringLiteral("database"), jsonText(facts.database)},
        {QStringLiteral("user"), jsonText(facts.user)},
        {QStringLiteral("encrypted"), jsonKnown(facts.encrypted)},
        {QStringLiteral("tls_protocol"), jsonText(facts.tlsProtocol)},
        {QStringLiteral("tls_cipher"), jsonText(facts.tlsCipher)},
        {QStringLiteral("certificate_verified"), jsonKnown(facts.certificateVerified)},
        {QStringLiteral("logon_ms"), facts.logOnMilliseconds >= 0 ? QJsonValue(facts.logOnMilliseconds) : QJsonValue()},
    };
}

} // namespace datalinks
