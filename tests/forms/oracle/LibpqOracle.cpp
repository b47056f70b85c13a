/*
 * Runs connection texts through libpq's own parser and lays out both its result and our settings
 * as Readings that can be compared field by field. libpqReading parses a text, pairs hosts with
 * ports and gives nothing for a refusal; libpqView maps settings onto the same field names, so the
 * two must follow the same rules on empty values. The generators build URI and keyword texts from
 * random pieces, malformed ones included, so a refusal is an ordinary outcome.
 */
#include "LibpqOracle.h"

#include <QUrl>

#include <libpq-fe.h>

namespace oracle {

using namespace datalinks;

namespace {

// A port as libpq 15 takes it when it connects (parse_int_param, then the range check): an
// optional sign, digits, blanks around them.
bool libpqTakesPort(const QString &port)
{
    if (port.isEmpty())
        return true;
    bool ok = false;
    const long value = port.trimmed().toLong(&ok);
    // Reading into a long lets 65536 and -1 convert and then fail the range, while 5x already
    // fails the conversion; +5432 and 05432 both pass as 5432.
    return ok && value >= 1 && value <= 65535;
}

} // namespace

std::optional<Reading> libpqReading(const QString &text)
{
    char *message = nullptr;
    PQconninfoOption *options = PQconninfoParse(text.toUtf8().constData(), &message);
    PQfreemem(message);
    if (!options)
        return std::nullopt;
    QMap<QString, QString> values;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        // A null val marks a keyword the text did not set, unlike one set to an empty string.
        if (o->val)
            values.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    // The strings were copied into the map above, so the option array can go before the early
    // returns below.
    PQconninfoFree(options);

    Reading reading;
    // libpq pairs its lists to connect: one port for every host, else one for each.
    const QStringList hosts = values.value(QStringLiteral("host")).split(u',');
    QStringList ports = values.value(QStringLiteral("port")).split(u',');
    // Splitting an absent port still gives one empty item, which is spread over the hosts as well:
    // host=a,b with port=5432 becomes a|5432,b|5432, and without a port a|,b|.
    if (ports.size() == 1)
        ports = QStringList(hosts.size(), ports.constFirst());
    if (ports.size() != hosts.size())
        return std::nullopt;
    QList<HostPort> pairs;
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        if (!libpqTakesPort(ports.at(i)))
            return std::nullopt;
        pairs.append({hosts.at(i), ports.at(i)});
    }
    reading.insert(QStringLiteral("hosts"), hostsField(pairs));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString &key = it.key();
        if (key == u"host" || key == u"port")
            continue;
        // Tested before the empty-value branch, since an empty password has to stay in the reading
        // while other empty values are dropped.
        if (key == u"password")
            reading.insert(QStringLiteral("password"), it.value());
        else if (it.value().isEmpty())
            continue; // libpq takes an empty value as its default
        else if (key == u"user")
            reading.insert(QStringLiteral("user"), it.value());
        else if (key == u"dbname")
            reading.insert(QStringLiteral("database"), it.value());
        else
            reading.insert(QStringLiteral("param.") + key, it.value());
    }
    return reading;
}

// Leaves out empty values just as libpqReading does, so that an unset field and an empty one do
// not count as a difference; the password is kept whenever the optional holds one.
Reading libpqView(const ConnectionSettings &settings)
{
    Reading reading;
    reading.insert(QStringLiteral("hosts"), hostsField(settings.hosts));
    if (!settings.user.isEmpty())
        reading.insert(QStringLiteral("user"), settings.user);
    if (!settings.database.isEmpty())
        reading.insert(QStringLiteral("database"), settings.database);
    if (settings.password)
        reading.insert(QStringLiteral("password"), *settings.password);
    const SecuritySettings &s = settings.security;
    if (s.tlsMode)
        reading.insert(QStringLiteral("param.sslmode"), libpqModeName(*s.tlsMode));
    const auto file = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            reading.insert(QStringLiteral("param.") + QLatin1String(key), value);
    };
    file("sslrootcert", s.caFile);
    file("sslcert", s.certFile);
    file("sslkey", s.keyFile);
    // Runs last, so a parameter whose lower-cased key matches one written above, such as sslmode,
    // replaces that value in the map.
    for (const Parameter &p : settings.parameters) {
        if (!p.value.isEmpty())
            reading.insert(QStringLiteral("param.") + p.key.toLower(), p.value);
    }
    return reading;
}

