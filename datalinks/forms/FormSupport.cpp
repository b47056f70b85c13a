#include "FormSupport.h"

#include "SecretKeys.h"
#include "SecurityMapping.h"

#include <QByteArray>
#include <QStringDecoder>

namespace datalinks::formdetail {

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One row per common parameter: its spelling in each dialect, '|' between accepted spellings
// (the first is written), empty where the dialect has none.
struct CommonRow
{
    const char16_t *common;
    const char16_t *names[int(Dialect::None)];
};

// Dialect order: Libpq, JdbcPostgres, JdbcSqlServer, Npgsql, MySqlNet, SqlClient, OdbcPostgres,
// OdbcMariaDb, OdbcFreeTds, JdbcMariaDb, JdbcMysql; the dialects after those (the MySQL URI,
// SQLAlchemy's MySQL dialects) spell none of them. TLS settings are typed settings of their own
// (SecurityMapping.cpp), not common parameters.
constexpr CommonRow commonRows[] = {
    {u"connect_timeout",
     {u"connect_timeout", u"connectTimeout", u"loginTimeout", u"Timeout", u"Connection Timeout|Connect Timeout",
      u"Connect Timeout|Connection Timeout|Timeout", u"", u"CONN_TIMEOUT", u"", u"", u""}},
    {u"application_name",
     {u"application_name", u"ApplicationName", u"applicationName", u"Application Name|ApplicationName",
      u"Application Name", u"Application Name|App", u"", u"", u"APP", u"", u""}},
    // The server's run-time settings at start (-c search_path=x): pgjdbc reads them from its
    // options property (42.5's PGProperty.OPTIONS) and Npgsql from Options, and both hand them to
    // the server as libpq does. psqlODBC has no keyword of its own for them, so they go inside its
    // pqopt.
    {u"options", {u"options", u"options", u"", u"Options", u"", u"", u"", u"", u"", u"", u""}},
};

// The spellings of the row's parameter in the dialect, the written one first. Views into the
// table: every key of every form read is looked up here, so nothing is allocated.
QList<QStringView> namesIn(const CommonRow &row, Dialect dialect)
{
    QList<QStringView> names;
    if (dialect == Dialect::None || !row.names[int(dialect)])
        return names;
    for (const QStringView name : QStringView(row.names[int(dialect)]).tokenize(u'|', Qt::SkipEmptyParts))
        names.append(name);
    return names;
}

// Whether one of the row's spellings in the dialect is key, letter case ignored.
bool isNameIn(const CommonRow &row, Dialect dialect, QStringView key)
{
    if (dialect == Dialect::None || !row.names[int(dialect)])
        return false;
    for (const QStringView name : QStringView(row.names[int(dialect)]).tokenize(u'|', Qt::SkipEmptyParts)) {
        if (sameKey(key, name))
            return true;
    }
    return false;
}

} // namespace

QString percentEncode(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    static constexpr char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            out += QLatin1Char(c);
        } else {
            const auto b = static_cast<unsigned char>(c);
            out += u'%';
            out += QLatin1Char(digits[b >> 4]);
            out += QLatin1Char(digits[b & 15]);
        }
    }
    return out;
}

std::optional<QString> percentDecode(QStringView text, bool plusIsBlank, qsizetype *errorAt)
{
    if (!text.contains(u'%') && !(plusIsBlank && text.contains(u'+')))
        return text.toString();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%') {
            const int high = i + 2 < text.size() + 0 ? hexValue(text[i + 1]) : -1;
            const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
            if (low < 0) {
                if (errorAt)
                    *errorAt = i;
                return std::nullopt;
            }
            bytes += char(high * 16 + low);
            i += 2;
        } else if (plusIsBlank && c == u'+') {
            bytes += ' ';
        } else {
            // A run at once, so that a surrogate pair is converted whole.
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != u'%' && !(plusIsBlank && text[end] == u'+'))
                ++end;
            bytes += text.sliced(i, end - i).toUtf8();
            i = end - 1;
        }
    }
    // A byte-order mark is a character like any other here: dropped, it would change the value.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) {
        if (errorAt)
            *errorAt = 0;
        return std::nullopt;
    }
    return decoded;
}

bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool sameKey(QStringView a, QStringView b)
{
    // Qt folds case code point by code point and never calls texts of different lengths equal:
    // the length answers most lookups before any folding.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasNameIn(Dialect dialect, QStringView common)
{
    for (const CommonRow &row : commonRows) {
        if (common == QStringView(row.common))
            return !namesIn(row, dialect).isEmpty();
    }
    return false;
}

Parameter readParameter(Dialect dialect, QStringView vocabulary, const QString &key, const QString &value)
{
    for (const CommonRow &row : commonRows) {
        if (isNameIn(row, dialect, key))
            return {QString::fromUtf16(row.common), value, QString()};
    }
    return {key, value, vocabulary.toString()};
}

namespace {

// The one list's name for a parameter's vocabulary; nullopt for the common one.
std::optional<KeyVocabulary> keyVocabulary(QStringView vocabulary)
{
    constexpr std::pair<QStringView, KeyVocabulary> vocabularies[] = {
        {vocabulary::libpq, KeyVocabulary::Libpq},       {vocabulary::odbc, KeyVocabulary::Odbc},
        {vocabulary::jdbc, KeyVocabulary::Jdbc},         {vocabulary::dotnet, KeyVocabulary::DotNet},
        {vocabulary::mysqlUri, KeyVocabulary::MysqlUri}, {vocabulary::sqlalchemy, KeyVocabulary::SqlAlchemy},
    };
    for (const auto &[name, key] : vocabularies) {
        if (vocabulary == name)
            return key;
    }
    return std::nullopt;
}

} // namespace

bool isSecretParameter(const Parameter &parameter)
{
    const std::optional<KeyVocabulary> vocabulary = keyVocabulary(parameter.vocabulary);
    return vocabulary && isSecretKey(*vocabulary, parameter.key);
}

QList<WrittenPair> writableParameters(const ConnectionSettings &settings, Dialect dialect, QStringView vocabulary,
                                      const QString &formTitle, const WriteOptions &options, FormText *out,
                                      const std::function<bool(QStringView)> &keyAllowed)
{
    QList<WrittenPair> pairs;
    const auto omit = [&](const QString &name, const QString &reason) { out->leftOut.append({name, reason}); };
    const auto omitSecret = [&](const QString &name) { out->secretsLeftOut.append(name); };
    for (const Parameter &p : settings.parameters) {
        if (p.vocabulary.isEmpty()) {
            QString written;
            for (const CommonRow &row : commonRows) {
                if (p.key == QStringView(row.common)) {
                    const QList<QStringView> names = namesIn(row, dialect);
                    if (!names.isEmpty())
                        written = names.constFirst().toString();
                }
            }
            if (written.isEmpty())
                omit(p.key, tr("%1 has no equivalent setting for it.").arg(formTitle));
            else
                pairs.append({written, p.value});
        } else if (p.vocabulary == vocabulary && (!keyAllowed || keyAllowed(p.key))) {
            if (options.includePassword) {
                pairs.append({p.key, p.value});
                continue;
            }
            if (isSecretParameter(p)) {
                omitSecret(p.key);
                continue;
            }
            const std::optional<KeyVocabulary> own = keyVocabulary(p.vocabulary);
            const std::optional<KeyVocabulary> inner =
                own ? nestedVocabulary(*own, p.key, settings.family) : std::nullopt;
            if (!inner) {
                pairs.append({p.key, p.value});
                continue;
            }
            const NestedSecrets nested = nestedSecrets(*inner, p.value);
            for (const QString &name : nested.names)
                omitSecret(tr("%1 in %2").arg(name, p.key));
            // A list that held nothing but secrets goes with them.
            if (nested.names.isEmpty() || !nested.value.trimmed().isEmpty())
                pairs.append({p.key, nested.value});
        } else if (demandsStrictEncryption(p)) {
            // SQL Server's strict encryption (TLS before the login, TDS 8) is the strongest mode;
            // a form without it would connect less safely, which is never done in silence.
            out->leftOut.append({p.key,
                                 tr("%1 cannot require SQL Server's strict encryption, so the connection would be "
                                    "made less safely.")
                                     .arg(formTitle),
                                 true});
        } else {
            omit(p.key, tr("This setting belongs to another kind of connection string; %1 has no equivalent.")
                            .arg(formTitle));
        }
    }
    // Only ODBC's own strings can name a data source; the driver needs no naming elsewhere, the
    // family says enough.
    if (vocabulary != vocabulary::odbc) {
        if (!settings.dataSource.isEmpty())
            omit(QStringLiteral("DSN"), tr("%1 cannot name an ODBC data source.").arg(formTitle));
        if (!settings.fileDataSource.isEmpty())
            omit(QStringLiteral("FILEDSN"), tr("%1 cannot name an ODBC data source.").arg(formTitle));
    }
    for (const QString &name : settings.unmapped)
        omit(name, tr("This setting could not be read into the connection's settings, so %1 cannot carry it.")
                       .arg(formTitle));
    pairs += securityPairs(settings.security, dialect, formTitle, &out->leftOut);
    return pairs;
}

bool demandsStrictEncryption(const Parameter &parameter)
{
    return (parameter.vocabulary == vocabulary::dotnet || parameter.vocabulary == vocabulary::jdbc)
        && sameKey(parameter.key, u"Encrypt") && sameKey(parameter.value.trimmed(), u"strict");
}

void omitExtraHosts(const ConnectionSettings &settings, const QString &formTitle, QList<Omission> *leftOut)
{
    for (qsizetype i = 1; i < settings.hosts.size(); ++i)
        leftOut->append({tr("Host %1").arg(i + 1), tr("%1 takes one host only.").arg(formTitle)});
}

FormResult failure(const QString &error, qsizetype position)
{
    FormResult result;
    result.error = error;
    result.errorPosition = position;
    return result;
}

TrimmedText trimmedText(QStringView text)
{
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].isSpace())
        ++lead;
    return {text.trimmed(), lead};
}

