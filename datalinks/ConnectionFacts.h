#pragma once

#include "ConnectionString.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

namespace datalinks {

// What a successful connection test found the connection to be, as the driver and the server
// name it. Empty texts where they did not say.
struct ConnectionFacts
{
    enum class Known { Unknown, No, Yes };

    QString dbmsName;
    QString dbmsVersion;
    QString driverName;
    QString driverVersion;
    QString database;
    QString user;
    // Whether the connection is encrypted, as the server reports its side of it (PostgreSQL's
    // pg_stat_ssl, MariaDB's Ssl_version and Ssl_cipher); Unknown for FreeTDS and other drivers.
    Known encrypted = Known::Unknown;
    QString tlsProtocol;
    QString tlsCipher;
    // Whether the driver checked the server's certificate, which the settings decide (a
    // successful connection with verification on is a verified one); Unknown when not encrypted
    // or the driver's rule is not known.
    Known certificateVerified = Known::Unknown;
    // False for a database in a local file (SQLite), where no connection is there to encrypt.
    bool overNetwork = true;
    // How long opening the connection took, in the helper; -1 when not measured.
    qint64 logOnMilliseconds = -1;

    bool isEmpty() const { return dbmsName.isEmpty() && driverName.isEmpty() && logOnMilliseconds < 0; }
    friend bool operator==(const ConnectionFacts &, const ConnectionFacts &) = default;
};

// The facts from the helper's answer fields (names as in datalinks/helper/ServerFacts.h), with
// the certificate's verification judged from the properties the connection was opened with.
ConnectionFacts connectionFactsFromFields(const QMultiMap<QString, QString> &fields, const PropertyList &properties,
                                          DriverFamily family);

// Whether the driver of this family verifies the server's certificate with these settings.
ConnectionFacts::Known certificateVerification(const PropertyList &properties, DriverFamily family);

// The facts as lines a person can read and copy, in a fixed order, one fact a line; a fact not
// known is left out, except encryption, which says it is unknown. None at all when the driver
// answered none of the questions about the server, the driver, the database and the user.
QStringList connectionFactLines(const ConnectionFacts &facts);

// The facts for scripts: every field under a fixed name; unknown ones are null.
QJsonObject connectionFactsJson(const ConnectionFacts &facts);

} // namespace datalinks
