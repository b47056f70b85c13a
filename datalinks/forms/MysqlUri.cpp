#include "MysqlUri.h"

#include "FormSupport.h"
#include "SecurityMapping.h"

namespace datalinks {

namespace {

using namespace formdetail;

QString title() { return tr("MySQL URI"); }

constexpr std::initializer_list<QStringView> schemes = {u"mysql://", u"mariadb://"};

} // namespace

// MySQL's URI-like strings, by MySQL's documentation: [scheme://][user[:password]@]hosts[/schema][?attributes],
// reserved characters percent-encoded, several hosts in brackets, a socket as a path in
// parentheses or percent-encoded.
FormResult readMysqlUri(QStringView text)
{
    const auto [trimmed, lead] = trimmedText(text);
    const qsizetype schemeLength = formdetail::schemeLength(trimmed, schemes);
    if (schemeLength < 0)
        return failure(tr("A MySQL URI starts with mysql:// or mariadb://."), 0);
    const QStringView rest = trimmed.sliced(schemeLength);
    const qsizetype offset = lead + schemeLength;
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0)
        return failure(tr("A '#' must be written %23 in a MySQL URI."), offset + hash);
    // The hosts end at '/' or '?' outside parentheses: a socket path holds '/'.
    qsizetype end = 0;
    int depth = 0;
    for (; end < rest.size(); ++end) {
        const QChar c = rest[end];
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
        else if (depth == 0 && (c == u'/' || c == u'?'))
            break;
    }
    const QStringView authority = rest.first(end);
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = DriverFamily::MariaDB;
    qsizetype hostsAt = 0;
    if (const qsizetype at = authority.indexOf(u'@'); at >= 0) {
        if (const qsizetype second = authority.indexOf(u'@', at + 1); second >= 0)
            return failure(tr("An '@' in the user name or password must be written %40."), offset + at);
        if (const auto error = readUserInfo(authority.first(at), offset, &settings))
            return failure(error->first, error->second);
        hostsAt = at + 1;
    }
    const MysqlHosts hosts = readMysqlHosts(authority.sliced(hostsAt), offset + hostsAt, MysqlHostSyntax::Uri);
    if (!hosts.error.isEmpty())
        return failure(hosts.error, hosts.errorAt);
    settings.hosts = hosts.hosts;
    const qsizetype queryAt = rest.indexOf(u'?', end);
    if (end < rest.size() && rest[end] == u'/') {
        const qsizetype pathEnd = queryAt < 0 ? rest.size() : queryAt;
        qsizetype bad = -1;
        const auto database = percentDecode(rest.sliced(end + 1, pathEnd - end - 1), false, &bad);
        if (!database)
            return failure(tr("The database name holds a broken percent-encoding."), offset + end + 1 + bad);
        settings.database = *database;
    }
    if (queryAt >= 0) {
        const QuerySplit query = splitQuery(rest.sliced(queryAt + 1), offset + queryAt + 1, false);
        if (!query.ok)
            return failure(query.error, query.errorPosition);
        for (const QueryPair &pair : query.pairs)
            settings.parameters.append({pair.key, pair.value, vocabulary::mysqlUri.toString()});
    }
    readSecurity(Dialect::MysqlUri, vocabulary::mysqlUri, &settings);
    result.ok = true;
    return result;
}

FormText writeMysqlUri(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    if (settings.family != DriverFamily::MariaDB) {
        out.leftOut.append({databaseName(settings.family), tr("%1 is for MariaDB and MySQL only.").arg(title())});
        return out;
    }
    QString text = QStringLiteral("mysql://");
    text += urlUserInfo(settings.user, options.includePassword ? settings.password : std::nullopt);
    // Several hosts go in brackets, so that the list is not taken for one host.
    const QString hosts = urlHostList(settings.hosts, ZoneSign::Encoded);
    text += settings.hosts.size() > 1 ? u'[' + hosts + u']' : hosts;
    if (!settings.database.isEmpty())
        text += u'/' + percentEncode(settings.database);
    text += urlQuery({}, writableParameters(settings, Dialect::MysqlUri, vocabulary::mysqlUri, title(), options, &out));
    out.text = text;
    return out;
}

} // namespace datalinks
