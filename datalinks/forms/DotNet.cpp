/*
 * Reads .NET connection strings into ConnectionSettings and writes them back, for the providers
 * described by one table of key spellings and roles. Reading splits the text into pairs, takes the
 * provider from the caller or from the keys, reduces the pairs to the last value of each key and
 * sends each value where its key's role says; security is read last. Writing applies the family's
 * own rules for hosts, joins the pairs with ';' and lists what could not be said. The generic form
 * then reads its own text back to see whether the keys still tell the provider.
 */
#include "DotNet.h"

#include "DotNetGrammar.h"
#include "FormSupport.h"
#include "SecurityMapping.h"

#include <QHash>

namespace datalinks {

namespace {

using namespace formdetail;

QString genericTitle() { return tr(".NET connection string"); }

// Where a key's value goes in ConnectionSettings. Other stands for everything kept as a parameter,
// the TLS and log-on keys included.
enum class Role { Host, Port, Database, User, Password, Other };

// One key of a provider: its spellings ('|'), the first written; '!' marks the spellings the
// provider's documentation leads with, which tell it from the others that accept them as aliases.
struct Key
{
    // For example, "!Host|Server" is one key with two spellings, of which Host leads.
    const char16_t *names;
    Role role;
    // Filled from names once, for lookups without allocations.
    QStringList spelled = {};
    // The spellings marked '!', without the mark. Empty for keys such as Timeout: these count as
    // known to the provider but add nothing to its score in dotNetProviderOf.
    QStringList leading = {};
};

// One row of the table. A family has at most one row, so providerFor can stop at the first match.
struct Provider
{
    DriverFamily family;
    // Handed to the shared routines for parameters and security, which are common to all the
    // providers.
    Dialect dialect;
    // For messages; a product's name, not translated.
    const char16_t *name;
    QList<Key> keys;
};

// Fills the two lists of each key from its names: "!Host|Server" gives spelled {Host, Server} and
// leading {Host}. The order of the names is kept, because the first one identifies the key
// everywhere else.
QList<Provider> withSpellings(QList<Provider> list)
{
    for (Provider &provider : list) {
        for (Key &key : provider.keys) {
            for (const QString &name : QString::fromUtf16(key.names).split(u'|')) {
                key.spelled.append(name.startsWith(u'!') ? name.sliced(1) : name);
                if (name.startsWith(u'!'))
                    key.leading.append(name.sliced(1));
            }
        }
    }
    return list;
}

// The table is built at the first call and not changed afterwards, so pointers to its providers
// and keys stay valid for the life of the program, and a provider can be recognised by its
// address.
const QList<Provider> &providers()
{
    // The first spelling of a key is the name passed on as the parameter's key, whichever alias
    // was read. sqlClientValueFault compares with these first spellings too, so a change to the
    // front of a SqlClient entry must be made there as well.
    static const QList<Provider> list = withSpellings({
        {DriverFamily::PostgreSQL,
         Dialect::Npgsql,
         u"Npgsql",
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
         u"MySqlConnector",
         {
             {u"!Server|Host|Data Source|DataSource|Address|Addr|Network Address", Role::Host},
             {u"!Port", Role::Port},
             {u"!Database|Initial Catalog", Role::Database},
             {u"!User ID|UserID|Username|Uid|User name|User", Role::User},
             {u"!Password|Pwd", Role::Password},
             {u"SSL Mode|SslMode", Role::Other},
             {u"!SslCa|Ssl-Ca|CA Certificate File|CACertificateFile", Role::Other},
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
             {u"!Certificate File|CertificateFile", Role::Other},
             {u"!Certificate Password|CertificatePassword", Role::Other},
             {u"!Protocol|ConnectionProtocol|Connection Protocol", Role::Other},
             {u"!Pipe|PipeName|Pipe Name", Role::Other},
             {u"!Load Balance|LoadBalance", Role::Other},
             {u"!Connection Reset|ConnectionReset", Role::Other},
             {u"!Guid Format|GuidFormat", Role::Other},
             {u"!TLS Version|TlsVersion|Tls-Version", Role::Other},
         }},
        {DriverFamily::FreeTDS,
         Dialect::SqlClient,
         u"SqlClient",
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
             {u"Command Timeout", Role::Other},
             {u"!Connect Retry Count|ConnectRetryCount", Role::Other},
             {u"!Connect Retry Interval|ConnectRetryInterval", Role::Other},
             {u"!Load Balance Timeout|Connection Lifetime", Role::Other},
             {u"!Pool Blocking Period|PoolBlockingPeriod", Role::Other},
             {u"!Authentication", Role::Other},
             {u"!Column Encryption Setting", Role::Other},
             {u"!Type System Version", Role::Other},
             {u"!User Instance", Role::Other},
             {u"!Transaction Binding", Role::Other},
             {u"!Replication", Role::Other},
             {u"Enlist", Role::Other},
             {u"!IP Address Preference|IPAddressPreference", Role::Other},
             {u"!Server SPN|ServerSPN", Role::Other},
             {u"!Server Certificate|ServerCertificate", Role::Other},
         }},
        {DriverFamily::SQLite,
         Dialect::None,
         u"Microsoft.Data.Sqlite",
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
    });
    return list;
}

const QStringList &spellings(const Key &key)
{
    return key.spelled;
}

// Null when no spelling matches. The result points into the table, so it may be kept.
const Key *findKey(const Provider &provider, QStringView keyword)
{
    keyword = keyword.trimmed();
    for (const Key &key : provider.keys) {
        for (const QString &name : key.spelled) {
            if (sameKey(name, keyword))
                return &key;
        }
    }
    return nullptr;
}

// Whether the keyword is the key's leading spelling.
bool isLeadingSpelling(const Key &key, QStringView keyword)
{
    keyword = keyword.trimmed();
    return std::any_of(key.leading.begin(), key.leading.end(),
                       [keyword](const QString &name) { return sameKey(name, keyword); });
}

// Null for Generic, which has no row. Callers that pass a fixed family use the result without a
// test, so a family named there must have its row.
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
        // Brackets hold an IPv6 address, with nothing after them but a port. Anything else is no
        // address the provider takes apart: the name stands as written, and no writer can give it
        // back in a list, so it is named rather than lost.
        const qsizetype close = entry.indexOf(u']');
        // In [::1]:5433 the bracket closes at 4, so inside is ::1 and after is :5433, which gives
        // port 5433. With nothing after the bracket the port is empty.
        const QStringView inside = close > 0 ? entry.sliced(1, close - 1) : QStringView();
        const QStringView after = close > 0 ? entry.sliced(close + 1) : QStringView();
        if (close > 0 && isIpv6Literal(inside) && (after.isEmpty() || after.startsWith(u':')))
            return {inside.toString(), after.isEmpty() ? QString() : after.sliced(1).toString()};
        return {entry.toString(), QString()};
    }
    // A port needs exactly one ':' with digits behind it: db:5432 is split, while ::1 has too many
    // colons and db:x no digits, so both stay whole as names. The port's range is left to
    // readHostList.
    const qsizetype colon = entry.indexOf(u':');
    if (colon >= 0 && entry.lastIndexOf(u':') == colon && isDigits(entry.sliced(colon + 1)))
        return {entry.first(colon).toString(), entry.sliced(colon + 1).toString()};
    return {entry.toString(), QString()};
}

