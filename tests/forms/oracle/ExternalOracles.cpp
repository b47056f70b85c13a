/*
 * Has the real drivers and libraries read connection texts, and brings their answers into the same
 * field map as our own parsed settings, so that the two can be compared. The text functions
 * generate input, the readings functions send a batch to a checker process and decode its answer
 * lines, and the view functions state what a driver would make of our settings. A reading without
 * a value means a refusal or no usable answer. Each pair of reading and view must agree on field
 * names, on defaults and on which values are left out, so a change to one needs the same change to
 * the other.
 */
#include "ExternalOracles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>

namespace oracle {

using namespace datalinks;

namespace {

// One process answers the whole batch, with one output line for each input line in the same order;
// callers match them by index. Starting a process for each text would cost a start of Java, Mono
// or Python every time.
QList<QByteArray> askChecker(const QString &program, const QStringList &arguments, const QByteArray &input,
                             qsizetype count)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // The end of input tells the checker that the batch is complete. Without it, a checker that
    // reads to the end would wait until the time limit below, ten minutes.
    process.closeWriteChannel();
    process.waitForFinished(600000);
    // Output that ends in a newline splits into one item too many: "a\nb\n" gives three. The
    // resize below cuts that one off, and fills up with empty lines when answers are lacking, so
    // callers may index up to count.
    QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    // A checker that died answers nothing for the rest: their readings stay unknown, which the
    // suite reports as a failure of the checker rather than as refusals.
    lines.resize(count);
    return lines;
}

// pgjdbc splits its lists when it connects with Java's String.split, which drops empty entries
// at the end.
QStringList javaSplit(const QString &list)
{
    // "a,b,," becomes a and b, while an empty entry in the middle, as in "a,,b", stays. The first
    // item is kept even when empty, so an empty list gives one empty host.
    QStringList items = list.split(u',');
    while (items.size() > 1 && items.constLast().isEmpty())
        items.removeLast();
    return items;
}

// Turns "[::1]" into "::1". A bracket on one side only is left as it stands.
QString stripBrackets(const QString &host)
{
    return host.startsWith(u'[') && host.endsWith(u']') ? host.mid(1, host.size() - 2) : host;
}

// Treats unset and empty alike and leaves the field out, so that the two never count as a
// difference. Passwords mostly bypass this, because an empty one differs from none there.
void insertIfSet(Reading *reading, const QString &field, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        reading->insert(field, *value);
}

// An empty list becomes one host with both defaults; otherwise each empty part is filled by
// itself. With localhost and 5432, the host "db" without a port becomes db and 5432.
QList<HostPort> withDefaults(const QList<HostPort> &hosts, const QString &host, const QString &port)
{
    QList<HostPort> out = hosts.isEmpty() ? QList<HostPort>{{host, port}} : hosts;
    for (HostPort &h : out) {
        if (h.host.isEmpty())
            h.host = host;
        if (h.port.isEmpty())
            h.port = port;
    }
    return out;
}

} // namespace

