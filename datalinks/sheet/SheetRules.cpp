#include "SheetRules.h"

#include "CommonFiles.h"
#include "SecretKeys.h"

#include <QCoreApplication>

namespace datalinks {

bool isPasswordKeyword(QStringView keyword, DriverFamily)
{
    return isSecretProperty(keyword);
}

PropertyList withoutPasswords(const PropertyList &properties, DriverFamily family)
{
    return withoutSecrets(properties, family);
}

PropertyList withPropertyAt(const PropertyList &properties, qsizetype index, const QString &keyword,
                            const QString &value)
{
    if (properties.contains(keyword) || index >= properties.size()) {
        PropertyList result = properties;
        result.set(keyword, value);
        return result;
    }
    PropertyList result;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        if (i == index)
            result.set(keyword, value);
        result.set(properties.at(i).keyword, properties.at(i).value);
    }
    return result;
}

PropertyList renamedProperty(const PropertyList &properties, qsizetype index, const QString &keyword)
{
    PropertyList result;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const Property &p = properties.at(i);
        result.set(i == index ? keyword : p.keyword, p.value);
    }
    return result;
}

QString dataLinkDirectory()
{
    const QString common = commonFilesDirectory();
    if (common.isEmpty())
        return {};
    return common + QStringLiteral("/System/OLE DB/Data Links");
}

namespace {

// Fragments of the messages libpq, MariaDB Connector/C and OpenSSL give, by what they mean.
// Checked in this order: a name mismatch is reported by some as a failed verification too.
struct FailurePattern
{
    const char *fragment;
    const char *verdict;
};
constexpr FailurePattern failurePatterns[] = {
    {"does not match host name",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was issued for another host name than "
                                                "the one connected to.")},
    // Connector/C's own host-name check, made after the chain was found good.
    {"Validation of SSL server certificate failed",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was issued for another host name than "
                                                "the one connected to.")},
    {"root certificate file",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The CA certificate file cannot be read.")},
    {"private key file",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "A certificate or key file of the settings cannot be read.")},
    {"could not open certificate file",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "A certificate or key file of the settings cannot be read.")},
    {"not found (Errcode", // Connector/C, for any file it was given
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "A certificate or key file of the settings cannot be read.")},
    {"certificate verify failed",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it.")},
    {"self-signed certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it.")},
    {"self signed certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it.")},
    {"unable to get local issuer certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it.")},
    {"unable to verify the first certificate",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate was not trusted: no trusted CA issued it.")},
    {"certificate has expired",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server's certificate has expired.")},
    {"server does not support SSL, but SSL was required",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server does not offer TLS, and these settings require it.")},
    {"SSL is required, but the server does not support it",
     QT_TRANSLATE_NOOP("datalinks::SheetRules", "The server does not offer TLS, and these settings require it.")},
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

QString explainConnectionFailure(const QString &sqlState, const QString &message)
{
    for (const FailurePattern &pattern : failurePatterns) {
        if (message.contains(QLatin1String(pattern.fragment), Qt::CaseInsensitive))
            return QCoreApplication::translate("datalinks::SheetRules", pattern.verdict);
    }
    if (sqlState == QLatin1String("28000") || sqlState == QLatin1String("28P01"))
        return QCoreApplication::translate("datalinks::SheetRules", "The server refused the user name or the password.");
    if (sqlState == QLatin1String("HYT00"))
        return QCoreApplication::translate("datalinks::SheetRules", "The server did not answer within the login timeout.");
    return {};
}

} // namespace datalinks
