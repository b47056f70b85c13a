/*
 * Compares two Readings field by field and generates the random pieces that test texts are made
 * of. excusedFields turns omissions and unmapped keys into field names, differingFields skips
 * those and describes every other mismatch, and hostsField gives host lists one spelling so that
 * they can be compared as plain strings. The Generator methods draw from one random state, so the
 * number and order of draws decide each later piece, and changing either changes the texts a seed
 * gives.
 */
#include "Oracle.h"

#include <QSet>

namespace oracle {

using namespace datalinks;

QStringList differingFields(const Reading &real, const Reading &ours, const QStringList &excused)
{
    QStringList fields = real.keys();
    for (const QString &key : ours.keys()) {
        if (!real.contains(key))
            fields.append(key);
    }
    const auto isExcused = [&](const QString &field) {
        return std::any_of(excused.begin(), excused.end(),
                           [&](const QString &e) { return field.compare(e, Qt::CaseInsensitive) == 0; });
    };
    QStringList differing;
    for (const QString &field : fields) {
        // Kept as optionals so that an absent field differs from an empty one: an empty password
        // against none is reported as "password: real [], ours none".
        const std::optional<QString> a = real.contains(field) ? std::optional(real.value(field)) : std::nullopt;
        const std::optional<QString> b = ours.contains(field) ? std::optional(ours.value(field)) : std::nullopt;
        if (a != b && !isExcused(field))
            differing.append(QStringLiteral("%1: real %2, ours %3")
                                 .arg(field, a ? u'[' + *a + u']' : QStringLiteral("none"),
                                      b ? u'[' + *b + u']' : QStringLiteral("none")));
    }
    return differing;
}

QStringList excusedFields(const QList<Omission> &leftOut, const QStringList &unmapped)
{
    QStringList fields;
    for (const Omission &omission : leftOut) {
        const QString &name = omission.name;
        // A single host left out excuses the whole hosts field, since a Reading keeps all hosts in
        // one string.
        if (name.startsWith(QLatin1String("Host ")))
            fields << QStringLiteral("hosts");
        else if (name == u"Password")
            fields << QStringLiteral("password");
        else if (name == u"User name")
            fields << QStringLiteral("user");
        else if (name == u"Database")
            fields << QStringLiteral("database");
        else
            fields << QStringLiteral("param.") + name.toLower();
    }
    for (const QString &key : unmapped)
        fields << QStringLiteral("param.") + key.toLower();
    return fields;
}

QString hostsField(const QList<HostPort> &hosts)
{
    // A lone host with neither name nor port gives the same empty string as no host; one with only
    // a port is still written, as |5432.
    if (hosts.isEmpty() || (hosts.size() == 1 && hosts.constFirst().host.isEmpty() && hosts.constFirst().port.isEmpty()))
        return QString();
    QStringList items;
    // Every client takes a port as a number: 05432 is 5432.
    const auto canonicalPort = [](const QString &port) {
        bool ok = false;
        const uint number = port.toUInt(&ok);
        // Empty, non-numeric and overflowing ports fail the conversion and stay as written, and so
        // does one with a leading plus, so +5432 and 5432 remain different.
        return ok && !port.startsWith(u'+') ? QString::number(number) : port;
    };
    for (const HostPort &h : hosts)
        items << h.host + u'|' + canonicalPort(h.port);
    return items.join(u',');
}

QString libpqModeName(TlsMode mode)
{
    // There is no default label, so a compiler can warn when a mode is added without a name here.
    switch (mode) {
    case TlsMode::Disable:
        return QStringLiteral("disable");
    case TlsMode::Allow:
        return QStringLiteral("allow");
    case TlsMode::Prefer:
        return QStringLiteral("prefer");
    case TlsMode::Require:
        return QStringLiteral("require");
    case TlsMode::VerifyCa:
        return QStringLiteral("verify-ca");
    case TlsMode::VerifyFull:
        return QStringLiteral("verify-full");
    }
    return QString();
}

// The list must not be empty, since one element is always read.
QString Generator::pick(std::initializer_list<const char *> list)
{
    return QString::fromUtf8(*(list.begin() + below(int(list.size()))));
}

namespace {

// Every form's delimiters, raw and percent-escaped (a broken escape among them), blanks, quotes
// and text beyond ASCII, and a surrogate pair.
const QList<QString> &delimiters()
{
    static const QList<QString> list = {
        QStringLiteral("@"),   QStringLiteral(":"),   QStringLiteral("/"),   QStringLiteral("?"),   QStringLiteral("#"),
        QStringLiteral("%"),   QStringLiteral("["),   QStringLiteral("]"),   QStringLiteral(","),   QStringLiteral("="),
        QStringLiteral("&"),   QStringLiteral(";"),   QStringLiteral("{"),   QStringLiteral("}"),   QStringLiteral("'"),
        QStringLiteral("\""),  QStringLiteral("\\"),  QStringLiteral(" "),   QStringLiteral("+"),   QStringLiteral("\t"),
        QStringLiteral("("),   QStringLiteral(")"),   QStringLiteral("%40"), QStringLiteral("%3A"), QStringLiteral("%2F"),
        QStringLiteral("%25"), QStringLiteral("%20"), QStringLiteral("%2C"), QStringLiteral("%3D"), QStringLiteral("%26"),
        QStringLiteral("%3B"), QStringLiteral("%zz"), QStringLiteral("%4"),  QStringLiteral("%7B"), QStringLiteral("%5B"),
        QStringLiteral("é"),   QStringLiteral("日"),  QStringLiteral("\U0001F600"),
    };
    return list;
}

const QList<QString> &words()
{
    static const QList<QString> list = {QStringLiteral("db"),    QStringLiteral("app"), QStringLiteral("alice"),
                                        QStringLiteral("h1"),    QStringLiteral("x"),   QStringLiteral("Sales"),
                                        QStringLiteral("5432"),  QStringLiteral("p-w"), QStringLiteral("a.b"),
                                        QStringLiteral("inst"),  QStringLiteral("~u"),  QStringLiteral("_z")};
    return list;
}

} // namespace

QString Generator::value(int maxPieces)
{
    QString out;
    // The upper bound is included, and zero pieces give an empty value. Neighbouring pieces can
    // join into something neither holds: %4 followed by 5432 gives %45432, which percent-decodes
    // to E432.
    const int pieces = below(maxPieces + 1);
    for (int i = 0; i < pieces; ++i)
        out += chance(50) ? pick(words()) : pick(delimiters());
    return out;
}

QString Generator::word()
{
    static const QList<QString> safe = {QStringLiteral("@"),   QStringLiteral(":"),   QStringLiteral("%40"),
                                        QStringLiteral("%3A"), QStringLiteral("%25"), QStringLiteral("%2F"),
                                        QStringLiteral("%20"), QStringLiteral("+"),   QStringLiteral("é"),
                                        QStringLiteral(";"),   QStringLiteral("'"),   QStringLiteral("%zz")};
    QString out;
    const int pieces = below(4);
    for (int i = 0; i < pieces; ++i)
        out += chance(65) ? pick(words()) : pick(safe);
    return out;
}

QString Generator::urlHost(bool bracketsIpv6)
{
    // Cases 0 to 5 take one draw in ten each, and the plain names take the other four.
    switch (below(10)) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("192.0.2.%1").arg(below(256));
    case 2:
        return bracketsIpv6 ? QStringLiteral("[2001:db8::%1]").arg(below(100)) : QStringLiteral("2001:db8::1");
    case 3:
        // These bracketed forms, some of them unclosed, come up even when bracketsIpv6 is false.
        return pick({"[fe80::1%25eth0]", "[fe80::1%eth0]", "[::1]", "[", "[::1", "[h]"});
    case 4:
        return pick({"%2Frun%2Fpostgresql", "%2Ftmp", "/tmp", "%2Fvar%2Frun%2Fmysqld%2Fmysqld.sock"});
    case 5:
        return value(2);
    default:
        return pick({"db", "db.example.com", "h1", "localhost", "sql-01", "H"});
    }
}

QString Generator::port()
{
    switch (below(8)) {
    case 0:
        return QString();
    case 1:
        return pick({"0", "65535", "65536", "99999", "-1", "5x", "+5432", " 5432", "05432", "123456789012"});
    default:
        // below gives 0 to 65534 here, so adding 1 covers exactly 1 to 65535.
        return QString::number(1 + below(65535));
    }
}

QString Generator::blanks()
{
    return chance(10) ? pick({" ", "  ", "\t", "\n"}) : QString();
}

} // namespace oracle