// A host that a provider's list of hosts gives back as it is: the list splits at ',', an
// entry at its one ':' before a port, and trims blanks.
bool isListableHost(const QString &host)
{
    // A bare IPv6 address may hold colons because splitHostPort keeps a name with several of them
    // whole.
    return !host.contains(u',') && !host.contains(u'[') && !host.contains(u']') && host.trimmed() == host
        && (isIpv6Literal(host) || !host.contains(u':'));
}

// A provider's builder applies the pairs in order, each through the key it is an alias of: the
// last value of a key counts, and an empty one takes it away again.
struct ProviderPair
{
    const Key *key = nullptr; // nullptr: a key the table does not know
    QString written;
    QString value;
};

// A pair without a value clears its key but leaves the slot, so a key keeps the place where it
// first stood. Port=1;Host=a;Port= leaves only Host, and a further Port=2 would stand before Host
// again.
QList<ProviderPair> applyPairs(const Provider &provider, const QList<DotNetPair> &pairs)
{
    QList<std::optional<ProviderPair>> applied;
    // Where each key stands in applied: a known key by its first spelling, another by its own.
    QHash<QString, qsizetype> at;
    for (const DotNetPair &pair : pairs) {
        const Key *key = findKey(provider, pair.key);
        // Aliases share one identity, so Host and Server of Npgsql overwrite each other. The
        // newline in front keeps the names of known keys apart from unknown keywords, which are
        // compared without regard to case.
        const QString identity = key ? u'\n' + spellings(*key).constFirst() : pair.key.toCaseFolded();
        const auto found = at.constFind(identity);
        // This points into applied and would dangle once the list grows. The list grows only in
        // the branch where the pointer is null.
        std::optional<ProviderPair> *same = found == at.cend() ? nullptr : &applied[*found];
        if (!pair.value) {
            if (same)
                same->reset();
        } else if (same && *same) {
            (*same)->value = *pair.value;
        } else if (same) {
            *same = ProviderPair{key, pair.key, *pair.value};
        } else {
            // The size before the append is the index the new pair is about to get, so the insert
            // must come first.
            at.insert(identity, applied.size());
            applied.append(ProviderPair{key, pair.key, *pair.value});
        }
    }
    // Slots that were cleared and not filled again drop out here.
    QList<ProviderPair> out;
    for (const std::optional<ProviderPair> &pair : std::as_const(applied)) {
        if (pair)
            out.append(*pair);
    }
    return out;
}