QList<std::optional<Reading>> jdbcReadings(const QStringList &urls)
{
    // Base64 keeps blanks and line breaks inside a URL from breaking the protocol of one request a
    // line.
    QByteArray input;
    for (const QString &url : urls)
        input += "parse " + url.toUtf8().toBase64() + '\n';
    const QList<QByteArray> lines =
        askChecker(qEnvironmentVariable("QUORLIN_FORMS_JAVA"),
                   {QStringLiteral("-cp"), qEnvironmentVariable("QUORLIN_FORMS_JDBC_CLASSPATH"), QStringLiteral("CheckJdbc")},
                   input, urls.size());
    QList<std::optional<Reading>> readings;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        QMap<QString, std::optional<QString>> read;
        // An answer is a row of key=value pairs parted by blanks, each value in base64 or "-" for
        // null. The first equals sign divides a pair, so the padding at the end of base64 stays in
        // the value.
        for (const QByteArray &pair : lines.at(i).split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            // Skips items without a key, among them the single empty item that an empty line
            // splits into.
            if (eq > 0)
                read.insert(QString::fromUtf8(pair.first(eq)),
                            pair.sliced(eq + 1) == "-" ? std::nullopt
                                                        : std::optional(QString::fromUtf8(QByteArray::fromBase64(pair.sliced(eq + 1)))));
        }
        // An empty map comes from a line with no pairs, as a checker that died leaves behind. Both
        // cases append an empty reading, so that results and URLs keep the same index.
        if (read.isEmpty() || read.contains(QStringLiteral("error"))) {
            readings.append(std::nullopt);
            continue;
        }
        Reading reading;
        if (urls.at(i).trimmed().startsWith(QLatin1String("jdbc:sqlite:"))) {
            // sqlite-jdbc's file name, and the settings it reads after it, by their names as written.
            if (read.contains(QStringLiteral("unavailable"))) {
                readings.append(std::nullopt);
                continue;
            }
            insertIfSet(&reading, QStringLiteral("database"), read.value(QStringLiteral("file")));
            for (auto it = read.cbegin(); it != read.cend(); ++it) {
                if (it.key().startsWith(QLatin1String("pragma.")))
                    reading.insert(QStringLiteral("param.") + it.key().sliced(7), it.value().value_or(QString()));
            }
            readings.append(reading);
            continue;
        }
        QList<HostPort> hosts;
        if (urls.at(i).startsWith(QLatin1String("jdbc:postgresql:"))) {
            // Hosts and ports come as two lists matched by position. Where the port list is
            // shorter, ports.value() gives an empty port instead of failing.
            const QStringList names = javaSplit(read.value(QStringLiteral("PGHOST")).value_or(QString()));
            const QStringList ports = javaSplit(read.value(QStringLiteral("PGPORT")).value_or(QString()));
            // Java connects to the loopback address for an empty host name.
            for (qsizetype h = 0; h < names.size(); ++h)
                hosts.append({names.at(h).isEmpty() ? QStringLiteral("localhost") : stripBrackets(names.at(h)), ports.value(h)});
            // An empty database is the server's default, the user's name, whether pgjdbc fills
            // it in or not.
            const QString database = read.value(QStringLiteral("PGDBNAME")).value_or(QString());
            // pgjdbcView makes the same substitution of the user's name, so a URL without a
            // database compares equal.
            insertIfSet(&reading, QStringLiteral("database"),
                        database.isEmpty() ? read.value(QStringLiteral("user")) : database);
            insertIfSet(&reading, QStringLiteral("param.application_name"), read.value(QStringLiteral("ApplicationName")));
            insertIfSet(&reading, QStringLiteral("param.options"), read.value(QStringLiteral("options")));
            // A mode pgjdbc does not define stays as written, and is refused only when it connects.
            const bool invalid = read.value(QStringLiteral("tlsMode")) == u"invalid";
            // Takes the mode as the driver resolved it, except for an invalid one, where the text
            // as written is the only thing to compare.
            insertIfSet(&reading, QStringLiteral("param.sslmode"),
                        read.value(invalid ? QStringLiteral("sslmode") : QStringLiteral("tlsMode")));
        } else {
            for (const QString &item : read.value(QStringLiteral("hosts")).value_or(QString()).split(u',', Qt::SkipEmptyParts)) {
                // The last colon divides host and port, since an IPv6 host has colons of its own:
                // "[::1]:3306" gives ::1 and 3306. Each item must hold a colon.
                const qsizetype colon = item.lastIndexOf(u':');
                hosts.append({stripBrackets(item.first(colon)), item.sliced(colon + 1)});
            }
            insertIfSet(&reading, QStringLiteral("database"), read.value(QStringLiteral("database")));
            // No host is the driver's default, localhost on MySQL's port.
            if (hosts.isEmpty())
                hosts.append({QString(), QStringLiteral("3306")});
        }
        reading.insert(QStringLiteral("hosts"), hostsField(hosts));
        insertIfSet(&reading, QStringLiteral("user"), read.value(QStringLiteral("user")));
        // Inserted even when empty, so that a URL with an empty password differs from one without
        // any.
        if (const auto password = read.value(QStringLiteral("password")))
            reading.insert(QStringLiteral("password"), *password);
        readings.append(reading);
    }
    return readings;
}

