/*
 * Checks the two libpq connection forms against PQconninfoParse, so no server is needed.
 * libpqOptions turns libpq's answer into a keyword map for all three tests, and base supplies
 * settings from which the first test's rows change a field or two. That test writes settings as
 * text and asks libpq what it sees; the second hands one URI to libpq and to readLibpqUri and
 * compares; the third takes a pqopt value through the ODBC settings into both forms and back. The
 * slots share no state, so a row depends on nothing but its own data.
 */
#include "Forms.h"
#include "LibpqUri.h"
#include "OdbcMapping.h"
#include "FormsTestSupport.h"

#include <QTest>

#include <libpq-fe.h>

#include <map>

using namespace datalinks;

// Both libpq forms, as written, read back by libpq's own parser; and URIs read by ours as by libpq.
class TestFormsLibpq : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot ending in _data first, then the slot of the same name once per row, so
    // the names must stay in pairs.
    void libpqReadsWhatWeWrite_data();
    void libpqReadsWhatWeWrite();
    void weReadUrisAsLibpqDoes_data();
    void weReadUrisAsLibpqDoes();
    void pqoptReachesLibpqThroughEveryForm_data();
    void pqoptReachesLibpqThroughEveryForm();
};

namespace {

// What PQconninfoParse made of the text, keyword -> value (set ones only); the error otherwise.
std::map<QString, QString> libpqOptions(const QString &text, QString *error)
{
    char *message = nullptr;
    // The temporary UTF-8 array lives until this statement ends, which covers the call. The result
    // and the message are libpq's own allocations and go back through libpq's functions.
    PQconninfoOption *options = PQconninfoParse(text.toUtf8().constData(), &message);
    std::map<QString, QString> values;
    // Null means libpq refused the text. On success the error is left untouched, so callers start
    // with an empty one and test for that.
    if (!options) {
        *error = message ? QString::fromUtf8(message) : QStringLiteral("out of memory");
        // The message may be null when memory ran out; PQfreemem accepts that.
        PQfreemem(message);
        return values;
    }
    // The array has no length: an entry with a null keyword ends it. A null value marks an option
    // the text did not set, while an empty string is a set one, so count() on the map tells the
    // two apart.
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (o->val)
            values[QString::fromUtf8(o->keyword)] = QString::fromUtf8(o->val);
    }
    // Frees the array with its strings; the map holds copies by now.
    PQconninfoFree(options);
    return values;
}

// A value in single quotes, as libpq's keyword/value syntax reads it.
QString libpqQuoted(const QString &value)
{
    QString out = value;
    // Backslashes go first. For it's this gives it\'s; in the other order the new backslash would
    // be doubled to it\\'s, and the quote would end the value early.
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + out + u'\'';
}

// Settings with every common field filled, so a row that changes one of them also shows that its
// neighbours still arrive intact.
ConnectionSettings base()
{
    ConnectionSettings s;
    s.family = DriverFamily::PostgreSQL;
    s.hosts = {{QStringLiteral("db.example.com"), QStringLiteral("5433")}};
    s.database = QStringLiteral("app");
    s.user = QStringLiteral("alice");
    s.password = QStringLiteral("secret");
    return s;
}

} // namespace