// The key of another provider, when this one does not take it.
bool isAnotherProvidersKey(const Provider &provider, QStringView key)
{
    // The provider itself is skipped by its address, so the argument must be an element of
    // providers(), not a copy.
    return std::any_of(providers().begin(), providers().end(),
                       [&](const Provider &other) { return &other != &provider && findKey(other, key); });
}

// [tcp:]host[\instance][,port], as SqlClient reads its Data Source; the instance stays in the
// host's name, as the ODBC drivers take it.
std::optional<QString> readSqlServer(QStringView value, ConnectionSettings *settings)
{
    // The returned text is the reason for a refusal; nothing means that the hosts were set.
    // readHostList answers in the same way.
    QStringView server = value.trimmed();
    for (const QStringView protocol : {u"np:", u"lpc:", u"admin:"}) {
        if (server.startsWith(protocol, Qt::CaseInsensitive))
            return tr("Only a TCP connection can be carried: a named pipe (np:), shared memory (lpc:) or the "
                      "administrator's connection (admin:) cannot.");
    }
    if (server.startsWith(u"tcp:", Qt::CaseInsensitive))
        server = server.sliced(4).trimmed();
    // tcp:db\SQLEXPRESS,1433 gives the host db\SQLEXPRESS and port 1433. The last ',' divides, so
    // an earlier one would stay in the name.
    const qsizetype comma = server.lastIndexOf(u',');
    HostPort host{(comma < 0 ? server : server.first(comma)).trimmed().toString(), QString()};
    if (comma >= 0)
        host.port = server.sliced(comma + 1).trimmed().toString();
    // An empty port is let through, so "db," names db with the driver's default port.
    if (!host.port.isEmpty() && !isPortNumber(host.port))
        return portError();
    // An empty server names none, as an empty entry of the other providers' lists does.
    if (host.host.isEmpty() && host.port.isEmpty())
        settings->hosts.clear();
    else
        settings->hosts = {host};
    return std::nullopt;
}

