#pragma once

#include "FormSupport.h"

// The TLS and log-on settings in each dialect's own keys: libpq's sslmode and certificate files
// (pgjdbc's too, and its ssl=true), Npgsql's and MySqlConnector's SSL Mode and files, SqlClient's
// and SQL Server JDBC's Encrypt and TrustServerCertificate, FreeTDS's Encryption, MariaDB
// Connector/ODBC's SSLVERIFY and FORCETLS, MariaDB Connector/J's useSsl family, the MySQL URI's
// ssl-mode. Not for use outside datalinks/forms.
namespace datalinks::formdetail {

// Moves the dialect's security keys among the settings' parameters of the vocabulary into
// settings->security; the last of a repeated key counts. Keys that decide the TLS mode together
// stay parameters, all of them, when one holds a value the dialect does not define, so that
// nothing is guessed and nothing is lost.
void readSecurity(Dialect dialect, QStringView vocabulary, ConnectionSettings *settings);

// The security settings as the dialect's pairs. A TLS mode the dialect cannot say exactly is
// written as the nearest stronger one of its kind (allow as prefer, verify-ca as verify-full);
// failing that, as the nearest weaker one that still uses TLS. What is weaker or missing is named
// in *leftOut, marked weakensSecurity when it weakens the connection (see Omission).
QList<WrittenPair> securityPairs(const SecuritySettings &security, Dialect dialect, const QString &formTitle,
                                 QList<Omission> *leftOut);

// Whether a form that drops the pair, once written, connects less safely: a certificate or key
// file, or a TLS mode of require or more.
bool dropWeakensSecurity(Dialect dialect, const QString &key, const QString &value);

// libpq's name of the mode (verify-full...), for psqlODBC and messages.
QString libpqTlsModeName(TlsMode mode);

} // namespace datalinks::formdetail