void TestFormsLibpq::libpqReadsWhatWeWrite_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<ConnectionSettings>("settings");

    QList<std::pair<QByteArray, ConnectionSettings>> cases;
    QList<std::pair<QByteArray, QString>> values;
    for (const auto &[name, value] : formstest::hostileValues())
        values.append({name, value});
    // The running number keeps row names apart, as a generated value brings no name of its own.
    int n = 0;
    for (const QString &value : formstest::generatedValues(16, 4242))
        values.append({"generated " + QByteArray::number(++n), value});
    // Each value makes four cases, and each case becomes a row per form below, so one more value
    // adds eight rows. Starting from base() again keeps the odd value in a single field.
    for (const auto &[name, value] : values) {
        ConnectionSettings s = base();
        s.user = value;
        cases.append({"user " + name, s});
        s = base();
        s.password = value;
        cases.append({"password " + name, s});
        s = base();
        s.database = value;
        cases.append({"database " + name, s});
        s = base();
        s.parameters = {{QStringLiteral("application_name"), value, QString()}};
        cases.append({"application_name " + name, s});
    }
    ConnectionSettings s = base();
    // Assigning QString() leaves the optional holding an empty password; reset() further down
    // leaves it holding none. The test tells these apart by has_value().
    s.password = QString();
    cases.append({"empty password", s});
    // The empty password is carried over from the case before.
    s.user.clear();
    cases.append({"empty password, no user", s});
    s = base();
    s.password.reset();
    cases.append({"no password", s});
    s = base();
    s.password = QString();
    s.hosts.clear();
    s.database.clear();
    // Written raw into a URI's query, the '&' would end the value at a#b, so it has to be encoded
    // there.
    s.parameters = {{QStringLiteral("application_name"), QStringLiteral("a#b&c"), QString()}};
    cases.append({"empty password beside a parameter, nothing else", s});
    s = base();
    // The missing port must keep its place, so the port list libpq sees is "5434,,5435". In a URI
    // the IPv6 colons need brackets, and the blank, '@' and ':' of the folder must not be taken
    // for separators.
    s.hosts = {{QStringLiteral("2001:db8::1"), QStringLiteral("5434")}, {QStringLiteral("b.example.com"), QString()},
               {QStringLiteral("/run/pg sock@x:y"), QStringLiteral("5435")}};
    cases.append({"IPv6, a host without port, a socket folder", s});
    s = base();
    s.hosts = {{QStringLiteral("a"), QStringLiteral("5432")}, {QStringLiteral("b"), QStringLiteral("5432")}};
    cases.append({"one port for two hosts", s});
    s = base();
    s.hosts.clear();
    cases.append({"no host", s});

    for (const char *formId : {"libpq-uri", "libpq-keywords"}) {
        for (const auto &[name, settings] : cases)
            QTest::addRow("%s, %s", formId, name.constData()) << QString::fromLatin1(formId) << settings;
    }
}