std::optional<QString> readHostList(QStringView value, ConnectionSettings *settings)
{
    // The value replaces the whole list instead of adding to it, so a value of blanks and commas
    // leaves no hosts.
    settings->hosts.clear();
    for (const QStringView entry : value.split(u',', Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty())
            continue;
        // For "a:1, ,b" the blank entry has been skipped, and this gives a with port 1 and b
        // without a port, which may still get the common one in readAs.
        const HostPort host = splitHostPort(entry);
        if (!host.port.isEmpty() && !isPortNumber(host.port))
            return portError();
        settings->hosts.append(host);
    }
    return std::nullopt;
}

// SqlClient converts the values of its typed keys when it reads the string, and refuses one that
// does not convert (Microsoft's documentation of SqlConnection.ConnectionString): true/false
// keys take true, false, yes or no (Integrated Security sspi too, Encrypt its newer modes), in any
// case; number keys a whole number in their range, blanks around it allowed. Why a value is
// refused, or nothing; *value is the number without its blanks.
std::optional<QString> sqlClientValueFault(const QString &key, QString *value)
{
    // A number key by its first spelling in the provider table, with the least and the greatest
    // value taken, both included.
    struct Range
    {
        QStringView key;
        qint64 least;
        qint64 most;
    };
    static constexpr Range numbers[] = {
        {u"Connect Timeout", 0, 2147483647},  {u"Command Timeout", 0, 2147483647},
        {u"Max Pool Size", 1, 2147483647},     {u"Min Pool Size", 0, 2147483647},
        {u"Packet Size", 512, 32768},          {u"Connect Retry Count", 0, 255},
        {u"Connect Retry Interval", 1, 60},    {u"Load Balance Timeout", 0, 2147483647}};
    for (const Range &range : numbers) {
        // An exact comparison is enough, since the caller passes the table's own spelling and not
        // the one in the text.
        if (key != range.key)
            continue;
        const QString trimmed = value->trimmed();
        bool ok = false;
        const qint64 number = trimmed.toLongLong(&ok);
        // toLongLong alone would also take a sign, as in +5, so the digits are checked separately;
        // ok is false for a number beyond 64 bits. Packet Size passes at 512 and is refused at
        // 511.
        if (!isDigits(trimmed) || !ok || number < range.least || number > range.most)
            return tr("SqlClient takes %1 as a whole number from %2 to %3.").arg(key).arg(range.least).arg(range.most);
        *value = trimmed;
        return std::nullopt;
    }
    static const QStringList flags = {QStringLiteral("Encrypt"),      QStringLiteral("TrustServerCertificate"),
                                      QStringLiteral("MultipleActiveResultSets"), QStringLiteral("MultiSubnetFailover"),
                                      QStringLiteral("Pooling"),      QStringLiteral("Persist Security Info"),
                                      QStringLiteral("Enlist"),       QStringLiteral("Replication"),
                                      QStringLiteral("User Instance"), QStringLiteral("Integrated Security")};
    // A key that is neither a number nor a flag has its value taken as it stands.
    if (!flags.contains(key))
        return std::nullopt;
    // The words every flag takes; two keys add their own below. The same list is shown in the
    // message, so what is accepted and what is said cannot drift apart.
    QStringList taken = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("yes"), QStringLiteral("no")};
    if (key == u"Integrated Security")
        taken << QStringLiteral("sspi");
    if (key == u"Encrypt")
        taken << QStringLiteral("mandatory") << QStringLiteral("optional") << QStringLiteral("strict");
    // Blanks and case are ignored for the comparison only. Unlike a number, a flag stays in *value
    // as it was written.
    if (!taken.contains(value->trimmed(), Qt::CaseInsensitive))
        return tr("SqlClient takes %1 as one of %2.").arg(key, taken.join(QStringLiteral(", ")));
    return std::nullopt;
}

