#include "LibpqUri.h"

#include "FormSupport.h"
#include "LibpqKeywords.h"

namespace datalinks {

namespace {

using namespace formdetail;

QString title() { return tr("libpq URI"); }

constexpr std::initializer_list<QStringView> schemes = {u"postgresql://", u"postgres://"};

// What libpq refuses in a query that a lenient reader would pass over: an empty parameter (two
// '&' together, or one first), and a second '=' in one. Nothing, or why and where.
std::optional<std::pair<QString, qsizetype>> libpqQueryFault(QStringView query)
{
    qsizetype start = 0;
    while (start < query.size()) {
        qsizetype amp = query.indexOf(u'&', start);
        if (amp < 0)
            amp = query.size();
        const QStringView pair = query.sliced(start, amp - start);
        if (pair.isEmpty())
            return std::pair(tr("libpq refuses an empty query parameter: an '&' first, or two together."), start);
        if (pair.count(u'=') > 1)
            return std::pair(tr("A query parameter holds a second '=', which libpq refuses: write it %3D."), start);
        start = amp + 1;
    }
    return std::nullopt;
}

} // namespace

FormResult readLibpqUri(QStringView text)
{
    const auto [trimmed, lead] = trimmedText(text);
    const qsizetype schemeLength = formdetail::schemeLength(trimmed, schemes);
    if (schemeLength < 0)
        return failure(tr("A libpq URI starts with postgresql:// or postgres://."), 0);
    // libpq knows its schemes in lower case only, and reads anything else as keyword=value pairs.
    if (!trimmed.startsWith(u"postgresql://") && !trimmed.startsWith(u"postgres://"))
        return failure(tr("libpq reads a URI's scheme in lower case only: postgresql:// or postgres://."), lead);
    // libpq's URI reader knows no fragment: a raw '#' is a character of the part it stands in
    // (postgresql://h/a#b is the database "a#b"), so it is read as such, not refused.
    const UrlSplit split = splitUrl(trimmed.sliced(schemeLength), lead + schemeLength, true, UserInfoSplit::FirstAt);
    if (!split.ok)
        return failure(split.error, split.errorPosition);
    const UrlParts &parts = split.parts;

    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = DriverFamily::PostgreSQL;
    settings.user = parts.user.value_or(QString());
    // libpq stores the authority's password only when it has text: "u:@" names none, and an
    // empty password is said as ?password= (PQconninfoParse reads it so).
    if (parts.password && !parts.password->isEmpty())
        settings.password = parts.password;
    if (parts.path) {
        qsizetype bad = -1;
        const auto database = percentDecode(*parts.path, false, &bad);
        if (!database)
            return failure(tr("The database name holds a broken percent-encoding."), parts.pathOffset + bad);
        settings.database = *database;
    }
    // The hosts are libpq's host and port keywords, as if written before the query: a query's
    // host= or port= replaces that list alone (postgresql://h:5432/d?port=6000 is h, port 6000).
    QList<formdetail::LibpqPair> pairs = libpqAuthorityPairs(parts.hosts);
    if (parts.query) {
        if (const auto fault = libpqQueryFault(*parts.query))
            return failure(fault->first, parts.queryOffset + fault->second);
        const QuerySplit query = splitQuery(*parts.query, parts.queryOffset, false);
        if (!query.ok)
            return failure(query.error, query.errorPosition);
        for (const QueryPair &pair : query.pairs) {
            // libpq's one alias in URIs, kept from JDBC's spelling.
            if (pair.key == u"ssl" && pair.value == u"true") {
                pairs.append({QStringLiteral("sslmode"), QStringLiteral("require")});
                continue;
            }
            if (!isLibpqKeyword(pair.key))
                return failure(notLibpqKeyword(pair.key), parts.queryOffset);
            pairs.append({pair.key, pair.value});
        }
    }
    QString error;
    if (!applyLibpqPairs(pairs, &settings, &error))
        return failure(error, parts.queryOffset >= 0 ? parts.queryOffset : lead + schemeLength);
    result.ok = true;
    return result;
}

FormText writeLibpqUri(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    if (settings.family != DriverFamily::PostgreSQL) {
        out.leftOut.append({databaseName(settings.family), tr("%1 is for PostgreSQL only.").arg(title())});
        return out;
    }
    QString text = QStringLiteral("postgresql://");
    const bool withPassword = options.includePassword && settings.password.has_value();
    // libpq ignores an empty password before the '@', so an empty one goes in the query.
    const bool emptyPassword = withPassword && settings.password->isEmpty();
    text += urlUserInfo(settings.user, withPassword && !emptyPassword ? settings.password : std::nullopt);
    QList<HostPort> hosts;
    for (qsizetype i = 0; i < settings.hosts.size(); ++i) {
        // libpq decodes the host list before it splits it at commas.
        if (settings.hosts.at(i).host.contains(u','))
            out.leftOut.append({tr("Host %1").arg(i + 1),
                                tr("%1 separates hosts with ',', so a host name cannot contain one.").arg(title())});
        else
            hosts.append(settings.hosts.at(i));
    }
    text += urlHostList(hosts, ZoneSign::Encoded);
    if (!settings.database.isEmpty())
        text += u'/' + percentEncode(settings.database);
    QStringList query;
    if (emptyPassword)
        query.append(QStringLiteral("password="));
    text += urlQuery(query, writableParameters(settings, Dialect::Libpq, vocabulary::libpq, title(), options, &out,
                                           isLibpqKeyword));
    out.text = text;
    return out;
}

} // namespace datalinks