void TestFormsLibpq::libpqReadsWhatWeWrite()
{
    QFETCH(QString, formId);
    QFETCH(ConnectionSettings, settings);
    const FormText written = findForm(formId)->write(settings, WriteOptions{true});
    // Both forms can carry every case in the table, so an omission is a failure even when the rest
    // reads back correctly.
    QVERIFY(written.leftOut.isEmpty());
    QString error;
    auto options = libpqOptions(written.text, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QCOMPARE(options["user"], settings.user);
    // An empty password is set, and differs from none (a URI's "user:@" would leave it unset).
    QCOMPARE(options.count("password") > 0, settings.password.has_value());
    // operator[] adds an empty entry for an absent keyword, so this must come after the count
    // above. Swapped, "no password" would look like an empty one.
    QCOMPARE(options["password"], settings.password.value_or(QString()));
    QCOMPARE(options["dbname"], settings.database);
    QCOMPARE(options["application_name"], parameterValue(settings, u"application_name").value_or(QString()));
    // libpq's lists: one port stands for every host.
    QStringList hosts;
    QStringList ports;
    for (const HostPort &host : settings.hosts) {
        hosts << host.host;
        ports << host.port;
    }
    // Splitting empty text gives one empty entry, which matches a single host without a port.
    QStringList readPorts = options["port"].split(u',');
    // For hosts a and b, a lone "5432" becomes "5432", "5432". The writer may therefore give an
    // equal port once or per host.
    if (readPorts.size() == 1 && hosts.size() > 1)
        readPorts = QStringList(hosts.size(), readPorts.constFirst());
    // Without hosts both sides are empty text. The ports are then not compared, because split made
    // one empty entry where the settings have none.
    QCOMPARE(options["host"], hosts.join(u','));
    if (!settings.hosts.isEmpty())
        QCOMPARE(readPorts, ports);
}

void TestFormsLibpq::weReadUrisAsLibpqDoes_data()
{
    QTest::addColumn<QString>("uri");

    // The URL's hosts and ports are libpq's host and port keywords, and the query's stand in
    // their place, each list on its own.
    QTest::newRow("a query port over the URL's") << "postgresql://h:5432/d?port=6000";
    // The lists are replaced separately: x takes the place of h and 5432 stays, giving x:5432.
    QTest::newRow("a query host over the URL's, which keeps its port") << "postgresql://h:5432/d?host=x";
    // 6000 replaces the URL's whole port list and then serves both hosts: h1:6000 and h2:6000.
    QTest::newRow("a query port for each of the URL's hosts") << "postgresql://h1:1,h2/d?port=6000";
    QTest::newRow("a query host list beside the URL's ports") << "postgresql://h1:1,h2:2/d?host=x,y";
    QTest::newRow("a query host list beside the URL's one port") << "postgresql://h:5432/d?host=a,b";
    QTest::newRow("an empty query port: the default") << "postgresql://h:5432/d?port=";
    QTest::newRow("an empty query host: the default") << "postgresql://h:5432/d?host=";
    QTest::newRow("the last of two query ports") << "postgresql://h/d?port=6000&port=7000";
    QTest::newRow("a query port without hosts") << "postgresql:///d?port=7";
    QTest::newRow("a socket folder and port in the query") << "postgresql:///d?host=%2Fvar%2Frun%2Fpostgresql&port=5433";
    QTest::newRow("an IPv6 host, a query port") << "postgresql://[2001:db8::1]:5432/d?port=6000";
    QTest::newRow("hosts without ports") << "postgresql://h1,h2/d";
    // libpq's host value is "a,b", which the test splits in two; port 5 then stands for both.
    QTest::newRow("an encoded comma in a host splits it") << "postgresql://a%2Cb:5/d";
    QTest::newRow("an empty password before the '@'") << "postgresql://u:@h/d";
    QTest::newRow("an empty password in the query") << "postgresql://u@h/d?password=";
    QTest::newRow("the query's empty password over the authority's") << "postgresql://u:p@h/d?password=";
    QTest::newRow("an empty user with a password") << "postgresql://:p@h/d";
    QTest::newRow("a raw '#' in every part") << "postgresql://u#1:p#2@h#3:5432/d#4?application_name=a#5";
    QTest::newRow("a '#' at the end") << "postgresql://h/d#";
    QTest::newRow("an encoded '#' in the database") << "postgresql://h/%23a%23";
    // libpq reads these, then cannot pair the lists to connect; we refuse them at once.
    QTest::newRow("two ports of the URL for the query's one host") << "postgresql://h1:1,h2:2/d?host=x";
    // Three hosts against two ports: only a single port is spread, so this cannot be paired and
    // our reader must refuse it.
    QTest::newRow("two query ports for three hosts") << "postgresql://a,b,c/d?port=1,2";
}

// The hosts and ports we read from a URI are those libpq connects to: PQconninfoParse's lists,
// paired as libpq pairs them to connect (one port for every host; no list, the default).
void TestFormsLibpq::weReadUrisAsLibpqDoes()
{
    QFETCH(QString, uri);
    QString error;
    auto options = libpqOptions(uri, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A missing list counts as one empty entry, the default host. Asking count() first keeps
    // operator[] from adding the keyword.
    const QStringList hosts = options.count("host") ? options["host"].split(u',') : QStringList{QString()};
    QStringList ports = options.count("port") ? options["port"].split(u',') : QStringList{QString()};
    if (ports.size() == 1)
        ports = QStringList(hosts.size(), ports.constFirst());

    const FormResult ours = readLibpqUri(uri);
    // Lists of equal length must be accepted and unequal ones refused. With host=x over ports 1
    // and 2 the sizes are 1 and 2, so ok must be false.
    QCOMPARE(ours.ok, hosts.size() == ports.size());
    if (!ours.ok)
        return;
    QStringList ourHosts;
    QStringList ourPorts;
    for (const HostPort &host : ours.settings.hosts) {
        ourHosts << host.host;
        ourPorts << host.port;
    }
    if (ours.settings.hosts.isEmpty())
        ourHosts = ourPorts = QStringList{QString()};
    QCOMPARE(ourHosts, hosts);
    QCOMPARE(ourPorts, ports);
    QCOMPARE(ours.settings.database, options["dbname"]);
    QCOMPARE(ours.settings.user, options["user"]);
    // Compared before the value, as the next line's operator[] would make the keyword count as
    // set.
    QCOMPARE(ours.settings.password.has_value(), options.count("password") > 0);
    QCOMPARE(ours.settings.password.value_or(QString()), options["password"]);
    QCOMPARE(parameterValue(ours.settings, u"application_name").value_or(QString()), options["application_name"]);
}

void TestFormsLibpq::pqoptReachesLibpqThroughEveryForm_data()
{
    QTest::addColumn<QString>("pqopt");
    QList<std::pair<QByteArray, QString>> values;
    for (const auto &[name, value] : formstest::hostileValues())
        values.append({name, value});
    int n = 0;
    for (const QString &value : formstest::generatedValues(8, 2112))
        values.append({"generated " + QByteArray::number(++n), value});
    for (const auto &[name, value] : values) {
        // keepalives=1 comes after the quoted value to show that its closing quote was found: a
        // value that ran on would swallow it.
        QTest::addRow("options, %s", name.constData())
            << QStringLiteral("options=%1 keepalives=1").arg(libpqQuoted(value));
        // One arg() call fills all three places at once, so a value that itself contains something
        // like %1 is not expanded again.
        QTest::addRow("application_name and TLS files, %s", name.constData())
            << QStringLiteral("target_session_attrs=read-write application_name=%1 sslrootcert=%1 sslcert=%1")
                   .arg(libpqQuoted(value));
    }
    QTest::newRow("what stays in pqopt beside what is spread")
        << "host=other keepalives_idle=30 dbname='x y' options='-c a=b'";
    // Of a repeated key libpq keeps the last, so what must arrive is keepalives=0 and options=b.
    QTest::newRow("the last of a repeated key") << "keepalives=1 keepalives=0 options=a options=b";
}

// The libpq settings in psqlODBC's pqopt reach libpq as they would through psqlODBC, from
// either libpq form written for the ODBC string; and written back as ODBC, pqopt says the same.
void TestFormsLibpq::pqoptReachesLibpqThroughEveryForm()
{
    QFETCH(QString, pqopt);
    QString error;
    // libpq's own reading of pqopt is the yardstick, so the rows need no expected values.
    const std::map<QString, QString> expected = libpqOptions(pqopt, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const PropertyList odbc{{QStringLiteral("DRIVER"), QStringLiteral("PostgreSQL Unicode")},
                            {QStringLiteral("Servername"), QStringLiteral("h")},
                            {QStringLiteral("pqopt"), pqopt}};
    const ConnectionSettings settings = settingsFromOdbc(odbc, DriverFamily::PostgreSQL);

    for (const char *formId : {"libpq-uri", "libpq-keywords"}) {
        const FormText written = findForm(QString::fromLatin1(formId))->write(settings, WriteOptions{true});
        QStringList leftOut;
        for (const Omission &omission : written.leftOut)
            leftOut << omission.name;
        // What psqlODBC's own keywords say stays in pqopt, which a libpq form cannot carry.
        const bool connectionKeys = expected.count("dbname") || expected.count("host");
        QCOMPARE(leftOut, connectionKeys ? QStringList{"pqopt"} : QStringList());
        auto read = libpqOptions(written.text, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // host and dbname are skipped because they were checked as the omission above. The count
        // comes before read[key], which would otherwise add the key it looks for.
        for (const auto &[key, value] : expected) {
            if (key == u"host" || key == u"dbname")
                continue;
            QVERIFY2(read.count(key), qPrintable(key));
            QCOMPARE(read[key], value);
        }
    }
    const OdbcMapping back = odbcPropertiesFor(settings, QString(), WriteOptions{true});
    QVERIFY(back.leftOut.isEmpty());
    // Compares meaning, not spelling: order and quoting may change. host and dbname must be there
    // this time. A pqopt libpq refused would give an empty map, which no row expects.
    QCOMPARE(libpqOptions(back.properties.value(u"pqopt"), &error), expected);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFormsLibpq)
#include "tst_forms_libpq.moc"
