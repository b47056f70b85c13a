#include "ExternalOracles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>

namespace oracle {

using namespace datalinks;

namespace {

QList<QByteArray> askChecker(const QString &program, const QStringList &arguments, const QByteArray &input,
                             qsizetype count)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(600000);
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
    QStringList items = list.split(u',');
    while (items.size() > 1 && items.constLast().isEmpty())
        items.removeLast();
    return items;
}

QString stripBrackets(const QString &host)
{
    return host.startsWith(u'[') && host.endsWith(u']') ? host.mid(1, host.size() - 2) : host;
}

void insertIfSet(Reading *reading, const QString &field, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        reading->insert(field, *value);
}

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
        for (const QByteArray &pair : lines.at(i).split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0)
                read.insert(QString::fromUtf8(pair.first(eq)),
                            pair.sliced(eq + 1) == "-" ? std::nullopt
                                                        : std::optional(QString::fromUtf8(QByteArray::fromBase64(pair.sliced(eq + 1)))));
        }
        if (read.isEmpty() || read.contains(QStringLiteral("error"))) {
            readings.append(std::nullopt);
            continue;
        }
        Reading reading;
        QList<HostPort> hosts;
        if (urls.at(i).startsWith(QLatin1String("jdbc:postgresql:"))) {
            const QStringList names = javaSplit(read.value(QStringLiteral("PGHOST")).value_or(QString()));
            const QStringList ports = javaSplit(read.value(QStringLiteral("PGPORT")).value_or(QString()));
            // Java connects to the loopback address for an empty host name.
            for (qsizetype h = 0; h < names.size(); ++h)
                hosts.append({names.at(h).isEmpty() ? QStringLiteral("localhost") : stripBrackets(names.at(h)), ports.value(h)});
            // An empty database is the server's default, the user's name, whether pgjdbc fills
            // it in or not.
            const QString database = read.value(QStringLiteral("PGDBNAME")).value_or(QString());
            insertIfSet(&reading, QStringLiteral("database"),
                        database.isEmpty() ? read.value(QStringLiteral("user")) : database);
            insertIfSet(&reading, QStringLiteral("param.application_name"), read.value(QStringLiteral("ApplicationName")));
            insertIfSet(&reading, QStringLiteral("param.options"), read.value(QStringLiteral("options")));
            // A mode pgjdbc does not define stays as written, and is refused only when it connects.
            const bool invalid = read.value(QStringLiteral("tlsMode")) == u"invalid";
            insertIfSet(&reading, QStringLiteral("param.sslmode"),
                        read.value(invalid ? QStringLiteral("sslmode") : QStringLiteral("tlsMode")));
        } else {
            for (const QString &item : read.value(QStringLiteral("hosts")).value_or(QString()).split(u',', Qt::SkipEmptyParts)) {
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
        if (const auto password = read.value(QStringLiteral("password")))
            reading.insert(QStringLiteral("password"), *password);
        readings.append(reading);
    }
    return readings;
}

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
    const std::optional<QString> unknownMode = parameterValue(settings, u"sslmode");
    insertIfSet(&reading, QStringLiteral("param.sslmode"),
                settings.security.tlsMode || !unknownMode
                    ? libpqModeName(settings.security.tlsMode.value_or(TlsMode::Prefer))
                    : *unknownMode);
    insertIfSet(&reading, QStringLiteral("param.application_name"), parameterValue(settings, u"application_name"));
    insertIfSet(&reading, QStringLiteral("param.options"), parameterValue(settings, u"options"));
    return reading;
}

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
    QByteArray input;
    for (const QString &url : urls)
        input += QJsonDocument(QJsonObject{{"url", url}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    const QList<QByteArray> lines = askChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                               {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input, urls.size());
    QList<std::optional<Reading>> readings;
    for (const QByteArray &line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty() || o.contains(QLatin1String("error")) || o.contains(QLatin1String("connectError"))) {
            readings.append(std::nullopt);
            continue;
        }
        Reading reading;
        insertIfSet(&reading, QStringLiteral("user"), o.value(QLatin1String("username")).toString());
        insertIfSet(&reading, QStringLiteral("database"), o.value(QLatin1String("database")).toString());
        if (o.value(QLatin1String("password")).isString())
            reading.insert(QStringLiteral("password"), o.value(QLatin1String("password")).toString());
        // psycopg2 hands libpq its lists: one port for every host. The MySQL libraries take one
        // host, whatever it holds.
        const QJsonObject connect = o.value(QLatin1String("connect")).toObject();
        const bool lists = urls.at(readings.size()).trimmed().startsWith(QLatin1String("postgres"));
        const QString host = connect.value(QLatin1String("host")).toString();
        const QString port = connect.value(QLatin1String("port")).toString();
        const QStringList names = lists ? host.split(u',') : QStringList{host};
        QStringList ports = lists ? port.split(u',') : QStringList{port};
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
    text += urlAuthority(g) + urlHosts(g, 1);
    if (g.chance(70))
        text += u'/' + (g.chance(70) ? g.word() : g.value(3));
    text += urlQuery(g, {"host", "port", "sslmode", "charset", "unix_socket", "connect_timeout", "application_name"});
    return text + g.blanks();
}

} // namespace oracle