// Turns the pairs into settings, in the order applyPairs gives them. The first fault ends the
// reading with a failure, so half-filled settings are not handed out as a success.
FormResult readAs(const Provider &provider, const QList<DotNetPair> &pairs)
{
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = provider.family;
    // Held back until all pairs are read: Port may stand before Host, and the host reader replaces
    // the list, which would lose a port stored there.
    QString port;
    for (const ProviderPair &p : applyPairs(provider, pairs)) {
        if (!p.key) {
            // A key that belongs to another provider refuses the whole string, whereas one that no
            // provider in the table knows is kept or named below.
            if (isAnotherProvidersKey(provider, p.written))
                return failure(tr("%1 takes no key %2.").arg(QString::fromUtf16(provider.name), p.written));
            // SqlClient refuses a whole string over a key it does not know ("Keyword not
            // supported"), so such a key cannot be passed on: it is named as not carried.
            if (provider.family == DriverFamily::FreeTDS) {
                if (!settings.unmapped.contains(p.written))
                    settings.unmapped.append(p.written);
                continue;
            }
            // Kept under its written spelling and in the .NET vocabulary, so that the same
            // provider's form can write it again.
            settings.parameters.append({p.written, p.value, vocabulary::dotnet.toString()});
            continue;
        }
        switch (p.key->role) {
        case Role::Host:
            if (const std::optional<QString> error = provider.family == DriverFamily::FreeTDS
                    ? readSqlServer(p.value, &settings)
                    : readHostList(p.value, &settings))
                return failure(*error);
            break;
        case Role::Port:
            port = p.value.trimmed();
            if (!isPortNumber(port))
                return failure(portError());
            break;
        case Role::Database:
            settings.database = p.value;
            break;
        case Role::User:
            settings.user = p.value;
            break;
        case Role::Password:
            // A Password pair without a value was already dropped by applyPairs, so the password
            // then stays absent and does not become an empty one.
            settings.password = p.value;
            break;
        case Role::Other: {
            // All aliases end up under one name here, so later code need not know the others.
            const QString key = spellings(*p.key).constFirst();
            QString value = p.value;
            // Only SqlClient's values are checked. The check may change value, taking the blanks
            // off a number, so it has to run before the parameter is made.
            if (provider.family == DriverFamily::FreeTDS) {
                if (const std::optional<QString> fault = sqlClientValueFault(key, &value))
                    return failure(*fault);
            }
            settings.parameters.append(readParameter(provider.dialect, vocabulary::dotnet, key, value));
            break;
        }
        }
    }
    // The common port goes to the hosts without one of their own: Host=a:1,b with Port=5 gives a
    // port 1 and b port 5. When no host was named, an empty entry is made to carry the port.
    if (!port.isEmpty()) {
        if (settings.hosts.isEmpty())
            settings.hosts.append(HostPort());
        for (HostPort &host : settings.hosts) {
            if (host.port.isEmpty())
                host.port = port;
        }
    }
    // Has to follow the loop, which collects the parameters that these settings hold.
    readSecurity(provider.dialect, vocabulary::dotnet, &settings);
    result.ok = true;
    return result;
}

// For a form that names its provider: the keys are not asked which one it is, so a string that
// suits several providers can still be read. A syntax fault is passed on with its position.
FormResult readProvider(DriverFamily family, QStringView text)
{
    const DotNetPairs parsed = readPairs(text);
    if (!parsed.error.isEmpty())
        return failure(parsed.error, parsed.errorPosition);
    return readAs(*providerFor(family), parsed.pairs);
}

// Whether the string says by its keys alone which provider it is for, as the generic form must.
enum class Naming { ByKeys, ByForm };

QString providerTitle(const Provider &provider)
{
    switch (provider.family) {
    case DriverFamily::PostgreSQL:
        return tr(".NET connection string (Npgsql)");
    case DriverFamily::MariaDB:
        return tr(".NET connection string (MySqlConnector)");
    case DriverFamily::FreeTDS:
        return tr(".NET connection string (SqlClient)");
    // Only the SQLite row is left for this case.
    default:
        return tr(".NET connection string (Microsoft.Data.Sqlite)");
    }
}