namespace {

// A query or keyword value for the key, mostly of the kind the key takes.
QString valueFor(Generator &g, const QString &key, bool url)
{
    if (key == u"sslmode")
        return g.pick({"disable", "require", "verify-full", "verify-ca", "prefer", "bogus", "", "REQUIRE"});
    if (key == u"ssl")
        return g.pick({"true", "false", "1"});
    if (key == u"port") {
        QString ports = g.port();
        if (g.chance(25))
            ports += u',' + g.port();
        return ports;
    }
    if (key == u"host" || key == u"hostaddr") {
        QString hosts = url ? g.urlHost(false) : g.pick({"db", "/tmp", "2001:db8::1", "192.0.2.1", "", "h 1"});
        if (g.chance(25))
            hosts += u',' + g.pick({"db2", "/run/pg", "", "::1"});
        return hosts;
    }
    if (key == u"connect_timeout" || key == u"keepalives")
        return g.pick({"10", "0", "-1", "x", ""});
    return g.value(3);
}

// The names sslmod, Host and foo are not libpq keywords, which are case-sensitive, so they
// exercise the refusal of unknown keys.
QString queryKey(Generator &g)
{
    return g.pick({"host",          "port",        "dbname",    "user",    "password",        "sslmode",
                   "sslrootcert",   "sslcert",     "sslkey",    "options", "application_name", "connect_timeout",
                   "keepalives",    "ssl",         "hostaddr",  "target_session_attrs", "sslmod", "Host", "foo"});
}

QString quotedLibpq(const QString &value)
{
    QString out = value;
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled too. The value it's becomes 'it\'s'.
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + out + u'\'';
}

} // namespace

QString libpqUriText(Generator &g)
{
    QString text = g.blanks() + g.pick({"postgresql://", "postgres://", "postgresql://", "PostgreSQL://"});
    if (g.chance(60)) {
        text += g.word();
        if (g.chance(60))
            text += u':' + g.word();
        text += u'@';
        if (g.chance(10))
            text += g.word() + u'@';
    }
    QStringList hosts;
    for (int i = g.below(4); i > 0; --i) {
        QString host = g.urlHost();
        if (g.chance(50))
            host += u':' + g.port();
        hosts << host;
    }
    text += hosts.join(u',');
    if (g.chance(60))
        text += u'/' + (g.chance(60) ? g.word() : g.value(3));
    if (g.chance(50)) {
        QStringList pairs;
        for (int i = 1 + g.below(3); i > 0; --i) {
            const QString key = queryKey(g);
            QString value = valueFor(g, key, true);
            // A value left raw may hold & or =, which splits the pair in places the generator did
            // not intend.
            if (g.chance(60))
                value = QString::fromLatin1(QUrl::toPercentEncoding(value));
            pairs << (g.chance(5) ? key : key + u'=' + value);
        }
        // With two or more pairs, && puts an empty pair between them.
        text += u'?' + pairs.join(g.chance(90) ? QStringLiteral("&") : QStringLiteral("&&"));
    }
    return text + g.blanks();
}

QString libpqKeywordText(Generator &g)
{
    QStringList pairs;
    for (int i = 1 + g.below(5); i > 0; --i) {
        const QString key = queryKey(g);
        const QString value = valueFor(g, key, false);
        const QString equals = g.chance(80) ? QStringLiteral("=") : g.pick({" =", "= ", " = "});
        // Quoting does not depend on the content, so bare values with blanks or a lone quote come
        // up too, as do needless quotes.
        const QString written = g.chance(50) ? quotedLibpq(value) : value;
        pairs << (g.chance(3) ? key : key + equals + written);
    }
    return g.blanks() + pairs.join(g.chance(85) ? QStringLiteral(" ") : g.pick({"  ", "\t", "\n"})) + g.blanks();
}

} // namespace oracle
