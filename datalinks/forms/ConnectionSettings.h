#pragma once

#include "ConnectionString.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The one value every connection form is read into and written from: which database, where it
// runs, who logs in, and the rest of the settings in order. Each form's reader and writer is a
// pure function between its text and this value; nothing else knows a form's escaping.
namespace datalinks {

struct HostPort
{
    // A host name, an IP address (IPv6 without brackets), or a socket folder (starts with '/').
    QString host;
    // Digits, or empty for the driver's default.
    QString port;
    friend bool operator==(const HostPort &, const HostPort &) = default;
};

// The vocabulary a parameter's key belongs to. Common keys are the handful that every form of a
// database spells its own way (sslmode, connect_timeout, application_name, under libpq's names);
// the others keep the spelling of the form they were read from and go only to forms that speak
// the same vocabulary.
namespace vocabulary {
inline constexpr QStringView common = u"";
inline constexpr QStringView libpq = u"libpq";
inline constexpr QStringView odbc = u"odbc";
inline constexpr QStringView jdbc = u"jdbc";
inline constexpr QStringView dotnet = u"dotnet";
inline constexpr QStringView mysqlUri = u"mysql-uri";
inline constexpr QStringView sqlalchemy = u"sqlalchemy";
} // namespace vocabulary

struct Parameter
{
    QString key;
    QString value;
    QString vocabulary;
    friend bool operator==(const Parameter &, const Parameter &) = default;
};

// How much TLS a connection demands, on libpq's scale, weakest first: Require encrypts without
// checking the certificate, VerifyCa checks it against the CA, VerifyFull checks the host name too.
enum class TlsMode { Disable, Allow, Prefer, Require, VerifyCa, VerifyFull };

// The settings that decide how safe the connection is, read from each form's own keys so that a
// form that can say them says them, and one that cannot is caught before it weakens them.
struct SecuritySettings
{
    // Absent: the form said nothing, and the driver's default holds.
    std::optional<TlsMode> tlsMode;
    // Files, as named; empty when not given.
    QString caFile;
    QString certFile;
    QString keyFile;
    // The name the server's certificate must carry, when not the host's (SQL Server).
    QString hostNameInCertificate;
    // Log-on with the operating system's credentials (Kerberos, SSPI) instead of a password.
    std::optional<bool> integratedSecurity;
    friend bool operator==(const SecuritySettings &, const SecuritySettings &) = default;
};

struct ConnectionSettings
{
    // PostgreSQL, MariaDB (MySQL too), FreeTDS (SQL Server), SQLite; Generic when the form does
    // not say.
    DriverFamily family = DriverFamily::Generic;
    // What an ODBC string connects through, as it named it, installed here or not: a data source
    // (DSN), a file data source (FILEDSN), the driver (DRIVER). Empty when the text named none;
    // the ODBC writer then chooses the family's driver. Other forms cannot name them.
    QString dataSource;
    QString fileDataSource;
    QString driver;
    QList<HostPort> hosts;
    // For SQLite, the database file.
    QString database;
    QString user;
    // Absent and empty differ: an empty password is sent as such.
    std::optional<QString> password;
    SecuritySettings security;
    QList<Parameter> parameters;
    // The names of settings the reader found but could not place; never their values.
    QStringList unmapped;
    friend bool operator==(const ConnectionSettings &, const ConnectionSettings &) = default;
};

// A setting a writer could not express, by name, and why. Never holds the value.
struct Omission
{
    QString name;
    QString reason;
    // Whether the text without it connects less safely than the settings ask: in clear text where
    // TLS was required, without checking a certificate that was to be checked, or without a
    // certificate or key file that was named. Such a loss is never made silently.
    bool weakensSecurity = false;
    friend bool operator==(const Omission &, const Omission &) = default;
};

struct FormResult
{
    bool ok = false;
    ConnectionSettings settings;
    // Why the text was refused; never quotes a value. Empty when ok.
    QString error;
    // The offset (UTF-16 code units) at which the fault was found; -1 when ok or unknown.
    qsizetype errorPosition = -1;
};

struct FormText
{
    // Empty when the form cannot be written at all for these settings (leftOut says why).
    QString text;
    // What the text leaves out because the form cannot express it.
    QList<Omission> leftOut;
    // The secrets besides the password (a key's password, pqopt's password...) that the text
    // leaves out because the options did not ask for the password, by name; never their values.
    QStringList secretsLeftOut;
};

struct WriteOptions
{
    // The password, and every other secret (see SecretKeys.h), goes into the text only when this is
    // set.
    bool includePassword = false;
};

// The losses among leftOut that weaken security.
QList<Omission> securityLosses(const FormText &text);

// The parameter's value, or nothing.
std::optional<QString> parameterValue(const ConnectionSettings &settings, QStringView key);

// The database a family stands for, in words, for messages.
QString databaseName(DriverFamily family);

} // namespace datalinks
