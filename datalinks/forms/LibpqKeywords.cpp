/*
 * Converts between libpq's keyword/value connection strings and ConnectionSettings. Reading splits
 * the text into key and value pairs, checks each key against one keyword table, and hands the
 * pairs to applyLibpqPairs, which stores them and then has the security settings read from the
 * result. Writing runs the other way: hosts are folded into parallel comma lists, remaining
 * parameters are filtered by the same table, and values are quoted where needed. What cannot be
 * expressed is recorded in leftOut, while a string that cannot be read fails as a whole.
 */
#include "LibpqKeywords.h"

#include "DriverVocabulary.h"
#include "FormSupport.h"
#include "SecurityMapping.h"

namespace datalinks {

namespace {

using namespace formdetail;

// The reader rejects the whole string on a key absent from this table, and the suggestions for
// mistyped keys come from it too.
constexpr QStringView libpqKeywords[] = {
    u"host", u"hostaddr", u"port", u"dbname", u"user", u"password", u"passfile", u"channel_binding",
    u"connect_timeout", u"client_encoding", u"options", u"application_name", u"fallback_application_name",
    u"keepalives", u"keepalives_idle", u"keepalives_interval", u"keepalives_count", u"tcp_user_timeout",
    u"replication", u"gssencmode", u"sslmode", u"requiressl", u"sslcompression", u"sslcert", u"sslkey",
    u"sslpassword", u"sslrootcert", u"sslcrl", u"sslcrldir", u"sslsni", u"requirepeer",
    u"ssl_min_protocol_version", u"ssl_max_protocol_version", u"krbsrvname", u"gsslib", u"service",
    u"target_session_attrs",
    // Later versions.
    u"load_balance_hosts", u"sslcertmode", u"require_auth", u"gssdelegation", u"sslnegotiation",
    u"scram_client_key", u"scram_server_key", u"min_protocol_version", u"max_protocol_version",
};

// libpq's isspace() in the C locale.
bool isLibpqSpace(QChar c)
{
    // QChar::isSpace() would also accept Unicode blanks such as U+00A0, which here stay part of a
    // key or value.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

QString title() { return tr("libpq keyword/value string"); }

// An empty value has to become '', because blanks after '=' are skipped: in "user= dbname=x" the
// user would read as "dbname=x". Inside quotes only the quote and the backslash need escaping, so
// it's becomes 'it\'s'.
QString quotedValue(QStringView value)
{
    const bool plain = !value.isEmpty() && std::none_of(value.begin(), value.end(), [](QChar c) {
        return isLibpqSpace(c) || c == u'\'' || c == u'\\';
    });
    if (plain)
        return value.toString();
    QString out = QStringLiteral("'");
    for (const QChar c : value) {
        if (c == u'\'' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'\'';
    return out;
}

QStringList splitList(const QString &list)
{
    // Empty parts are kept, so "a,,b" gives three entries and positions still line up between
    // hosts and ports. An empty string gives one empty entry, so callers test for that first.
    return list.split(u',');
}

} // namespace

QString notLibpqKeyword(const QString &key)
{
    QStringList known;
    for (const QStringView keyword : libpqKeywords)
        known.append(keyword.toString());
    if (const std::optional<QString> nearest = nearestWord(key, known))
        return tr("\u201c%1\u201d is not a libpq keyword; did you mean %2?").arg(key, *nearest);
    return tr("\u201c%1\u201d is not a libpq keyword.").arg(key);
}

bool isLibpqKeyword(QStringView keyword)
{
    // The comparison is case-sensitive: "Host" is not accepted for "host".
    return std::any_of(std::begin(libpqKeywords), std::end(libpqKeywords),
                       [keyword](QStringView k) { return k == keyword; });
}

namespace formdetail {

// Applies the pairs in order, so the last of several equal keys wins. On false, settings may
// already hold part of the input, and the caller should discard it.
bool applyLibpqPairs(const QList<LibpqPair> &pairs, ConnectionSettings *settings, QString *error)
{
    // Host and port wait until the loop ends, because they are matched by position and port may
    // come before host in the text.
    std::optional<QString> hostList;
    std::optional<QString> portList;
    for (const LibpqPair &pair : pairs) {
        if (pair.key == u"host") {
            hostList = pair.value;
        } else if (pair.key == u"port") {
            portList = pair.value;
        } else if (pair.key == u"dbname") {
            settings->database = pair.value;
        } else if (pair.key == u"user") {
            settings->user = pair.value;
        } else if (pair.key == u"password") {
            settings->password = pair.value;
        } else {
            const Parameter p = readParameter(Dialect::Libpq, vocabulary::libpq, pair.key, pair.value);
            // An earlier parameter with the same key is removed first, so a repeated one leaves a
            // single entry, placed last.
            settings->parameters.removeIf([&p](const Parameter &old) { return old.key == p.key; });
            settings->parameters.append(p);
        }
    }
    // A missing host leaves the existing hosts alone, while an empty one clears them.
    if (hostList) {
        settings->hosts.clear();
        if (!hostList->isEmpty()) {
            for (const QString &host : splitList(*hostList))
                settings->hosts.append({host, QString()});
        }
    }
    if (portList && !portList->isEmpty()) {
        const QStringList ports = splitList(*portList);
        for (const QString &port : ports) {
            // An empty entry is valid and leaves that host without a port, as in "5432,,5433".
            if (!port.isEmpty() && !isPortNumber(port)) {
                *error = portError();
                return false;
            }
        }
        // Without a host list libpq connects to its one default host, and pairs no more ports.
        if (settings->hosts.isEmpty())
            settings->hosts.append(HostPort());
        // A single port serves every host: host=a,b with port=5433 gives both 5433. Otherwise the
        // counts must match, so port=1,2 without a host fails as two ports for one host.
        if (ports.size() == 1) {
            for (HostPort &host : settings->hosts)
                host.port = ports.constFirst();
        } else if (ports.size() == settings->hosts.size()) {
            for (qsizetype i = 0; i < ports.size(); ++i)
                settings->hosts[i].port = ports.at(i);
        } else {
            *error = tr("There are %1 ports for %2 hosts.").arg(ports.size()).arg(settings->hosts.size());
            return false;
        }
    }
    // This gets only the settings, so it has to follow the loop that stores the parameters.
    readSecurity(Dialect::Libpq, vocabulary::libpq, settings);
    return true;
}

QList<LibpqPair> libpqAuthorityPairs(const QList<HostPort> &hosts)
{
    QStringList names;
    QStringList ports;
    for (const HostPort &host : hosts) {
        names.append(host.host);
        ports.append(host.port);
    }
    QList<LibpqPair> pairs;
    // Joining keeps the positions: a:5432 and b without a port give "a,b" and "5432,". Two hosts
    // without ports give ",", which applyLibpqPairs splits back into two empty ports.
    if (QString list = names.join(u','); !list.isEmpty())
        pairs.append({QStringLiteral("host"), list});
    if (QString list = ports.join(u','); !list.isEmpty())
        pairs.append({QStringLiteral("port"), list});
    return pairs;
}

LibpqHostLists libpqHostLists(const ConnectionSettings &settings, const QString &formTitle,
                              QList<Omission> *leftOut)
{
    QList<HostPort> hosts;
    for (qsizetype i = 0; i < settings.hosts.size(); ++i) {
        // Such a host is dropped together with its port, since its comma would shift every later
        // pairing. The report counts from 1 in the original list.
        if (settings.hosts.at(i).host.contains(u',')) {
            leftOut->append({tr("Host %1").arg(i + 1),
                             tr("%1 separates hosts with ',', so a host name cannot contain one.").arg(formTitle)});
        } else {
            hosts.append(settings.hosts.at(i));
        }
    }
    LibpqHostLists lists;
    QStringList names;
    QStringList ports;
    bool anyHost = false;
    bool anyPort = false;
    bool onePort = true;
    for (const HostPort &host : hosts) {
        names.append(host.host);
        ports.append(host.port);
        anyHost = anyHost || !host.host.isEmpty();
        anyPort = anyPort || !host.port.isEmpty();
        onePort = onePort && host.port == hosts.constFirst().port;
    }
    // Several unnamed hosts still yield a list of commas, which preserves their number; a single
    // unnamed host yields nothing.
    if (anyHost || hosts.size() > 1)
        lists.hosts = names.join(u',');
    // Equal ports shrink to one: 5433 and 5433 give "5433". A host without a port prevents that,
    // so 5433 and none give "5433,", and the second host does not inherit 5433.
    if (anyPort)
        lists.ports = onePort ? ports.constFirst() : ports.join(u',');
    return lists;
}

} // namespace formdetail

FormResult readLibpqKeywords(QStringView text)
{
    QList<LibpqPair> pairs;
    qsizetype pos = 0;
    // A pasted text's blanks at its end are the paste's, even after a backslash.
    const auto [trimmed, lead] = trimmedText(text);
    // This end is an index into text rather than trimmed, so error positions refer to what the
    // user pasted.
    const qsizetype n = lead + trimmed.size();
    while (true) {
        while (pos < n && isLibpqSpace(text[pos]))
            ++pos;
        if (pos == n)
            break;
        const qsizetype keyStart = pos;
        while (pos < n && !isLibpqSpace(text[pos]) && text[pos] != u'=')
            ++pos;
        const QString key = text.sliced(keyStart, pos - keyStart).toString();
        while (pos < n && isLibpqSpace(text[pos]))
            ++pos;
        if (pos == n || text[pos] != u'=')
            return failure(tr("Each setting must have the form keyword=value."), keyStart);
        if (key.isEmpty())
            return failure(tr("A setting has no keyword."), keyStart);
        if (!isLibpqKeyword(key))
            return failure(notLibpqKeyword(key), keyStart);
        ++pos;
        while (pos < n && isLibpqSpace(text[pos]))
            ++pos;
        QString value;
        // The closing quote alone ends the value, so user='a'dbname=b reads as two settings.
        if (pos < n && text[pos] == u'\'') {
            const qsizetype quoteAt = pos++;
            bool closed = false;
            while (pos < n) {
                const QChar c = text[pos++];
                // A backslash as the very last character falls through to the plain case, and the
                // missing closing quote is then reported.
                if (c == u'\\' && pos < n) {
                    value += text[pos++];
                } else if (c == u'\'') {
                    closed = true;
                    break;
                } else {
                    value += c;
                }
            }
            if (!closed)
                return failure(tr("A quoted value has no closing quote."), quoteAt);
        } else {
            // libpq drops a backslash that ends the text, with nothing left for it to escape.
            while (pos < n && !isLibpqSpace(text[pos])) {
                const QChar c = text[pos++];
                if (c != u'\\')
                    value += c;
                else if (pos < n)
                    value += text[pos++];
            }
        }
        pairs.append({key, value});
    }
    if (pairs.isEmpty())
        return failure(tr("The text holds no settings."), 0);
    FormResult result;
    result.settings.family = DriverFamily::PostgreSQL;
    QString error;
    // The pairs carry no offsets, so an error found here is reported without a position.
    if (!applyLibpqPairs(pairs, &result.settings, &error))
        return failure(error);
    result.ok = true;
    return result;
}

FormText writeLibpqKeywords(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    if (settings.family != DriverFamily::PostgreSQL) {
        out.leftOut.append({databaseName(settings.family), tr("%1 is for PostgreSQL only.").arg(title())});
        return out;
    }
    QStringList parts;
    // libpq takes C strings: a NUL would end the value there, so such a value is named instead.
    const auto add = [&parts, &out](QStringView key, QStringView value) {
        // Only the key goes into the report, so a rejected password is not shown there.
        if (value.contains(QChar(0)))
            out.leftOut.append({key.toString(), tr("libpq cannot receive a NUL character.")});
        else
            parts.append(key.toString() + u'=' + quotedValue(value));
    };
    const LibpqHostLists lists = libpqHostLists(settings, title(), &out.leftOut);
    if (!lists.hosts.isEmpty())
        add(u"host", lists.hosts);
    if (!lists.ports.isEmpty())
        add(u"port", lists.ports);
    if (!settings.database.isEmpty())
        add(u"dbname", settings.database);
    if (!settings.user.isEmpty())
        add(u"user", settings.user);
    // A password that is set but empty is still written, as password=''.
    if (options.includePassword && settings.password)
        add(u"password", *settings.password);
    for (const WrittenPair &pair :
         writableParameters(settings, Dialect::Libpq, vocabulary::libpq, title(), options, &out, isLibpqKeyword))
        add(pair.key, pair.value);
    out.text = parts.join(u' ');
    return out;
}

} // namespace datalinks
