#pragma once

#include "ConnectionSettings.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <optional>

// What the form readers and writers share: URL percent-coding, the common parameter names, and
// how a writer decides which parameters it can carry. Not for use outside datalinks/forms.
namespace datalinks::formdetail {

// lupdate files a text under the namespace its tr() call stands in: this file's own in
// datalinks::formdetail, the readers' and writers' in datalinks.
inline QString tr(const char *text)
{
    const QString own = QCoreApplication::translate("datalinks::formdetail", text);
    return own != QString::fromUtf8(text) ? own : QCoreApplication::translate("datalinks", text);
}

// UTF-8 percent-encoding of everything but RFC 3986's unreserved characters, so that the text
// means the same to every URL reader (no '+' for a blank, which form decoders differ on).
QString percentEncode(QStringView text);
// The text with %XX sequences decoded as UTF-8 (and '+' as a blank when plusIsBlank). Nothing
// when a sequence is broken or the bytes are not UTF-8; *errorAt then holds its offset.
std::optional<QString> percentDecode(QStringView text, bool plusIsBlank, qsizetype *errorAt);

// The key and value dialects that spell the common parameters their own way.
enum class Dialect { Libpq, JdbcPostgres, JdbcSqlServer, Npgsql, MySqlNet, SqlClient, OdbcPostgres, OdbcMariaDb,
                     OdbcFreeTds, JdbcMariaDb, JdbcMysql, MysqlUri, SqlAlchemyMysql, None };

// A parameter read from a form: a common one under its common name and value, else as it stands
// in the form's vocabulary.
Parameter readParameter(Dialect dialect, QStringView vocabulary, const QString &key, const QString &value);

// Whether the dialect has a spelling of its own for the common parameter.
bool hasNameIn(Dialect dialect, QStringView common);

struct WrittenPair
{
    QString key;
    QString value;
};

// The parameters a writer can carry: the security settings as the dialect spells them (see
// SecurityMapping.h), common ones that the dialect has a name for, and those of its own
// vocabulary that keyAllowed accepts. The others, and every unmapped setting, are named in
// out->leftOut; formTitle names the form in the reasons. Unless options ask for the password, the
// secrets among them (and those inside a nested list, such as pqopt's password) are left out
// too, and named in out->secretsLeftOut.
QList<WrittenPair> writableParameters(const ConnectionSettings &settings, Dialect dialect, QStringView vocabulary,
                                      const QString &formTitle, const WriteOptions &options, FormText *out,
                                      const std::function<bool(QStringView)> &keyAllowed = {});

// Whether a parameter holds a secret in its own vocabulary; common parameters never do.
bool isSecretParameter(const Parameter &parameter);

// Whether the parameter asks SQL Server for strict encryption (SqlClient's and SQL Server JDBC's
// Encrypt=strict), which the settings keep as written and no other form can say.
bool demandsStrictEncryption(const Parameter &parameter);

// Hosts beyond the first, named as left out, for forms that take one host.
void omitExtraHosts(const ConnectionSettings &settings, const QString &formTitle, QList<Omission> *leftOut);

bool isDigits(QStringView text);
// A port as every form takes one: digits, from 1 to 65535; and why another is refused.
bool isPortNumber(QStringView port);
QString portError();
bool sameKey(QStringView a, QStringView b);

// A failed read, at a position.
FormResult failure(const QString &error, qsizetype position = -1);

// A pasted text without the blanks at its ends, and how many blanks led it, so that a position
// in the trimmed text can still be told as a position in what was pasted.
struct TrimmedText
{
    QStringView text;
    qsizetype lead = 0;
};
TrimmedText trimmedText(QStringView text);

// The length of the first of the schemes that the text starts with, letter case ignored; -1 if
// it starts with none.
qsizetype schemeLength(QStringView text, std::initializer_list<QStringView> schemes);

// A URL's authority and path, as the database URLs share them:
// [user[:password]@]host[:port][,host[:port]...][/path][?query]. Hosts in brackets are IPv6.
struct UrlParts
{
    std::optional<QString> user;
    std::optional<QString> password;
    QList<HostPort> hosts;
    std::optional<QString> path; // after the '/', still encoded
    std::optional<QString> query; // after the '?', still encoded
    qsizetype pathOffset = -1;
    qsizetype queryOffset = -1;
    // Where a ':' after a host is followed by no port (h:/d), which some readers refuse; -1 if none.
    qsizetype emptyPortAt = -1;
};

struct UrlSplit
{
    bool ok = false;
    UrlParts parts;
    QString error;
    qsizetype errorPosition = -1;
};

// Which '@' ends the user information, as each URL reader decides it: libpq the first one before
// the path, SQLAlchemy its pattern's (see userInfoEnd), the JDBC drivers the last one before the
// path or query.
enum class UserInfoSplit { LastAt, FirstAt, SqlAlchemy };

// Splits the text after "scheme://" (offset: where that text starts in the whole, for error
// positions). User, password and hosts are percent-decoded; a port must be a number from 1 to
// 65535. An '@' left among the hosts is refused with the advice to escape it.
UrlSplit splitUrl(QStringView text, qsizetype offset, bool decodeHosts, UserInfoSplit rule = UserInfoSplit::LastAt);

struct QueryPair
{
    QString key;
    QString value;
};
struct QuerySplit
{
    bool ok = false;
    QList<QueryPair> pairs;
    QString error;
    qsizetype errorPosition = -1;
};
// key=value pairs separated by '&', each percent-decoded.
QuerySplit splitQuery(QStringView query, qsizetype offset, bool plusIsBlank);

// Whether the host is an IPv6 address (hex digits, ':' and '.'), with or without a zone
// (fe80::1%eth0), which URLs write in brackets.
bool isIpv6Literal(QStringView host);

// user[:password] before a URL's hosts, percent-decoded, into settings; an error, or none.
std::optional<std::pair<QString, qsizetype>> readUserInfo(QStringView userInfo, qsizetype offset,
                                                          ConnectionSettings *settings);

enum class MysqlHostSyntax { ConnectorJ, Uri };
struct MysqlHosts
{
    QList<HostPort> hosts;
    QString error; // empty when the list was read
    qsizetype errorAt = -1;
};
// A MySQL host list (without credentials) at offset in the whole text. A socket path comes back
// as the host (it starts with '/').
MysqlHosts readMysqlHosts(QStringView list, qsizetype offset, MysqlHostSyntax syntax);
// How a URL's reader takes an IPv6 zone's '%': as it stands (the JDBC drivers, SQLAlchemy), or
// percent-decoded, so written %25 (libpq, RFC 6874).
enum class ZoneSign { Raw, Encoded };
// A host as written in a URL's authority: IPv6 in brackets, everything else percent-encoded.
QString urlHost(const HostPort &host, ZoneSign zone = ZoneSign::Raw);
// Hosts joined by ',' with their ports.
QString urlHostList(const QList<HostPort> &hosts, ZoneSign zone = ZoneSign::Raw);
// "user[:password]@" before a URL's hosts, each percent-encoded; empty when there is neither.
// The password is given only when it is to be written.
QString urlUserInfo(const QString &user, const std::optional<QString> &password);
// A URL's query: the items already made, then each pair percent-encoded, joined by '&' after a
// '?'; empty when there is nothing to say.
QString urlQuery(QStringList items, const QList<WrittenPair> &pairs);

} // namespace datalinks::formdetail