qsizetype schemeLength(QStringView text, std::initializer_list<QStringView> schemes)
{
    for (const QStringView scheme : schemes) {
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return scheme.size();
    }
    return -1;
}

namespace {

// Where the user information before a URL's hosts ends (its '@'), as the URL's reader finds it;
// -1 when there is none.
qsizetype userInfoEnd(QStringView text, UserInfoSplit rule)
{
    switch (rule) {
    case UserInfoSplit::FirstAt: {
        // libpq looks ahead for an '@' up to the first '/', whatever else comes between.
        for (qsizetype i = 0; i < text.size() && text[i] != u'/'; ++i) {
            if (text[i] == u'@')
                return i;
        }
        return -1;
    }
    case UserInfoSplit::SqlAlchemy: {
        // SQLAlchemy's pattern, [^:/]* then (:[^@]*)? then '@': the user name runs to the first ':'
        // or '/'; after a ':' the password runs to the next '@', which may lie beyond a '/' or
        // '?'; without one, the user name ends at its own last '@'.
        qsizetype stop = 0;
        while (stop < text.size() && text[stop] != u':' && text[stop] != u'/')
            ++stop;
        if (stop < text.size() && text[stop] == u':') {
            if (const qsizetype at = text.indexOf(u'@', stop); at >= 0)
                return at;
        }
        return text.first(stop).lastIndexOf(u'@');
    }
    case UserInfoSplit::LastAt:
        break;
    }
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'/' && text[end] != u'?')
        ++end;
    return text.first(end).lastIndexOf(u'@');
}

} // namespace

bool isPortNumber(QStringView port)
{
    bool ok = false;
    const int number = port.toInt(&ok);
    return isDigits(port) && ok && number >= 1 && number <= 65535;
}

QString portError()
{
    return tr("A port must be a number from 1 to 65535.");
}