// A server name SqlClient reads back as the same host: a ',' would start its port, a leading
// protocol name its protocol, and blanks at the ends go.
std::optional<QString> sqlServerNameFault(const QString &host)
{
    if (host.contains(u','))
        return tr("SqlClient reads ',' in a server name as the start of its port.");
    // tcp: is listed too, although readSqlServer accepts it: it would be cut off there, and the
    // host would come back under a shorter name.
    for (const QStringView protocol : {u"tcp:", u"np:", u"lpc:", u"admin:"}) {
        if (host.startsWith(protocol, Qt::CaseInsensitive))
            return tr("SqlClient reads a server name that starts with tcp:, np:, lpc: or admin: as a protocol "
                      "and a name.");
    }
    if (host.trimmed() != host)
        return tr("SqlClient drops the blanks at the ends of a server name.");
    return std::nullopt;
}

// Adds the hosts, the database, the user, the password and then the parameters; what cannot be
// written goes to leftOut. The provider must be the row of settings.family, because the branches
// below go by the family while keys are looked up in the provider.
FormText writeAs(const Provider &provider, const ConnectionSettings &settings, const WriteOptions &options,
                 Naming naming)
{
    FormText out;
    const QString title = naming == Naming::ByKeys ? genericTitle() : providerTitle(provider);
    QStringList parts;
    // The '=' in a keyword is doubled so that it does not end the keyword: a=b is written a==b.
    // Only the value goes through dotNetValue.
    const auto add = [&parts](QStringView key, QStringView value) {
        QString written = key.toString();
        written.replace(u'=', QStringLiteral("=="));
        parts.append(written + u'=' + dotNetValue(value));
    };
    QList<HostPort> hosts;
    // SQL Server names all pass here, as they get a check of their own in the switch. Elsewhere an
    // empty name passes only when it is the single host, where its port can still be written; in a
    // list, an empty entry would be skipped on reading.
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
        // A single host has its port in a key of its own, so an IPv6 address needs no brackets
        // here.
        if (hosts.size() == 1) {
            if (!hosts[0].host.isEmpty())
                add(u"Host", hosts[0].host);
            if (!hosts[0].port.isEmpty())
                add(u"Port", hosts[0].port);
        } else if (hosts.size() > 1) {
            // In a list each entry carries its own port. The brackets divide an IPv6 address from
            // it: [::1]:5432 is split again by splitHostPort, but ::1:5432 would be read as one
            // name.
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
            // The first host's port decides. From a with 3306 and b with 3307 come Server=a and
            // Port=3306, and b is reported as left out.
            for (qsizetype i = 0; i < hosts.size(); ++i) {
                // One Port for all the servers.
                if (hosts[i].port != hosts[0].port)
                    out.leftOut.append({tr("Host %1").arg(i + 1),
                                        tr("MySqlConnector takes one port for all its servers, and no ',' in a "
                                           "server's name.")});
                else
                    list.append(hosts[i].host);
            }
            // The names joined without a separator are empty only when there is no name at all. A
            // lone nameless host then writes just its Port.
            if (!list.join(QString()).isEmpty())
                add(u"Server", list.join(u','));
            if (!hosts[0].port.isEmpty())
                add(u"Port", hosts[0].port);
        }
        break;
    case DriverFamily::FreeTDS:
        // Data Source holds one server, so only the first host is written below.
        omitExtraHosts(settings, title, &out.leftOut);
        if (!hosts.isEmpty()) {
            // Host db with port 1433 is written db,1433. A port without a name gives ,1433, which
            // readSqlServer takes back as the same pair.
            const HostPort &host = hosts.constFirst();
            if (const std::optional<QString> fault = sqlServerNameFault(host.host))
                out.leftOut.append({tr("Host 1"), *fault});
            else if (!host.host.isEmpty() || !host.port.isEmpty())
                add(u"Data Source", host.port.isEmpty() ? host.host : host.host + u',' + host.port);
        }
        break;
    case DriverFamily::SQLite:
    // Generic has no provider row and so does not come this far; it stands here to complete the
    // switch.
    case DriverFamily::Generic:
        for (qsizetype i = 0; i < hosts.size(); ++i)
            out.leftOut.append({tr("Host %1").arg(i + 1), tr("SQLite has no server.")});
        break;
    }
    // SqlClient gets Initial Catalog because that spelling leads in its row alone, while Database
    // leads in three rows and would tell dotNetProviderOf less.
    if (!settings.database.isEmpty())
        // Microsoft.Data.Sqlite's alias Filename: "Data Source" alone would read as SqlClient's server too.
        add(settings.family == DriverFamily::SQLite          ? u"Filename"
                : settings.family == DriverFamily::FreeTDS ? u"Initial Catalog"
                                                           : u"Database",
            settings.database);
    // As with the database, each family gets a spelling that leads in its own row, which counts
    // when the string is read by its keys.
    if (!settings.user.isEmpty()) {
        if (settings.family == DriverFamily::SQLite)
            out.leftOut.append({tr("User name"), tr("SQLite has no users.")});
        else
            add(settings.family == DriverFamily::PostgreSQL ? u"Username" : u"User ID", settings.user);
    }
    // A password that is present but empty is written as well; an absent one gives no pair even
    // when the option is set.
    if (options.includePassword && settings.password)
        add(u"Password", *settings.password);
    // A key that no provider here knows came from this provider's own string, read by name; the
    // generic form writes only keys that tell the provider.
    const auto keyAllowed = [&provider, naming](QStringView key) {
        // In the provider's own form an unknown key may pass, but one that only another provider
        // knows may not, since readAs would refuse the whole string over it.
        return isWritableDotNetKey(key)
            && (findKey(provider, key) || (naming == Naming::ByForm && !isAnotherProvidersKey(provider, key)));
    };
    for (const WrittenPair &pair :
         writableParameters(settings, provider.dialect, vocabulary::dotnet, title, options, &out, keyAllowed))
        add(pair.key, pair.value);
    out.text = parts.join(u';');
    // The form itself names the provider, so the keys need not.
    if (naming == Naming::ByForm)
        return out;
    // Some sets of keys suit several providers alike (Database and Password alone): the string
    // is right for this one, but says so to nobody, and the preview must tell.
    const ParseResult back = readDotNetPairs(out.text);
    // Database=x;Password=y written for PostgreSQL scores the same for Npgsql, MySqlConnector and
    // SqlClient, so no provider is found and the omission is added. The text is kept all the same.
    // An empty text is passed over, since it has no keys to judge.
    if (!out.text.isEmpty() && (!back.ok || dotNetProviderOf(back.properties) != settings.family))
        out.leftOut.append({tr("Provider"), tr("These keys alone do not say which .NET provider the string is for.")});
    return out;
}

