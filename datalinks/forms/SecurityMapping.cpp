#include "SecurityMapping.h"

#include <array>

namespace datalinks::formdetail {

namespace {

// A key's spellings, the first written; unused entries are empty.
using Names = std::array<QStringView, 4>;

constexpr int modeCount = int(TlsMode::VerifyFull) + 1;

bool isNamed(const Names &names)
{
    return !names[0].isEmpty();
}

// The keys of the settings that are one key each.
struct FieldKeys
{
    Names ca;
    Names cert;
    Names key;
    Names hostName;
    Names integrated;
    // pgjdbc, MariaDB Connector/J and the MySQL URI take keys as spelled; the others in any case.
    bool caseSensitive = false;
};

FieldKeys fieldKeys(Dialect dialect)
{
    switch (dialect) {
    case Dialect::Libpq:
    case Dialect::JdbcPostgres:
        return {{u"sslrootcert"}, {u"sslcert"}, {u"sslkey"}, {}, {}, true};
    case Dialect::Npgsql:
        return {{u"Root Certificate", u"RootCertificate"},
                {u"SSL Certificate", u"SslCertificate"},
                {u"SSL Key", u"SslKey"},
                {},
                {u"Integrated Security", u"IntegratedSecurity"},
                false};
    case Dialect::MySqlNet:
        return {{u"SslCa", u"Ssl-Ca", u"CA Certificate File", u"CACertificateFile"},
                {u"SslCert", u"Ssl-Cert"},
                {u"SslKey", u"Ssl-Key"},
                {},
                {},
                false};
    case Dialect::SqlClient:
        return {{}, {}, {}, {u"HostNameInCertificate", u"Host Name In Certificate"},
                {u"Integrated Security", u"Trusted_Connection"}, false};
    case Dialect::JdbcSqlServer:
        return {{}, {}, {}, {u"hostNameInCertificate"}, {u"integratedSecurity"}, false};
    case Dialect::OdbcMariaDb:
        return {{u"SSLCA"}, {u"SSLCERT"}, {u"SSLKEY"}, {}, {}, false};
    case Dialect::OdbcFreeTds:
        return {{}, {}, {}, {}, {u"Trusted_Connection"}, false};
    case Dialect::JdbcMariaDb:
        return {{u"serverSslCert"}, {}, {}, {}, {}, true};
    case Dialect::MysqlUri:
        return {{u"ssl-ca"}, {u"ssl-cert"}, {u"ssl-key"}, {}, {}, true};
    // SQLAlchemy's MySQL dialects hand these to PyMySQL and mysqlclient (as their ssl dict) and to
    // MySQL Connector/Python as they stand. The libraries mean different things by the switches
    // beside them (ssl_check_hostname, ssl_verify_cert...), so no TLS mode is read or written.
    case Dialect::SqlAlchemyMysql:
        return {{u"ssl_ca"}, {u"ssl_cert"}, {u"ssl_key"}, {}, {}, true};
    // psqlODBC takes the certificate files only inside pqopt (OdbcMapping.cpp); MySQL
    // Connector/J takes Java key stores, not the PEM files the others name.
    case Dialect::OdbcPostgres:
    case Dialect::JdbcMysql:
    case Dialect::None:
        break;
    }
    return {};
}

// A dialect whose TLS mode is one key with one value per mode.
struct Scale
{
    Names key;
    // The values per mode (Disable first), the first written; a mode without one cannot be said.
    std::array<Names, modeCount> values;
    bool valuesCaseSensitive = false;
};

constexpr std::array<Names, modeCount> libpqValues = {
    {{u"disable"}, {u"allow"}, {u"prefer"}, {u"require"}, {u"verify-ca"}, {u"verify-full"}}};

std::optional<Scale> scaleOf(Dialect dialect)
{
    switch (dialect) {
    case Dialect::Libpq:
        return Scale{{u"sslmode"}, libpqValues, true};
    // pgjdbc's SslMode.of compares the names in any case.
    case Dialect::JdbcPostgres:
        return Scale{{u"sslmode"}, libpqValues, false};
    case Dialect::OdbcPostgres:
        return Scale{{u"SSLmode"}, libpqValues, true};
    case Dialect::Npgsql:
        return Scale{{u"SSL Mode", u"SslMode"},
                     {{{u"Disable"}, {u"Allow"}, {u"Prefer"}, {u"Require"}, {u"VerifyCA"}, {u"VerifyFull"}}}};
    case Dialect::MySqlNet:
        return Scale{{u"SSL Mode", u"SslMode"},
                     {{{u"None", u"Disabled"}, {}, {u"Preferred"}, {u"Required"}, {u"VerifyCA"}, {u"VerifyFull"}}}};
    // MySQL Connector/J 8 takes the same names as MySQL's own clients, in any case.
    case Dialect::JdbcMysql:
        return Scale{{u"sslMode"},
                     {{{u"DISABLED"}, {}, {u"PREFERRED"}, {u"REQUIRED"}, {u"VERIFY_CA"}, {u"VERIFY_IDENTITY"}}}};
    case Dialect::MysqlUri:
        return Scale{{u"ssl-mode"},
                     {{{u"DISABLED"}, {}, {u"PREFERRED"}, {u"REQUIRED"}, {u"VERIFY_CA"}, {u"VERIFY_IDENTITY"}}}};
    // FreeTDS can encrypt, but checks a certificate only as freetds.conf says.
    case Dialect::OdbcFreeTds:
        return Scale{{u"Encryption"}, {{{u"off"}, {}, {u"request"}, {u"require"}, {}, {}}}};
    default:
        break;
    }
    return std::nullopt;
}

bool sameText(QStringView a, QStringView b, bool caseSensitive)
{
    return caseSensitive ? a == b : sameKey(a, b);
}

bool matches(QStringView text, const Names &names, bool caseSensitive)
{
    return std::any_of(names.begin(), names.end(), [&](QStringView name) {
        return !name.isEmpty() && sameText(text, name, caseSensitive);
    });
}

// The parameters of one vocabulary, found by key.
class Keys
{
public:
    Keys(ConnectionSettings *settings, QStringView vocabulary, bool caseSensitive)
        : m_settings(settings)
        , m_vocabulary(vocabulary)
        , m_caseSensitive(caseSensitive)
    {
    }