UrlSplit splitUrl(QStringView text, qsizetype offset, bool decodeHosts, UserInfoSplit rule)
{
    UrlSplit split;
    const auto fail = [&](const QString &error, qsizetype at) {
        split.error = error;
        split.errorPosition = offset + at;
        return split;
    };
    const qsizetype at = userInfoEnd(text, rule);
    qsizetype hostStart = 0;
    if (at >= 0) {
        ConnectionSettings credentials;
        if (const auto error = readUserInfo(text.first(at), 0, &credentials))
            return fail(error->first, error->second);
        split.parts.user = credentials.user;
        split.parts.password = credentials.password;
        hostStart = at + 1;
    }
    qsizetype end = hostStart;
    while (end < text.size() && text[end] != u'/' && text[end] != u'?')
        ++end;
    const QStringView authority = text.first(end);
    // No host can hold an '@': one left among the hosts is the end of a user name or password
    // that was meant to be escaped, and where the real reader splits, the rest of it would be
    // taken for a host.
    if (const qsizetype stray = authority.indexOf(u'@', hostStart); stray >= 0)
        return fail(tr("An '@' in a user name or password must be written %40: here it would end up in a host's "
                       "name."),
                    stray);
    qsizetype pos = hostStart;
    while (pos < end) {
        HostPort host;
        qsizetype hostEnd;
        if (text[pos] == u'[') {
            const qsizetype close = authority.indexOf(u']', pos);
            // An address in brackets never holds a ',': one there means this host's ']' is missing
            // and the one found closes a later host.
            if (close < 0 || authority.sliced(pos, close - pos).contains(u','))
                return fail(tr("An IPv6 address in brackets has no closing ']'."), pos);
            const QStringView bracketed = authority.sliced(pos + 1, close - pos - 1);
            qsizetype bad = -1;
            const auto decoded = decodeHosts ? percentDecode(bracketed, false, &bad) : std::optional(bracketed.toString());
            if (!decoded)
                return fail(tr("A host name holds a broken percent-encoding."), pos + 1 + bad);
            host.host = *decoded;
            hostEnd = close + 1;
            if (hostEnd < end && text[hostEnd] != u':' && text[hostEnd] != u',')
                return fail(tr("An IPv6 address in brackets must be followed by ':', ',' or the end of the "
                               "hosts."),
                            hostEnd);
        } else {
            hostEnd = pos;
            while (hostEnd < end && text[hostEnd] != u':' && text[hostEnd] != u',')
                ++hostEnd;
            const QStringView raw = authority.sliced(pos, hostEnd - pos);
            qsizetype bad = -1;
            const auto decoded = decodeHosts ? percentDecode(raw, false, &bad) : std::optional(raw.toString());
            if (!decoded)
                return fail(tr("A host name holds a broken percent-encoding."), pos + bad);
            host.host = *decoded;
        }
        pos = hostEnd;
        if (pos < end && text[pos] == u':') {
            qsizetype portEnd = pos + 1;
            while (portEnd < end && text[portEnd] != u',')
                ++portEnd;
            host.port = authority.sliced(pos + 1, portEnd - pos - 1).toString();
            if (host.port.isEmpty() && split.parts.emptyPortAt < 0)
                split.parts.emptyPortAt = offset + pos;
            if (!host.port.isEmpty() && !isPortNumber(host.port))
                return fail(portError(), pos + 1);
            pos = portEnd;
        }
        split.parts.hosts.append(host);
        if (pos < end) // a ','
            ++pos;
        if (pos == end && text[end - 1] == u',')
            split.parts.hosts.append(HostPort());
    }
    if (end < text.size() && text[end] == u'/') {
        qsizetype queryAt = text.indexOf(u'?', end);
        if (queryAt < 0)
            queryAt = text.size();
        split.parts.path = text.sliced(end + 1, queryAt - end - 1).toString();
        split.parts.pathOffset = offset + end + 1;
        end = queryAt;
    }
    if (end < text.size() && text[end] == u'?') {
        split.parts.query = text.sliced(end + 1).toString();
        split.parts.queryOffset = offset + end + 1;
    }
    split.ok = true;
    return split;
}