// Settings of another family give an empty text and one omission that says why, not a partly
// converted string.
FormText writeProvider(DriverFamily family, const ConnectionSettings &settings, const WriteOptions &options)
{
    const Provider &provider = *providerFor(family);
    if (settings.family != family) {
        FormText out;
        out.leftOut.append({databaseName(settings.family),
                            tr("%1 is for %2 only.").arg(providerTitle(provider), databaseName(family))});
        return out;
    }
    return writeAs(provider, settings, options, Naming::ByForm);
}

} // namespace

// Splits the text without choosing a provider or judging the keys. The syntax is set before the
// parsing, so a failed result carries it too.
ParseResult readDotNetPairs(QStringView text)
{
    ParseResult result;
    result.syntax = Syntax::OleDb;
    const DotNetPairs parsed = readPairs(text);
    if (!parsed.error.isEmpty()) {
        result.error = parsed.error;
        result.errorPosition = parsed.errorPosition;
        return result;
    }
    result.properties = foldedPairs(parsed.pairs);
    result.ok = true;
    return result;
}

// A provider's score is the number of keys in a leading spelling; the highest wins, and a tie
// gives nothing. Host=h;Username=u;Password=p scores 3 for Npgsql and 1 for MySqlConnector, where
// only Password leads; SqlClient and SQLite are ruled out because Host is not theirs.
std::optional<DriverFamily> dotNetProviderOf(const PropertyList &properties)
{
    if (properties.isEmpty())
        return std::nullopt;
    std::optional<DriverFamily> best;
    // Below any real score, so a provider whose keys are all plain aliases can still win with 0.
    int bestScore = -1;
    bool tie = false;
    for (const Provider &provider : providers()) {
        int score = 0;
        int known = 0;
        bool all = true;
        for (const Property &p : properties) {
            const Key *key = findKey(provider, p.keyword);
            // A setting no provider here knows (a pool's size, a retry policy of one library)
            // does not make the string unreadable: the others decide, and it is named later as
            // not carried. A key of another provider's alone rules this one out.
            if (!key && isAnotherProvidersKey(provider, p.keyword)) {
                all = false;
                break;
            }
            if (!key)
                continue;
            ++known;
            score += isLeadingSpelling(*key, p.keyword) ? 1 : 0;
        }
        // Two keys of its own at least: one alone says too little.
        if (!all || known < std::min<qsizetype>(2, properties.size()))
            continue;
        // Only providers with enough known keys get here: two, or one when the string has a single
        // key. So Filename=x alone is enough for SQLite.
        if (score > bestScore) {
            best = provider.family;
            bestScore = score;
            // A higher score settles a tie between the providers before it.
            tie = false;
        } else if (score == bestScore) {
            tie = true;
        }
    }
    // best still names the first of the tied providers here, so the tie has to be tested before it
    // is returned.
    if (tie)
        return std::nullopt;
    return best;
}

