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
// OdbcMariaDb, OdbcFreeTds, JdbcMariaDb, MysqlUri. TLS settings are typed settings of their own
// (SecurityMapping.cpp), not common parameters.
constexpr CommonRow commonRows[] = {
    {u"connect_timeout",
     {u"connect_timeout", u"connectTimeout", u"loginTimeout", u"Timeout", u"Connection Timeout|Connect Timeout",
      u"Connect Timeout|Connection Timeout|Timeout", u"", u"CONN_TIMEOUT", u"", u"", u""}},
    {u"application_name",
     {u"application_name", u"ApplicationName", u"applicationName", u"Application Name|ApplicationName",
      u"Application Name", u"Application Name|App", u"", u"", u"APP", u"", u""}},
};

QStringList namesIn(const CommonRow &row, Dialect dialect)
{
    if (dialect == Dialect::None)
        return {};
    return QString::fromUtf16(row.names[int(dialect)]).split(u'|', Qt::SkipEmptyParts);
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
    return a.compare(b, Qt::CaseInsensitive) == 0;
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
        for (const QString &name : namesIn(row, dialect)) {
            if (sameKey(key, name)) {
                const QString common = QString::fromUtf16(row.common);
                return {common, value, QString()};
            }
        }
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
                    const QStringList names = namesIn(row, dialect);
                    if (!names.isEmpty())
                        written = names.constFirst();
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

UrlSplit splitUrl(QStringView text, qsizetype offset, bool decodeHosts)
{
    UrlSplit split;
    const auto fail = [&](const QString &error, qsizetype at) {
        split.error = error;
        split.errorPosition = offset + at;
        return split;
    };
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'/' && text[end] != u'?')
        ++end;
    const QStringView authority = text.first(end);
    qsizetype hostStart = 0;
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QStringView userInfo = authority.first(at);
        const qsizetype colon = userInfo.indexOf(u':');
        qsizetype bad = -1;
        const auto user = percentDecode(colon >= 0 ? userInfo.first(colon) : userInfo, false, &bad);
        if (!user)
            return fail(tr("The user name holds a broken percent-encoding."), bad);
        split.parts.user = *user;
        if (colon >= 0) {
            const auto password = percentDecode(userInfo.sliced(colon + 1), false, &bad);
            if (!password)
                return fail(tr("The password holds a broken percent-encoding."), colon + 1);
            split.parts.password = *password;
        }
        hostStart = at + 1;
    }
    qsizetype pos = hostStart;
    while (pos < end) {
        HostPort host;
        qsizetype hostEnd;
        if (text[pos] == u'[') {
            const qsizetype close = authority.indexOf(u']', pos);
            if (close < 0)
                return fail(tr("An IPv6 address in brackets has no closing ']'."), pos);
            host.host = authority.sliced(pos + 1, close - pos - 1).toString();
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
            if (!host.port.isEmpty() && !isDigits(host.port))
                return fail(tr("A port must be a number."), pos + 1);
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
    return host.count(u':') >= 2 && std::all_of(host.begin(), host.end(), [](QChar c) {
        return c == u':' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

QString urlHost(const HostPort &host)
{
    if (isIpv6Literal(host.host))
        return u'[' + host.host + u']';
    return percentEncode(host.host);
}

QString urlQuery(QStringList items, const QList<WrittenPair> &pairs)
{
    for (const WrittenPair &pair : pairs)
        items.append(percentEncode(pair.key) + u'=' + percentEncode(pair.value));
    return items.isEmpty() ? QString() : u'?' + items.join(u'&');
}

QString urlHostList(const QList<HostPort> &hosts)
{
    QString out;
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        if (i > 0)
            out += u',';
        out += urlHost(hosts.at(i));
        if (!hosts.at(i).port.isEmpty())
            out += u':' + hosts.at(i).port;
    }
    return out;
}

} // namespace datalinks::formdetail