// States what pgjdbc would connect with, given our settings. It fills in the defaults that the
// driver reports by itself, since jdbcReadings sees them already filled in.
Reading pgjdbcView(const ConnectionSettings &settings)
{
    Reading reading;
    reading.insert(QStringLiteral("hosts"),
                   hostsField(withDefaults(settings.hosts, QStringLiteral("localhost"), QStringLiteral("5432"))));
    insertIfSet(&reading, QStringLiteral("user"), settings.user);
    // pgjdbc fills in PostgreSQL's own default, the user's name, for a URL without a database.
    insertIfSet(&reading, QStringLiteral("database"), settings.database.isEmpty() ? settings.user : settings.database);
    if (settings.password)
        reading.insert(QStringLiteral("password"), *settings.password);
    // A mode we know is held in tlsMode, and one we don't stays among the parameters. The
    // parameter counts only when tlsMode is unset; with neither, the view assumes Prefer.
    const std::optional<QString> unknownMode = parameterValue(settings, u"sslmode");
    insertIfSet(&reading, QStringLiteral("param.sslmode"),
                settings.security.tlsMode || !unknownMode
                    ? libpqModeName(settings.security.tlsMode.value_or(TlsMode::Prefer))
                    : *unknownMode);
    insertIfSet(&reading, QStringLiteral("param.application_name"), parameterValue(settings, u"application_name"));
    insertIfSet(&reading, QStringLiteral("param.options"), parameterValue(settings, u"options"));
    return reading;
}

// The host default is empty here, not localhost, because jdbcReadings also records an empty host
// with port 3306 when the driver lists none.
Reading mariadbJdbcView(const ConnectionSettings &settings)
{
    Reading reading;
    reading.insert(QStringLiteral("hosts"), hostsField(withDefaults(settings.hosts, QString(), QStringLiteral("3306"))));
    insertIfSet(&reading, QStringLiteral("user"), settings.user);
    insertIfSet(&reading, QStringLiteral("database"), settings.database);
    if (settings.password)
        reading.insert(QStringLiteral("password"), *settings.password);
    return reading;
}