// The folded pairs serve only to choose the provider. readAs gets the pairs as parsed, because it
// applies the provider's own rule that the last value of a key counts, across its aliases.
FormResult readDotNet(QStringView text)
{
    const DotNetPairs parsed = readPairs(text);
    if (!parsed.error.isEmpty())
        return failure(parsed.error, parsed.errorPosition);
    const std::optional<DriverFamily> family = dotNetProviderOf(foldedPairs(parsed.pairs));
    if (!family)
        return failure(tr("The keys do not tell which .NET provider the string is for (Npgsql, MySqlConnector, "
                          "SqlClient or Microsoft.Data.Sqlite)."));
    return readAs(*providerFor(*family), parsed.pairs);
}

FormText writeDotNet(const ConnectionSettings &settings, const WriteOptions &options)
{
    // Null for Generic: without a family there is no set of keys to write with, so the text stays
    // empty and the omission says why.
    const Provider *provider = providerFor(settings.family);
    if (!provider) {
        FormText out;
        out.leftOut.append(
            {databaseName(settings.family), tr("%1 needs to know which database it is for.").arg(genericTitle())});
        return out;
    }
    return writeAs(*provider, settings, options, Naming::ByKeys);
}

// Like the readers after it, this fixes the family, so keys that would leave readDotNet undecided
// are no obstacle.
FormResult readNpgsql(QStringView text)
{
    return readProvider(DriverFamily::PostgreSQL, text);
}

FormResult readMySqlConnector(QStringView text)
{
    return readProvider(DriverFamily::MariaDB, text);
}

FormResult readSqlClient(QStringView text)
{
    return readProvider(DriverFamily::FreeTDS, text);
}

// Data Source=x alone can be read here, while readDotNet refuses it: the spelling leads for both
// SqlClient and SQLite, which is a tie.
FormResult readMicrosoftDataSqlite(QStringView text)
{
    return readProvider(DriverFamily::SQLite, text);
}

// This writer and the ones after it use the provider's own form, so a key that no provider in the
// table knows can be written, which writeDotNet does not allow.
FormText writeNpgsql(const ConnectionSettings &settings, const WriteOptions &options)
{
    return writeProvider(DriverFamily::PostgreSQL, settings, options);
}

FormText writeMySqlConnector(const ConnectionSettings &settings, const WriteOptions &options)
{
    return writeProvider(DriverFamily::MariaDB, settings, options);
}

FormText writeSqlClient(const ConnectionSettings &settings, const WriteOptions &options)
{
    return writeProvider(DriverFamily::FreeTDS, settings, options);
}

// Hosts and a user name have no key in this form, so they come back in leftOut.
FormText writeMicrosoftDataSqlite(const ConnectionSettings &settings, const WriteOptions &options)
{
    return writeProvider(DriverFamily::SQLite, settings, options);
}

} // namespace datalinks
