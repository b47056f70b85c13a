#pragma once

#include "ConnectionString.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What counts as a secret, in every vocabulary a connection's settings are named in: the one list
// that convert, Copy as, the sheet (what "Allow saving password" leaves out), saving and Test
// Connection's masking all ask. Letter case is ignored everywhere: a driver that reads a name in
// one case only still got the value the user typed as a secret.
namespace datalinks {

// The vocabularies settings are named in: a driver's ODBC keywords, an OLE DB provider's
// properties, libpq's parameters, a JDBC driver's properties, a .NET provider's keys, the query
// of a MySQL URI, and what a SQLAlchemy URL's query hands to its DBAPI driver.
enum class KeyVocabulary { Odbc, OleDb, Libpq, Jdbc, DotNet, MysqlUri, SqlAlchemy };

// One name under which a secret is given, and who reads it so.
struct SecretName
{
    KeyVocabulary vocabulary;
    QStringView name;
    // The family whose driver documents the name; Generic when it is the vocabulary's own.
    DriverFamily family;
    // The driver or library whose documentation names it, for the reader of the list.
    QStringView documentedBy;
};

// The whole list.
const QList<SecretName> &secretNames();

// Whether the key names a secret in the vocabulary. A name that one family's driver reads as a
// secret counts for every family: a driver that does not know it ignores it, but its value is
// still what the user gave as a secret.
bool isSecretKey(KeyVocabulary vocabulary, QStringView key);

// The vocabulary of the settings that the keyword's value holds in its turn, for the family:
// libpq for psqlODBC's pqopt (short name D5), on PostgreSQL's driver and on a driver of unknown
// family (which may be psqlODBC under another name). nullopt for every other keyword.
std::optional<KeyVocabulary> nestedVocabulary(KeyVocabulary vocabulary, QStringView keyword, DriverFamily family);

struct NestedSecrets
{
    // The value without the secrets, the rest as it was written.
    QString value;
    // The names of the secrets taken out, as written.
    QStringList names;
    // Their values, the non-empty ones.
    QStringList values;
};
// The secrets inside a value that holds settings of the inner vocabulary. A value that cannot
// be read as such settings is kept as it is, with no secret found: its driver cannot read a
// secret out of it either.
NestedSecrets nestedSecrets(KeyVocabulary inner, const QString &value);

// ODBC keyword lists, as the sheet holds them (an OLE DB provider other than the ODBC one keeps
// its own properties there): whether the keyword holds a secret in either vocabulary.
bool isSecretProperty(QStringView keyword);
// The properties without their secrets: the secret keywords left out, and the secrets inside a
// nested list (pqopt's password) taken out of it; a nested list left empty goes too.
PropertyList withoutSecrets(const PropertyList &properties, DriverFamily family);
// Every non-empty secret value of the properties, their own and those inside nested lists.
QStringList secretValues(const PropertyList &properties, DriverFamily family);

// The text with every secret masked as "****": each occurrence of a secret in any of its
// written forms (braced and brace-doubled as ODBC writes it, quoted as libpq and OLE DB do), and
// where a line ends in the start of one, as a message cut inside the secret does, that start.
// Such a start is masked from three characters on, and from one on a line as long as the driver
// manager lets a driver's message be (it cuts longer ones there).
QString maskSecrets(QString text, const QStringList &secrets);
// The text, known to be cut at its end, with the start of a secret it ends in masked, however
// short.
QString maskSecretCutAtEnd(QString text, const QStringList &secrets);

} // namespace datalinks