QList<std::optional<Reading>> sqlalchemyReadings(const QStringList &urls)
{
    // Compact JSON escapes line breaks inside strings, so each request stays on one line.
    QByteArray input;
    for (const QString &url : urls)
        input += QJsonDocument(QJsonObject{{"url", url}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    const QList<QByteArray> lines = askChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                               {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input, urls.size());
    QList<std::optional<Reading>> readings;
    for (const QByteArray &line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        // A line that is empty or not a JSON object also gives an empty object. A URL that parses
        // but yields no connection arguments counts as refused too.
        if (o.isEmpty() || o.contains(QLatin1String("error")) || o.contains(QLatin1String("connectError"))) {
            readings.append(std::nullopt);
            continue;
        }
        Reading reading;
        insertIfSet(&reading, QStringLiteral("user"), o.value(QLatin1String("username")).toString());
        insertIfSet(&reading, QStringLiteral("database"), o.value(QLatin1String("database")).toString());
        // Tells a password that is null or absent from an empty one, which is a string and is
        // kept.
        if (o.value(QLatin1String("password")).isString())
            reading.insert(QStringLiteral("password"), o.value(QLatin1String("password")).toString());
        // psycopg2 hands libpq its lists: one port for every host. The MySQL libraries take one
        // host, whatever it holds.
        const QJsonObject connect = o.value(QLatin1String("connect")).toObject();
        // Every pass appends exactly one reading, also those that leave early, so the number of
        // readings so far is the index of the current URL.
        const bool lists = urls.at(readings.size()).trimmed().startsWith(QLatin1String("postgres"));
        const QString host = connect.value(QLatin1String("host")).toString();
        const QString port = connect.value(QLatin1String("port")).toString();
        const QStringList names = lists ? host.split(u',') : QStringList{host};
        QStringList ports = lists ? port.split(u',') : QStringList{port};
        // A single port serves all hosts: "a,b" with "5432" gives 5432 twice. An empty port text
        // splits into one empty item and is repeated likewise.
        if (ports.size() == 1)
            ports = QStringList(names.size(), ports.constFirst());
        QList<HostPort> hosts;
        for (qsizetype h = 0; h < names.size(); ++h)
            hosts.append({names.at(h), ports.value(h)});
        reading.insert(QStringLiteral("hosts"), hostsField(hosts));
        readings.append(reading);
    }
    return readings;
}

// Takes the hosts without adding defaults, since the reading holds what the library passes on and
// not what the server connection finally uses.
Reading sqlalchemyView(const ConnectionSettings &settings)
{
    Reading reading;
    reading.insert(QStringLiteral("hosts"), hostsField(settings.hosts));
    insertIfSet(&reading, QStringLiteral("user"), settings.user);
    insertIfSet(&reading, QStringLiteral("database"), settings.database);
    if (settings.password)
        reading.insert(QStringLiteral("password"), *settings.password);
    return reading;
}

namespace {

// A password appears only behind a user. Now and then a second @ follows, so that a parser must
// decide which of the two ends the user information.
QString urlAuthority(Generator &g)
{
    QString text;
    if (g.chance(60)) {
        text += g.word();
        if (g.chance(60))
            text += u':' + g.word();
        text += u'@';
        if (g.chance(10))
            text += g.word() + u'@';
    }
    return text;
}

// The upper bound is exclusive, so the + 1 lets `most` itself be drawn. A draw of 0 gives an empty
// text, which tests a URL without a host.
QString urlHosts(Generator &g, int most)
{
    QStringList hosts;
    for (int i = g.below(most + 1); i > 0; --i) {
        QString host = g.urlHost();
        if (g.chance(50))
            host += u':' + g.port();
        hosts << host;
    }
    return hosts.join(u',');
}

// Half of the texts get no query. Values are percent-encoded only part of the time, so that raw
// reserved characters also reach the parsers.
QString urlQuery(Generator &g, std::initializer_list<const char *> keys)
{
    if (!g.chance(50))
        return QString();
    QStringList pairs;
    for (int i = 1 + g.below(3); i > 0; --i) {
        const QString key = g.pick(keys);
        QString value = key.contains(QLatin1String("port")) ? g.port() : g.value(2);
        if (g.chance(50))
            value = QString::fromLatin1(QUrl::toPercentEncoding(value));
        pairs << key + u'=' + value;
    }
    return u'?' + pairs.join(u'&');
}

} // namespace

QString pgjdbcText(Generator &g)
{
    QString text = g.blanks() + QStringLiteral("jdbc:postgresql:");
    // Leaves the host part out at times, which gives the short form with the database directly
    // behind the colon.
    if (g.chance(85))
        text += QStringLiteral("//") + urlHosts(g, 3) + u'/';
    text += g.chance(70) ? g.word() : g.value(3);
    text += urlQuery(g, {"user", "password", "ApplicationName", "options", "sslmode", "ssl", "PGHOST", "PGPORT",
                         "host", "port", "loginTimeout", "currentSchema"});
    return text + g.blanks();
}

QString mariadbJdbcText(Generator &g)
{
    QString text = g.blanks() + QStringLiteral("jdbc:mariadb://") + urlHosts(g, 3) + u'/';
    text += g.chance(70) ? g.word() : g.value(3);
    text += urlQuery(g, {"user", "password", "useSsl", "connectTimeout", "localSocket", "sslMode"});
    return text + g.blanks();
}

QString sqlalchemyText(Generator &g)
{
    QString text = g.blanks()
        + g.pick({"postgresql://", "postgresql+psycopg2://", "mysql+pymysql://", "mysql+mysqldb://", "mariadb+pymysql://"});
    // At most one host stands in the authority; the query keys host and port give a second way to
    // name one, and the two may conflict.
    text += urlAuthority(g) + urlHosts(g, 1);
    if (g.chance(70))
        text += u'/' + (g.chance(70) ? g.word() : g.value(3));
    text += urlQuery(g, {"host", "port", "sslmode", "charset", "unix_socket", "connect_timeout", "application_name"});
    return text + g.blanks();
}

} // namespace oracle

namespace oracle {

namespace {

// Mono's builder fills in its own name for an application that names none.
const QString defaultApplicationName = QStringLiteral("Core .Net SqlClient Data Provider");

// A Data Source by SqlClient's documentation: [tcp:]host[\instance][,port], blanks around the
// parts dropped. Nothing for the other protocols (named pipes, shared memory, the administrator's
// connection), which name no host and port.
std::optional<HostPort> sqlClientServer(QString source)
{
    // Traced for " tcp:h , 1433 ": the outer blanks go, then the prefix, and the comma leaves h
    // and 1433. An instance stays part of the host, so "h\inst,1500" gives h\inst and 1500. The
    // port is not checked to be a number; "h,x" gives x.
    source = source.trimmed();
    if (source.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        source = source.sliced(4).trimmed();
    for (const char *other : {"np:", "lpc:", "admin:"}) {
        if (source.startsWith(QLatin1String(other), Qt::CaseInsensitive))
            return std::nullopt;
    }
    const qsizetype comma = source.indexOf(u',');
    return HostPort{(comma < 0 ? source : source.first(comma)).trimmed(),
                    comma < 0 ? QString() : source.sliced(comma + 1).trimmed()};
}

} // namespace

QList<std::optional<Reading>> sqlClientReadings(const QStringList &texts)
{
    // The first word of the request selects the check; the text follows in base64 to stay on one
    // line.
    QByteArray input;
    for (const QString &text : texts)
        input += "sqlclient " + text.toUtf8().toBase64() + '\n';
    const QList<QByteArray> lines = askChecker(qEnvironmentVariable("QUORLIN_FORMS_MONO"),
                                               {qEnvironmentVariable("QUORLIN_FORMS_DOTNET_CHECK")}, input, texts.size());
    QList<std::optional<Reading>> readings;
    for (const QByteArray &line : lines) {
        // Even an empty line splits into one field, so constFirst() has something to read, and a
        // missing answer counts as a refusal.
        const QList<QByteArray> fields = line.split(' ');
        if (fields.constFirst() != "ok") {
            readings.append(std::nullopt);
            continue;
        }
        QMap<QString, QString> read;
        for (const QByteArray &pair : fields.sliced(1)) {
            // A colon is not a base64 character, so the first one always parts key and value.
            const qsizetype colon = pair.indexOf(':');
            read.insert(QString::fromUtf8(QByteArray::fromBase64(pair.first(colon))),
                        QString::fromUtf8(QByteArray::fromBase64(pair.sliced(colon + 1))));
        }
        const std::optional<HostPort> server = sqlClientServer(read.value(QStringLiteral("DataSource")));
        // The builder accepts these sources, but they give no host and port to compare, so they
        // are reported like a refusal.
        if (!server) {
            readings.append(std::nullopt);
            continue;
        }
        Reading reading;
        reading.insert(QStringLiteral("hosts"), hostsField({*server}));
        insertIfSet(&reading, QStringLiteral("database"), read.value(QStringLiteral("InitialCatalog")));
        insertIfSet(&reading, QStringLiteral("user"), read.value(QStringLiteral("UserID")));
        // The checker tells only whether a password is set, so a fixed word stands for it here and
        // in sqlClientView.
        if (read.value(QStringLiteral("PasswordSet")) == u"True")
            reading.insert(QStringLiteral("password"), QStringLiteral("set"));
        // Trust is recorded as yes only together with encryption, since a trust setting has no
        // effect on the comparison otherwise. Both fields are always present.
        const bool encrypt = read.value(QStringLiteral("Encrypt")) == u"True";
        reading.insert(QStringLiteral("param.encrypt"), encrypt ? QStringLiteral("yes") : QStringLiteral("no"));
        reading.insert(QStringLiteral("param.trust"),
                       encrypt && read.value(QStringLiteral("TrustServerCertificate")) == u"True" ? QStringLiteral("yes")
                                                                                                  : QStringLiteral("no"));
        if (read.value(QStringLiteral("IntegratedSecurity")) == u"True")
            reading.insert(QStringLiteral("param.integrated"), QStringLiteral("yes"));
        // The builder reports its default for a text that names no application, so that name is
        // left out, as is a timeout of 15 below. A text that spells out the default then reads the
        // same as one that leaves it out.
        if (const QString name = read.value(QStringLiteral("ApplicationName")); name != defaultApplicationName)
            insertIfSet(&reading, QStringLiteral("param.application_name"), name);
        if (const QString timeout = read.value(QStringLiteral("ConnectTimeout")); timeout != u"15")
            reading.insert(QStringLiteral("param.connect_timeout"), timeout);
        readings.append(reading);
    }
    return readings;
}

Reading sqlClientView(const ConnectionSettings &settings)
{
    Reading reading;
    // Only the first host is compared, as a Data Source names one server. An empty list stays
    // empty.
    reading.insert(QStringLiteral("hosts"), hostsField(settings.hosts.mid(0, 1)));
    insertIfSet(&reading, QStringLiteral("database"), settings.database);
    insertIfSet(&reading, QStringLiteral("user"), settings.user);
    // An empty password counts as none here, unlike in the other views, because it has to match
    // the checker's flag.
    if (settings.password && !settings.password->isEmpty())
        reading.insert(QStringLiteral("password"), QStringLiteral("set"));
    const std::optional<TlsMode> mode = settings.security.tlsMode;
    // Relies on the order of TlsMode, in which the modes from Require upwards encrypt. An unset
    // mode means no encryption.
    const bool encrypt = mode && *mode >= TlsMode::Require;
    reading.insert(QStringLiteral("param.encrypt"), encrypt ? QStringLiteral("yes") : QStringLiteral("no"));
    // Require encrypts without checking the certificate, which SqlClient expresses as trust; a
    // stricter mode gives encrypt yes and trust no.
    reading.insert(QStringLiteral("param.trust"),
                   encrypt && *mode == TlsMode::Require ? QStringLiteral("yes") : QStringLiteral("no"));
    if (settings.security.integratedSecurity.value_or(false))
        reading.insert(QStringLiteral("param.integrated"), QStringLiteral("yes"));
    // Leaves out the same defaults as sqlClientReadings, the name here and the 15 below, or a text
    // that spells them out would differ for no reason.
    if (const auto name = parameterValue(settings, u"application_name"); name && *name != defaultApplicationName)
        insertIfSet(&reading, QStringLiteral("param.application_name"), name);
    if (const auto timeout = parameterValue(settings, u"connect_timeout"); timeout && *timeout != u"15")
        insertIfSet(&reading, QStringLiteral("param.connect_timeout"), timeout);
    return reading;
}

QString sqlClientText(Generator &g)
{
    // Each key once, in one of its spellings: Mono's builder checks a value as each pair comes,
    // where SqlClient itself converts the last of a repeated key only, so the two differ on a
    // repeated key and neither can judge the other there.
    static const QList<QStringList> keys = {
        {"Data Source", "Server", "Address", "Addr", "Network Address", "server"},
        {"Initial Catalog", "Database"}, {"User ID", "UID", "User Id"}, {"Password", "PWD"}, {"Encrypt"},
        {"TrustServerCertificate"}, {"Integrated Security", "Trusted_Connection"}, {"Application Name", "App"},
        {"Connect Timeout", "Connection Timeout", "Timeout"}, {"Max Pool Size"}, {"Pooling"},
        {"MultipleActiveResultSets"}};
    QList<int> chosen;
    // Draws up to five groups and passes over one already chosen, so a text may have fewer keys
    // but never two from one group.
    for (int i = 1 + g.below(5); i > 0; --i) {
        const int group = g.below(int(keys.size()));
        if (!chosen.contains(group))
            chosen.append(group);
    }
    QStringList pairs;
    for (const int group : chosen) {
        const QString key = g.pick(keys.at(group));
        QString value;
        const QString lower = key.toLower();
        // "server" is compared as a whole word, since TrustServerCertificate contains it too and
        // needs a truth value instead of an address.
        if (lower == u"data source" || lower.contains(u"addr") || lower == u"server")
            value = g.pick({"h", "tcp:h,1433", "h\\inst", "h\\inst,1500", " h , 1433 ", "tcp:sql-01", "h,99999",
                            "np:\\\\.\\pipe\\sql\\query", "(local)", ".", "h,", "h,x", "192.0.2.1,1433", "h\\", ""})
                + (g.chance(20) ? g.word() : QString());
        else if (lower.contains(u"encrypt") || lower.contains(u"trust") || lower.contains(u"integrated")
                 || lower == u"pooling" || lower.contains(u"multiple"))
            // Mono's builder takes true and false only, where SqlClient documents yes and no too:
            // the values both read alike are asked.
            value = lower.contains(u"integrated") || lower.contains(u"trusted")
                ? g.pick({"true", "false", "True", "SSPI", "sspi", "x", ""})
                : g.pick({"true", "false", "True", "FALSE", "x", ""});
        else if (lower.contains(u"timeout") || lower.contains(u"size"))
            value = g.pick({"15", "30", "0", "-1", "x", "", " 20 "});
        else
            value = g.value(3);
        QString written = value;
        // Quotes are needed for a semicolon, which would end the pair, and for blanks at the ends,
        // which would be lost. Quotes inside are doubled: a"b;c is written "a""b;c".
        if (g.chance(30) || value.contains(u';') || value.startsWith(u' ') || value.endsWith(u' ')) {
            QString doubled = value;
            doubled.replace(u'"', QStringLiteral("\"\""));
            written = u'"' + doubled + u'"';
        }
        pairs << g.blanks() + key + g.blanks() + u'=' + written;
    }
    // A closing semicolon is added at times, which leaves an empty pair at the end.
    return pairs.join(u';') + (g.chance(20) ? QStringLiteral(";") : QString());
}

} // namespace oracle

namespace oracle {

// Parameters are inserted with their keys as written and even when empty, as jdbcReadings does
// with the driver's settings. An empty database, by contrast, is left out on both sides.
Reading sqliteJdbcView(const ConnectionSettings &settings)
{
    Reading reading;
    insertIfSet(&reading, QStringLiteral("database"), settings.database);
    for (const Parameter &p : settings.parameters)
        reading.insert(QStringLiteral("param.") + p.key, p.value);
    return reading;
}

QString sqliteJdbcText(Generator &g)
{
    // The fixed names include no file at all, a memory database, and a file: URI, besides paths
    // with a blank or a hash sign.
    QString text = g.blanks() + QStringLiteral("jdbc:sqlite:")
        + g.pick({"/srv/app.db", "a#b.db", "file:a.db", "", ":memory:", "a b.db", "/tmp/x.db", "C:/x.db"});
    if (g.chance(25))
        text += g.value(2);
    if (g.chance(70)) {
        QStringList pairs;
        for (int i = 1 + g.below(3); i > 0; --i) {
            const QString key = g.pick({"foreign_keys", "journal_mode", "busy_timeout", "date_string_format",
                                        "cache_size", "Foreign_Keys", "password", "open_mode", ""});
            const QString value = g.pick({"true", "on", "WAL", "1000", "", " 1 "}) + (g.chance(30) ? g.value(2) : QString());
            // Now and then a key comes without an equals sign, and otherwise blanks may surround
            // it, so both the splitting and the trimming are tested.
            pairs << (g.chance(5) ? key : g.blanks() + key + g.blanks() + u'=' + value);
        }
        // A doubled ampersand leaves an empty pair between two settings.
        text += u'?' + pairs.join(g.chance(85) ? QStringLiteral("&") : QStringLiteral("&&"));
    }
    return text + g.blanks();
}

} // namespace oracle