    // The last value given under any of the names.
    std::optional<QString> last(const Names &names) const
    {
        std::optional<QString> value;
        for (const Parameter &p : std::as_const(m_settings->parameters)) {
            if (isOne(p, names))
                value = p.value;
        }
        return value;
    }

    void remove(const Names &names)
    {
        m_settings->parameters.removeIf([&](const Parameter &p) { return isOne(p, names); });
    }

private:
    bool isOne(const Parameter &p, const Names &names) const
    {
        return isNamed(names) && p.vocabulary == m_vocabulary && matches(p.key, names, m_caseSensitive);
    }

    ConnectionSettings *m_settings;
    QStringView m_vocabulary;
    bool m_caseSensitive;
};

// A value of a yes/no key, as the dialect spells it; nothing when it is neither.
std::optional<bool> flagValue(const QString &value, std::initializer_list<QStringView> yes,
                              std::initializer_list<QStringView> no)
{
    const QStringView trimmed = QStringView(value).trimmed();
    for (const QStringView v : yes) {
        if (sameKey(trimmed, v))
            return true;
    }
    for (const QStringView v : no) {
        if (sameKey(trimmed, v))
            return false;
    }
    return std::nullopt;
}

std::optional<bool> trueOrFalse(const QString &value)
{
    return flagValue(value, {u"true"}, {u"false"});
}

// MariaDB Connector/J 2.7 reads a flag as it stands: empty (or no '=' at all), 1 or true is on, 0
// or false off, in any case; it refuses the URL for any other value, blanks around one included.
std::optional<bool> connectorJFlag(const QString &value)
{
    for (const QStringView on : {u"", u"1", u"true"}) {
        if (sameKey(value, on))
            return true;
    }
    for (const QStringView off : {u"0", u"false"}) {
        if (sameKey(value, off))
            return false;
    }
    return std::nullopt;
}

// SqlClient and SQL Server JDBC: Encrypt, and with it TrustServerCertificate. Without Encrypt,
// what TrustServerCertificate means depends on the driver's version, so it stays as written.
struct SqlServerKeys
{
    Names encrypt;
    Names trust;
    std::initializer_list<QStringView> encryptYes;
    std::initializer_list<QStringView> encryptNo;
    std::initializer_list<QStringView> trustYes;
    std::initializer_list<QStringView> trustNo;
};

const SqlServerKeys &sqlClientKeys()
{
    static const SqlServerKeys keys{{u"Encrypt"},
                                    {u"TrustServerCertificate", u"Trust Server Certificate"},
                                    {u"true", u"yes", u"mandatory"},
                                    {u"false", u"no", u"optional"},
                                    {u"true", u"yes"},
                                    {u"false", u"no"}};
    return keys;
}

const SqlServerKeys &sqlServerJdbcKeys()
{
    static const SqlServerKeys keys{{u"encrypt"}, {u"trustServerCertificate"}, {u"true"}, {u"false"},
                                    {u"true"},    {u"false"}};
    return keys;
}

std::optional<TlsMode> readSqlServerTls(Keys &keys, const SqlServerKeys &names)
{
    const std::optional<QString> encrypt = keys.last(names.encrypt);
    if (!encrypt)
        return std::nullopt;
    const std::optional<bool> on = flagValue(*encrypt, names.encryptYes, names.encryptNo);
    const std::optional<QString> trust = keys.last(names.trust);
    const std::optional<bool> trusted = trust ? flagValue(*trust, names.trustYes, names.trustNo) : false;
    if (!on || !trusted)
        return std::nullopt;
    keys.remove(names.encrypt);
    keys.remove(names.trust);
    if (!*on)
        return TlsMode::Prefer;
    return *trusted ? TlsMode::Require : TlsMode::VerifyFull;
}

// MariaDB Connector/ODBC 3.1: SSLVERIFY=1 requires TLS and checks the certificate and host name;
// FORCETLS=1 alone uses TLS when the server offers it and clear text when not.
std::optional<TlsMode> readMariaDbOdbcTls(Keys &keys)
{
    const Names verify{u"SSLVERIFY"};
    const Names force{u"FORCETLS"};
    const auto bit = [](const std::optional<QString> &value) -> std::optional<bool> {
        return value ? flagValue(*value, {u"1"}, {u"0"}) : false;
    };
    const std::optional<bool> verified = bit(keys.last(verify));
    const std::optional<bool> forced = bit(keys.last(force));
    if (!verified || !forced)
        return std::nullopt;
    keys.remove(verify);
    keys.remove(force);
    if (*verified)
        return TlsMode::VerifyFull;
    if (*forced)
        return TlsMode::Prefer;
    return std::nullopt;
}

// MariaDB Connector/J: 2.x reads useSsl (alias useSSL), trustServerCertificate and
// disableSslHostnameVerification; 3.x reads sslMode and keeps the others as aliases. A URL with
// both kinds means different things to the two, and stays as written.
const Names mariaDbUseSsl{u"useSsl", u"useSSL"};
const Names mariaDbTrust{u"trustServerCertificate"};
const Names mariaDbNoHostCheck{u"disableSslHostnameVerification"};
const Names mariaDbSslMode{u"sslMode"};

std::optional<TlsMode> readMariaDbJdbcTls(Keys &keys)
{
    const std::optional<QString> useSsl = keys.last(mariaDbUseSsl);
    const std::optional<QString> trust = keys.last(mariaDbTrust);
    const std::optional<QString> noHostCheck = keys.last(mariaDbNoHostCheck);
    if (const std::optional<QString> sslMode = keys.last(mariaDbSslMode)) {
        if (useSsl || trust || noHostCheck)
            return std::nullopt;
        constexpr std::pair<QStringView, TlsMode> modes[] = {{u"disable", TlsMode::Disable},
                                                             {u"trust", TlsMode::Require},
                                                             {u"verify-ca", TlsMode::VerifyCa},
                                                             {u"verify-full", TlsMode::VerifyFull}};
        for (const auto &[name, mode] : modes) {
            if (sameKey(sslMode->trimmed(), name)) {
                keys.remove(mariaDbSslMode);
                return mode;
            }
        }
        return std::nullopt;
    }
    if (!useSsl)
        return std::nullopt;
    const std::optional<bool> on = connectorJFlag(*useSsl);
    const std::optional<bool> trusted = trust ? connectorJFlag(*trust) : false;
    const std::optional<bool> noHost = noHostCheck ? connectorJFlag(*noHostCheck) : false;
    if (!on || !trusted || !noHost)
        return std::nullopt;
    keys.remove(mariaDbUseSsl);
    keys.remove(mariaDbTrust);
    keys.remove(mariaDbNoHostCheck);
    if (!*on)
        return TlsMode::Disable;
    return *trusted ? TlsMode::Require : *noHost ? TlsMode::VerifyCa : TlsMode::VerifyFull;
}

// pgjdbc: sslmode, else ssl (true, or no value) meaning verify-full; with sslmode, ssl is ignored
// and stays as written.
std::optional<TlsMode> readScaleTls(Keys &keys, const Scale &scale);

std::optional<TlsMode> readPgjdbcTls(Keys &keys)
{
    const Scale scale = *scaleOf(Dialect::JdbcPostgres);
    if (keys.last(scale.key))
        return readScaleTls(keys, scale);
    const Names ssl{u"ssl"};
    const std::optional<QString> value = keys.last(ssl);
    if (!value || !(value->isEmpty() || sameKey(*value, u"true")))
        return std::nullopt;
    keys.remove(ssl);
    return TlsMode::VerifyFull;
}

std::optional<TlsMode> readScaleTls(Keys &keys, const Scale &scale)
{
    const std::optional<QString> value = keys.last(scale.key);
    if (!value)
        return std::nullopt;
    for (int mode = 0; mode < modeCount; ++mode) {
        if (matches(*value, scale.values[mode], scale.valuesCaseSensitive)) {
            keys.remove(scale.key);
            return TlsMode(mode);
        }
    }
    return std::nullopt;
}

std::optional<TlsMode> readTls(Dialect dialect, Keys &keys)
{
    switch (dialect) {
    case Dialect::JdbcPostgres:
        return readPgjdbcTls(keys);
    case Dialect::SqlClient:
        return readSqlServerTls(keys, sqlClientKeys());
    case Dialect::JdbcSqlServer:
        return readSqlServerTls(keys, sqlServerJdbcKeys());
    case Dialect::OdbcMariaDb:
        return readMariaDbOdbcTls(keys);
    case Dialect::JdbcMariaDb:
        return readMariaDbJdbcTls(keys);
    default:
        break;
    }
    if (const std::optional<Scale> scale = scaleOf(dialect))
        return readScaleTls(keys, *scale);
    return std::nullopt;
}

// What each dialect writes for a mode; empty when it cannot say it.
QList<WrittenPair> tlsPairs(Dialect dialect, TlsMode mode)
{
    const auto sqlServer = [mode](const QString &encrypt, const QString &trust, const QString &yes,
                                  const QString &no) -> QList<WrittenPair> {
        switch (mode) {
        case TlsMode::Prefer:
            return {{encrypt, no}};
        case TlsMode::Require:
            return {{encrypt, yes}, {trust, yes}};
        case TlsMode::VerifyFull:
            return {{encrypt, yes}, {trust, no}};
        default:
            return {};
        }
    };
    switch (dialect) {
    case Dialect::SqlClient:
        return sqlServer(QStringLiteral("Encrypt"), QStringLiteral("TrustServerCertificate"), QStringLiteral("True"),
                         QStringLiteral("False"));
    case Dialect::JdbcSqlServer:
        return sqlServer(QStringLiteral("encrypt"), QStringLiteral("trustServerCertificate"), QStringLiteral("true"),
                         QStringLiteral("false"));
    case Dialect::OdbcMariaDb:
        if (mode == TlsMode::Prefer)
            return {{QStringLiteral("FORCETLS"), QStringLiteral("1")}};
        if (mode == TlsMode::VerifyFull)
            return {{QStringLiteral("SSLVERIFY"), QStringLiteral("1")}};
        return {};
    case Dialect::JdbcMariaDb: {
        // Connector/J 2.x, as Debian ships it, and 3.x alike read these.
        const QString useSsl = QStringLiteral("useSsl");
        const QString yes = QStringLiteral("true");
        switch (mode) {
        case TlsMode::Disable:
            return {{useSsl, QStringLiteral("false")}};
        case TlsMode::Require:
            return {{useSsl, yes}, {QStringLiteral("trustServerCertificate"), yes}};
        case TlsMode::VerifyCa:
            return {{useSsl, yes}, {QStringLiteral("disableSslHostnameVerification"), yes}};
        case TlsMode::VerifyFull:
            return {{useSsl, yes}};
        default:
            return {};
        }
    }
    default:
        break;
    }
    if (const std::optional<Scale> scale = scaleOf(dialect)) {
        const Names &values = scale->values[int(mode)];
        if (isNamed(values))
            return {{scale->key[0].toString(), values[0].toString()}};
    }
    return {};
}

// The mode written in place of one the dialect cannot say: a stronger one of the same kind
// first (allow as prefer; require or verify-ca as a check of more), else the strongest weaker
// one that still tries TLS. Nothing for disable, which has no stand-in.
std::optional<TlsMode> sayableMode(Dialect dialect, TlsMode wanted)
{
    if (!tlsPairs(dialect, wanted).isEmpty())
        return wanted;
    if (wanted == TlsMode::Disable)
        return std::nullopt;
    const TlsMode kindEnd = wanted <= TlsMode::Prefer ? TlsMode::Prefer : TlsMode::VerifyFull;
    for (int m = int(wanted) + 1; m <= int(kindEnd); ++m) {
        if (!tlsPairs(dialect, TlsMode(m)).isEmpty())
            return TlsMode(m);
    }
    for (int m = int(wanted) - 1; m >= int(TlsMode::Allow); --m) {
        if (!tlsPairs(dialect, TlsMode(m)).isEmpty())
            return TlsMode(m);
    }
    return std::nullopt;
}

std::optional<bool> readIntegrated(Dialect dialect, const QString &value)
{
    switch (dialect) {
    case Dialect::SqlClient:
        return flagValue(value, {u"true", u"yes", u"sspi"}, {u"false", u"no"});
    case Dialect::OdbcFreeTds:
        return flagValue(value, {u"yes", u"true"}, {u"no", u"false"});
    default:
        return trueOrFalse(value);
    }
}

QString integratedValue(Dialect dialect, bool on)
{
    switch (dialect) {
    case Dialect::SqlClient:
    case Dialect::Npgsql:
        return on ? QStringLiteral("True") : QStringLiteral("False");
    case Dialect::OdbcFreeTds:
        return on ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return on ? QStringLiteral("true") : QStringLiteral("false");
    }
}

} // namespace

QString libpqTlsModeName(TlsMode mode)
{
    return libpqValues[int(mode)][0].toString();
}

bool dropWeakensSecurity(Dialect dialect, const QString &key, const QString &value)
{
    ConnectionSettings single;
    single.parameters.append({key, value, QString()});
    readSecurity(dialect, QString(), &single);
    const SecuritySettings &read = single.security;
    return !read.caFile.isEmpty() || !read.certFile.isEmpty() || !read.keyFile.isEmpty()
        || (read.tlsMode && *read.tlsMode >= TlsMode::Require);
}

void readSecurity(Dialect dialect, QStringView vocabulary, ConnectionSettings *settings)
{
    if (settings->parameters.isEmpty())
        return;
    const FieldKeys fields = fieldKeys(dialect);
    Keys keys(settings, vocabulary, fields.caseSensitive);
    SecuritySettings &security = settings->security;
    for (const auto &[names, field] : {std::pair{&fields.ca, &security.caFile}, std::pair{&fields.cert, &security.certFile},
                                       std::pair{&fields.key, &security.keyFile},
                                       std::pair{&fields.hostName, &security.hostNameInCertificate}}) {
        if (const std::optional<QString> value = keys.last(*names)) {
            *field = *value;
            keys.remove(*names);
        }
    }
    if (const std::optional<QString> value = keys.last(fields.integrated)) {
        if (const std::optional<bool> on = readIntegrated(dialect, *value)) {
            security.integratedSecurity = on;
            keys.remove(fields.integrated);
        }
    }
    if (const std::optional<TlsMode> mode = readTls(dialect, keys))
        security.tlsMode = mode;
}

QList<WrittenPair> securityPairs(const SecuritySettings &security, Dialect dialect, const QString &formTitle,
                                 QList<Omission> *leftOut)
{
    QList<WrittenPair> pairs;
    if (security == SecuritySettings())
        return pairs;
    if (security.tlsMode) {
        const TlsMode wanted = *security.tlsMode;
        const std::optional<TlsMode> said = sayableMode(dialect, wanted);
        if (said)
            pairs += tlsPairs(dialect, *said);
        if (!said || *said < wanted) {
            const QString name = tr("TLS mode %1").arg(libpqTlsModeName(wanted));
            if (wanted < TlsMode::Require)
                leftOut->append({name, tr("%1 has no equivalent setting for it.").arg(formTitle)});
            else if (said && *said >= TlsMode::Require)
                leftOut->append({name,
                                 tr("%1 cannot require the server's certificate to be verified, so the connection "
                                    "would be made without checking it.")
                                     .arg(formTitle),
                                 true});
            else
                leftOut->append(
                    {name, tr("%1 cannot require TLS, so the connection could be made in clear text.").arg(formTitle),
                     true});
        }
    }
    const FieldKeys fields = fieldKeys(dialect);
    const std::pair<const Names *, const QString *> files[] = {
        {&fields.ca, &security.caFile}, {&fields.cert, &security.certFile}, {&fields.key, &security.keyFile}};
    const QString fileNames[] = {tr("CA certificate file"), tr("Client certificate file"), tr("Client key file")};
    for (int i = 0; i < 3; ++i) {
        const auto [names, value] = files[i];
        if (value->isEmpty())
            continue;
        if (isNamed(*names))
            pairs.append({(*names)[0].toString(), *value});
        else
            leftOut->append({fileNames[i],
                             tr("%1 has no setting for this file, so the connection would be made without it.")
                                 .arg(formTitle),
                             true});
    }
    if (!security.hostNameInCertificate.isEmpty()) {
        if (isNamed(fields.hostName))
            pairs.append({fields.hostName[0].toString(), security.hostNameInCertificate});
        else
            leftOut->append({tr("Host name in certificate"), tr("%1 has no equivalent setting for it.").arg(formTitle)});
    }
    if (security.integratedSecurity) {
        if (isNamed(fields.integrated))
            pairs.append({fields.integrated[0].toString(), integratedValue(dialect, *security.integratedSecurity)});
        else
            leftOut->append({tr("Integrated security"), tr("%1 has no equivalent setting for it.").arg(formTitle)});
    }
    return pairs;
}

} // namespace datalinks::formdetail