QuerySplit splitQuery(QStringView query, qsizetype offset, bool plusIsBlank)
{
    QuerySplit split;
    qsizetype start = 0;
    while (start <= query.size()) {
        qsizetype amp = query.indexOf(u'&', start);
        if (amp < 0)
            amp = query.size();
        const QStringView pair = query.sliced(start, amp - start);
        if (!pair.isEmpty()) {
            const qsizetype eq = pair.indexOf(u'=');
            if (eq <= 0) {
                split.error = tr("A query parameter must have the form key=value.");
                split.errorPosition = offset + start;
                return split;
            }
            qsizetype bad = -1;
            const auto key = percentDecode(pair.first(eq), plusIsBlank, &bad);
            const auto value = key ? percentDecode(pair.sliced(eq + 1), plusIsBlank, &bad) : std::nullopt;
            if (!key || !value) {
                split.error = tr("A query parameter holds a broken percent-encoding.");
                split.errorPosition = offset + start;
                return split;
            }
            split.pairs.append({*key, *value});
        }
        start = amp + 1;
    }
    split.ok = true;
    return split;
}

bool isIpv6Literal(QStringView host)
{
    const qsizetype percent = host.indexOf(u'%');
    const QStringView address = percent < 0 ? host : host.first(percent);
    const QStringView zone = percent < 0 ? QStringView() : host.sliced(percent + 1);
    // A zone is an interface's name or number: unreserved characters only, so it needs no quoting.
    const bool zoneOk = percent < 0 || (!zone.isEmpty() && percentEncode(zone) == zone);
    return zoneOk && address.count(u':') >= 2 && std::all_of(address.begin(), address.end(), [](QChar c) {
        return c == u':' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

QString urlHost(const HostPort &host, ZoneSign zone)
{
    if (!isIpv6Literal(host.host))
        return percentEncode(host.host);
    QString address = host.host;
    if (zone == ZoneSign::Encoded)
        address.replace(u'%', QStringLiteral("%25"));
    return u'[' + address + u']';
}

QString urlUserInfo(const QString &user, const std::optional<QString> &password)
{
    if (user.isEmpty() && !password)
        return {};
    QString text = percentEncode(user);
    if (password)
        text += u':' + percentEncode(*password);
    return text + u'@';
}

QString urlQuery(QStringList items, const QList<WrittenPair> &pairs)
{
    for (const WrittenPair &pair : pairs)
        items.append(percentEncode(pair.key) + u'=' + percentEncode(pair.value));
    return items.isEmpty() ? QString() : u'?' + items.join(u'&');
}

QString urlHostList(const QList<HostPort> &hosts, ZoneSign zone)
{
    QString out;
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        if (i > 0)
            out += u',';
        out += urlHost(hosts.at(i), zone);
        if (!hosts.at(i).port.isEmpty())
            out += u':' + hosts.at(i).port;
    }
    return out;
}

// MySQL's host lists, as MySQL Connector/J and MySQL's URI-like strings document them: host[:port],
// [IPv6][:port], address=(host=…)(port=…) or (host=…,port=…), a list of them, in brackets
// when it needs to be told from an address; for URIs also a socket path in parentheses.
namespace {


// Splits at ',' outside parentheses and brackets.
QList<std::pair<QStringView, qsizetype>> mysqlHostEntries(QStringView list)
{
    QList<std::pair<QStringView, qsizetype>> out;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i == list.size() || (list[i] == u',' && depth == 0)) {
            out.append({list.sliced(start, i - start), start});
            start = i + 1;
        } else if (list[i] == u'(' || list[i] == u'[') {
            ++depth;
        } else if ((list[i] == u')' || list[i] == u']') && depth > 0) {
            --depth;
        }
    }
    return out;
}


// address=(key=value)… or (key=value,…): only the host and port can be carried.
bool readKeyValueHost(QStringView entry, HostPort *host, QString *error)
{
    QStringList pairs;
    if (entry.startsWith(u"address=", Qt::CaseInsensitive)) {
        QStringView rest = entry.sliced(8);
        while (!rest.isEmpty()) {
            const qsizetype close = rest.indexOf(u')');
            if (!rest.startsWith(u'(') || close < 0) {
                *error = tr("address= needs its settings in parentheses: address=(host=\u2026)(port=\u2026).");
                return false;
            }
            pairs.append(rest.sliced(1, close - 1).toString());
            rest = rest.sliced(close + 1);
        }
    } else {
        if (!entry.endsWith(u')')) {
            *error = tr("A host in parentheses must end with ')'.");
            return false;
        }
        pairs = entry.sliced(1, entry.size() - 2).toString().split(u',');
    }
    for (const QString &pair : std::as_const(pairs)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = (eq < 0 ? pair : pair.first(eq)).trimmed();
        qsizetype bad = -1;
        const auto value = percentDecode(eq < 0 ? QStringView() : QStringView(pair).sliced(eq + 1), false, &bad);
        if (!value) {
            *error = tr("A host setting holds a broken percent-encoding.");
            return false;
        }
        if (sameKey(key, u"host")) {
            host->host = *value;
        } else if (sameKey(key, u"port")) {
            if (!isPortNumber(*value)) {
                *error = portError();
                return false;
            }
            host->port = *value;
        } else {
            *error = tr("The host setting %1 belongs to one host only, which cannot be carried.").arg(key);
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::pair<QString, qsizetype>> readUserInfo(QStringView userInfo, qsizetype offset,
                                                          ConnectionSettings *settings)
{
    const qsizetype colon = userInfo.indexOf(u':');
    qsizetype bad = -1;
    const auto user = percentDecode(colon < 0 ? userInfo : userInfo.first(colon), false, &bad);
    if (!user)
        return std::pair{tr("The user name holds a broken percent-encoding."), offset + bad};
    settings->user = *user;
    if (colon >= 0) {
        const auto password = percentDecode(userInfo.sliced(colon + 1), false, &bad);
        if (!password)
            return std::pair{tr("The password holds a broken percent-encoding."), offset + colon + 1};
        settings->password = *password;
    }
    return std::nullopt;
}

MysqlHosts readMysqlHosts(QStringView list, qsizetype offset, MysqlHostSyntax syntax)
{
    MysqlHosts out;
    const auto fail = [&](const QString &error, qsizetype at) {
        out.error = error;
        out.errorAt = offset + at;
        return out;
    };
    // [h1:1,h2:2] is a list; [::1] alone is an address.
    if (list.startsWith(u'[') && list.endsWith(u']') && !isIpv6Literal(list.sliced(1, list.size() - 2))) {
        list = list.sliced(1, list.size() - 2);
        ++offset;
    }
    if (list.isEmpty())
        return out;
    for (const auto &[entry, at] : mysqlHostEntries(list)) {
        HostPort host;
        if (syntax == MysqlHostSyntax::Uri && entry.startsWith(u'(') && !entry.contains(u'=')) {
            // A socket: (/var/run/mysqld/mysqld.sock), nothing encoded inside.
            if (!entry.endsWith(u')') || !entry.sliced(1).startsWith(u'/'))
                return fail(tr("A socket in parentheses is a path, such as (/run/mysqld/mysqld.sock)."), at);
            host.host = entry.sliced(1, entry.size() - 2).toString();
        } else if (entry.startsWith(u'(') || entry.startsWith(u"address=", Qt::CaseInsensitive)) {
            QString error;
            if (!readKeyValueHost(entry, &host, &error))
                return fail(error, at);
        } else {
            QStringView name = entry;
            QStringView port;
            if (entry.startsWith(u'[')) {
                const qsizetype close = entry.indexOf(u']');
                if (close < 0)
                    return fail(tr("An IPv6 address in brackets has no closing ']'."), at);
                name = entry.sliced(1, close - 1);
                const QStringView after = entry.sliced(close + 1);
                if (!after.isEmpty() && !after.startsWith(u':'))
                    return fail(tr("An IPv6 address in brackets must be followed by ':' or the end of the host."),
                                at + close + 1);
                port = after.isEmpty() ? QStringView() : after.sliced(1);
            } else if (const qsizetype colon = entry.indexOf(u':'); colon >= 0) {
                name = entry.first(colon);
                port = entry.sliced(colon + 1);
            }
            if (!port.isEmpty() && !isPortNumber(port))
                return fail(portError(), at);
            qsizetype bad = -1;
            const auto decoded = percentDecode(name, false, &bad);
            if (!decoded)
                return fail(tr("A host name holds a broken percent-encoding."), at + bad);
            host = {*decoded, port.toString()};
        }
        out.hosts.append(host);
    }
    if (out.hosts.size() == 1 && out.hosts.constFirst() == HostPort())
        out.hosts.clear();
    return out;
}


} // namespace datalinks::formdetail
