#include "DotNet.h"

#include "FormSupport.h"
#include "SecurityMapping.h"

namespace datalinks {

namespace {

using namespace formdetail;

QString title() { return tr(".NET connection string"); }

enum class Role { Host, Port, Database, User, Password, Other };

// One key of a provider: its spellings ('|'), the first written; '!' marks the spellings the
// provider's documentation leads with, which tell it from the others that accept them as aliases.
struct Key
{
    const char16_t *names;
    Role role;
};

struct Provider
{
    DriverFamily family;
    Dialect dialect;
    QList<Key> keys;
};

const QList<Provider> &providers()
{
    static const QList<Provider> list = {
        {DriverFamily::PostgreSQL,
         Dialect::Npgsql,
         {
             {u"!Host|Server", Role::Host},
             {u"!Port", Role::Port},
             {u"!Database|DB", Role::Database},
             {u"!Username|User Name|UserName|User Id|UserId", Role::User},
             {u"!Password|PSW|PWD", Role::Password},
             {u"!SSL Mode|SslMode", Role::Other},
             {u"Timeout", Role::Other},
             {u"Application Name|ApplicationName", Role::Other},
             {u"!Search Path|SearchPath", Role::Other},
             {u"!Include Error Detail|IncludeErrorDetail", Role::Other},
             {u"Command Timeout|CommandTimeout", Role::Other},
             {u"Pooling", Role::Other},
             {u"Minimum Pool Size|MinPoolSize", Role::Other},
             {u"Maximum Pool Size|MaxPoolSize", Role::Other},
             {u"Keepalive", Role::Other},
             {u"Trust Server Certificate|TrustServerCertificate", Role::Other},
             {u"!Root Certificate|RootCertificate", Role::Other},
             {u"!SSL Certificate|SslCertificate", Role::Other},
             {u"!SSL Key|SslKey", Role::Other},
             {u"Integrated Security|IntegratedSecurity", Role::Other},
             {u"!Target Session Attributes|TargetSessionAttributes", Role::Other},
             {u"!Load Balance Hosts|LoadBalanceHosts", Role::Other},
             {u"!Multiplexing", Role::Other},
             {u"!Server Compatibility Mode|ServerCompatibilityMode", Role::Other},
             {u"Encoding", Role::Other},
             {u"!Options", Role::Other},
             {u"Persist Security Info|PersistSecurityInfo", Role::Other},
         }},
        {DriverFamily::MariaDB,
         Dialect::MySqlNet,
         {
             {u"!Server|Host|Data Source|DataSource|Address|Addr|Network Address", Role::Host},
             {u"!Port", Role::Port},
             {u"!Database|Initial Catalog", Role::Database},
             {u"!User ID|UserID|Username|Uid|User name|User", Role::User},
             {u"!Password|Pwd", Role::Password},
             {u"SSL Mode|SslMode", Role::Other},
             {u"!SslCa|Ssl-Ca", Role::Other},
             {u"!SslCert|Ssl-Cert", Role::Other},
             {u"!SslKey|Ssl-Key", Role::Other},
             {u"Connection Timeout|Connect Timeout|ConnectionTimeout", Role::Other},
             {u"Application Name|ApplicationName", Role::Other},
             {u"!Character Set|CharSet|CharacterSet", Role::Other},
             {u"!Allow User Variables|AllowUserVariables", Role::Other},
             {u"!Allow Zero DateTime|AllowZeroDateTime", Role::Other},
             {u"!Convert Zero DateTime|ConvertZeroDateTime", Role::Other},
             {u"!Allow Public Key Retrieval|AllowPublicKeyRetrieval", Role::Other},
             {u"!Treat Tiny As Boolean|TreatTinyAsBoolean", Role::Other},
             {u"Default Command Timeout|DefaultCommandTimeout|Command Timeout", Role::Other},
             {u"Pooling", Role::Other},
             {u"!Use Compression|Compress|UseCompression", Role::Other},
             {u"Keepalive", Role::Other},
             {u"Persist Security Info|PersistSecurityInfo", Role::Other},
         }},
        {DriverFamily::FreeTDS,
         Dialect::SqlClient,
         {
             {u"!Data Source|!Server|Address|Addr|Network Address", Role::Host},
             {u"!Initial Catalog|!Database", Role::Database},
             {u"!User ID|UID|User", Role::User},
             {u"!Password|PWD", Role::Password},
             {u"Connect Timeout|Connection Timeout|Timeout", Role::Other},
             {u"Application Name|App", Role::Other},
             {u"!Integrated Security|Trusted_Connection", Role::Other},
             {u"!Encrypt", Role::Other},
             {u"!TrustServerCertificate|Trust Server Certificate", Role::Other},
             {u"!HostNameInCertificate|Host Name In Certificate", Role::Other},
             {u"!MultipleActiveResultSets|Multiple Active Result Sets", Role::Other},
             {u"!Application Intent|ApplicationIntent", Role::Other},
             {u"!MultiSubnetFailover|Multi Subnet Failover", Role::Other},
             {u"!Workstation ID|WSID", Role::Other},
             {u"!Packet Size", Role::Other},
             {u"!Current Language|Language", Role::Other},
             {u"!Failover Partner", Role::Other},
             {u"!AttachDbFilename|Attach DB Filename|Extended Properties|Initial File Name", Role::Other},
             {u"Pooling", Role::Other},
             {u"Min Pool Size", Role::Other},
             {u"Max Pool Size", Role::Other},
             {u"Persist Security Info|PersistSecurityInfo", Role::Other},
         }},
        {DriverFamily::SQLite,
         Dialect::None,
         {
             {u"!Filename|!Data Source|DataSource", Role::Database},
             {u"Password", Role::Password},
             {u"!Mode", Role::Other},
             {u"!Cache", Role::Other},
             {u"!Foreign Keys", Role::Other},
             {u"!Recursive Triggers", Role::Other},
             {u"!Default Timeout|Command Timeout", Role::Other},
             {u"Pooling", Role::Other},
         }},
    };
    return list;
}

QStringList spellings(const Key &key)
{
    return QString::fromUtf16(key.names).remove(u'!').split(u'|');
}

const Key *findKey(const Provider &provider, QStringView keyword)
{
    for (const Key &key : provider.keys) {
        for (const QString &name : spellings(key)) {
            if (sameKey(name, keyword.trimmed()))
                return &key;
        }
    }
    return nullptr;
}

// Whether the keyword is the key's leading spelling.
bool isLeadingSpelling(const Key &key, QStringView keyword)
{
    for (const QString &name : QString::fromUtf16(key.names).split(u'|')) {
        if (name.startsWith(u'!') && sameKey(QStringView(name).sliced(1), keyword.trimmed()))
            return true;
    }
    return false;
}

const Provider *providerFor(DriverFamily family)
{
    for (const Provider &provider : providers()) {
        if (provider.family == family)
            return &provider;
    }
    return nullptr;
}

// A host list entry: [v6]:port, v6 bare, host:port, host.
HostPort splitHostPort(QStringView entry)
{
    entry = entry.trimmed();
    if (entry.startsWith(u'[')) {
        const qsizetype close = entry.indexOf(u']');
        if (close > 0) {
            const QStringView after = entry.sliced(close + 1);
            return {entry.sliced(1, close - 1).toString(), after.startsWith(u':') ? after.sliced(1).toString() : QString()};
        }
    }
    const qsizetype colon = entry.indexOf(u':');
    if (colon >= 0 && entry.lastIndexOf(u':') == colon && isDigits(entry.sliced(colon + 1)))
        return {entry.first(colon).toString(), entry.sliced(colon + 1).toString()};
    return {entry.toString(), QString()};
}

QString dotNetValue(QStringView value)
{
    const bool needsQuotes = value.isEmpty() || value.contains(u';') || value.contains(u'"') || value.contains(u'\'')
        || value.front().isSpace() || value.back().isSpace() || value.startsWith(u'=');
    if (!needsQuotes)
        return value.toString();
    const QChar quote = value.contains(u'"') && !value.contains(u'\'') ? u'\'' : u'"';
    QString out = quote;
    for (const QChar c : value) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

// A host that a provider's list of hosts gives back as it is: the list splits at ',', an
// entry at its one ':' before a port, and trims blanks.
bool isListableHost(const QString &host)
{
    return !host.contains(u',') && !host.contains(u'[') && !host.contains(u']') && host.trimmed() == host
        && (isIpv6Literal(host) || !host.contains(u':'));
}

bool isWritableKey(QStringView key)
{
    return !key.isEmpty() && !key.contains(u';') && !key.contains(u'"') && !key.contains(u'\'') && !key.front().isSpace()
        && !key.back().isSpace();
}

} // namespace

std::optional<DriverFamily> dotNetProviderOf(const PropertyList &properties)
{
    if (properties.isEmpty())
        return std::nullopt;
    std::optional<DriverFamily> best;
    int bestScore = -1;
    bool tie = false;
    for (const Provider &provider : providers()) {
        int score = 0;
        bool all = true;
        for (const Property &p : properties) {
            const Key *key = findKey(provider, p.keyword);
            if (!key) {
                all = false;
                break;
            }
            score += isLeadingSpelling(*key, p.keyword) ? 1 : 0;
        }
        if (!all)
            continue;
        if (score > bestScore) {
            best = provider.family;
            bestScore = score;
            tie = false;
        } else if (score == bestScore) {
            tie = true;
        }
    }
    if (tie)
        return std::nullopt;
    return best;
}

FormResult readDotNet(QStringView text)
{
    const ParseResult parsed = parseOleDb(text);
    if (!parsed.ok)
        return failure(parsed.error, parsed.errorPosition);
    const std::optional<DriverFamily> family = dotNetProviderOf(parsed.properties);
    if (!family)
        return failure(tr("The keys do not tell which .NET provider the string is for (Npgsql, MySqlConnector, "
                          "SqlClient or Microsoft.Data.Sqlite)."));
    const Provider &provider = *providerFor(*family);
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = *family;
    QString port;
    for (const Property &p : parsed.properties) {
        const Key *key = findKey(provider, p.keyword);
        switch (key->role) {
        case Role::Host:
            if (*family == DriverFamily::FreeTDS) {
                // [tcp:]host[\instance][,port]
                QStringView server = QStringView(p.value).trimmed();
                if (server.startsWith(u"tcp:", Qt::CaseInsensitive))
                    server = server.sliced(4);
                const qsizetype comma = server.lastIndexOf(u',');
                HostPort host{(comma < 0 ? server : server.first(comma)).trimmed().toString(), QString()};
                if (comma >= 0)
                    host.port = server.sliced(comma + 1).trimmed().toString();
                if (!host.port.isEmpty() && !isDigits(host.port))
                    return failure(tr("A port must be a number."));
                // An empty server names none, as an empty entry of the other providers' lists does.
                if (host.host.isEmpty() && host.port.isEmpty())
                    settings.hosts.clear();
                else
                    settings.hosts = {host};
            } else {
                settings.hosts.clear();
                for (const QString &entry : p.value.split(u',', Qt::SkipEmptyParts)) {
                    if (entry.trimmed().isEmpty())
                        continue;
                    const HostPort host = splitHostPort(entry);
                    if (!host.port.isEmpty() && !isDigits(host.port))
                        return failure(tr("A port must be a number."));
                    settings.hosts.append(host);
                }
            }
            break;
        case Role::Port:
            port = p.value.trimmed();
            if (!isDigits(port))
                return failure(tr("A port must be a number."));
            break;
        case Role::Database:
            settings.database = p.value;
            break;
        case Role::User:
            settings.user = p.value;
            break;
        case Role::Password:
            settings.password = p.value;
            break;
        case Role::Other: {
            // Two spellings of one key: the last value counts, where the first stood.
            const Parameter read = readParameter(provider.dialect, vocabulary::dotnet, spellings(*key).constFirst(), p.value);
            const auto same = std::find_if(settings.parameters.begin(), settings.parameters.end(),
                                           [&read](const Parameter &q) { return q.key == read.key; });
            if (same != settings.parameters.end())
                same->value = read.value;
            else
                settings.parameters.append(read);
            break;
        }
        }
    }
    if (!port.isEmpty()) {
        if (settings.hosts.isEmpty())
            settings.hosts.append(HostPort());
        for (HostPort &host : settings.hosts) {
            if (host.port.isEmpty())
                host.port = port;
        }
    }
    readSecurity(provider.dialect, vocabulary::dotnet, &settings);
    result.ok = true;
    return result;
}

FormText writeDotNet(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    const Provider *provider = providerFor(settings.family);
    if (!provider) {
        out.leftOut.append({databaseName(settings.family), tr("%1 needs to know which database it is for.").arg(title())});
        return out;
    }
    QStringList parts;
    const auto add = [&parts](QStringView key, QStringView value) {
        QString written = key.toString();
        written.replace(u'=', QStringLiteral("=="));
        parts.append(written + u'=' + dotNetValue(value));
    };
    QList<HostPort> hosts;
    for (qsizetype i = 0; i < settings.hosts.size(); ++i) {
        const QString &name = settings.hosts.at(i).host;
        if (settings.family == DriverFamily::FreeTDS
            || (isListableHost(name) && (settings.hosts.size() == 1 || !name.isEmpty())))
            hosts.append(settings.hosts.at(i));
        else
            out.leftOut.append({tr("Host %1").arg(i + 1),
                                tr("The provider reads ',', ':' and blanks at the ends of a host name as its own.")});
    }
    switch (settings.family) {
    case DriverFamily::PostgreSQL:
        if (hosts.size() == 1) {
            if (!hosts[0].host.isEmpty())
                add(u"Host", hosts[0].host);
            if (!hosts[0].port.isEmpty())
                add(u"Port", hosts[0].port);
        } else if (hosts.size() > 1) {
            QStringList list;
            for (const HostPort &host : hosts) {
                const QString name = isIpv6Literal(host.host) ? u'[' + host.host + u']' : host.host;
                list.append(host.port.isEmpty() ? name : name + u':' + host.port);
            }
            add(u"Host", list.join(u','));
        }
        break;
    case DriverFamily::MariaDB:
        if (!hosts.isEmpty()) {
            QStringList list;
            for (qsizetype i = 0; i < hosts.size(); ++i) {
                // One Port for all the servers.
                if (hosts[i].port != hosts[0].port)
                    out.leftOut.append({tr("Host %1").arg(i + 1),
                                        tr("MySqlConnector takes one port for all its servers, and no ',' in a "
                                           "server's name.")});
                else
                    list.append(hosts[i].host);
            }
            if (!list.join(QString()).isEmpty())
                add(u"Server", list.join(u','));
            if (!hosts[0].port.isEmpty())
                add(u"Port", hosts[0].port);
        }
        break;
    case DriverFamily::FreeTDS:
        omitExtraHosts(settings, title(), &out.leftOut);
        if (!hosts.isEmpty()) {
            const HostPort &host = hosts.constFirst();
            if (host.host.contains(u',') || host.host.startsWith(u"tcp:", Qt::CaseInsensitive))
                out.leftOut.append({tr("Host 1"), tr("SqlClient reads ',' in a server name as the start of its port.")});
            else if (!host.host.isEmpty() || !host.port.isEmpty())
                add(u"Data Source", host.port.isEmpty() ? host.host : host.host + u',' + host.port);
        }
        break;
    case DriverFamily::SQLite:
    case DriverFamily::Generic:
        for (qsizetype i = 0; i < hosts.size(); ++i)
            out.leftOut.append({tr("Host %1").arg(i + 1), tr("SQLite has no server.")});
        break;
    }
    if (!settings.database.isEmpty())
        // Microsoft.Data.Sqlite's alias Filename: "Data Source" alone would read as SqlClient's server too.
        add(settings.family == DriverFamily::SQLite          ? u"Filename"
                : settings.family == DriverFamily::FreeTDS ? u"Initial Catalog"
                                                           : u"Database",
            settings.database);
    if (!settings.user.isEmpty()) {
        if (settings.family == DriverFamily::SQLite)
            out.leftOut.append({tr("User name"), tr("SQLite has no users.")});
        else
            add(settings.family == DriverFamily::PostgreSQL ? u"Username" : u"User ID", settings.user);
    }
    if (options.includePassword && settings.password)
        add(u"Password", *settings.password);
    const auto keyAllowed = [provider](QStringView key) { return isWritableKey(key) && findKey(*provider, key); };
    for (const WrittenPair &pair :
         writableParameters(settings, provider->dialect, vocabulary::dotnet, title(), options, &out, keyAllowed))
        add(pair.key, pair.value);
    out.text = parts.join(u';');
    // Some sets of keys suit several providers alike (Database and Password alone): the string
    // is right for this one, but says so to nobody, and the preview must tell.
    const ParseResult back = parseOleDb(out.text);
    if (!out.text.isEmpty() && (!back.ok || dotNetProviderOf(back.properties) != settings.family))
        out.leftOut.append({tr("Provider"), tr("These keys alone do not say which .NET provider the string is for.")});
    return out;
}

} // namespace datalinks
