#include "Forms.h"
#include "FormsTestSupport.h"

#include <QTest>

#include <libpq-fe.h>

#include <map>

using namespace datalinks;

// Both libpq forms, as written, read back by libpq's own parser.
class TestFormsLibpq : public QObject
{
    Q_OBJECT

private slots:
    void libpqReadsWhatWeWrite_data();
    void libpqReadsWhatWeWrite();
};

namespace {

// What PQconninfoParse made of the text, keyword -> value (set ones only); the error otherwise.
std::map<QString, QString> libpqOptions(const QString &text, QString *error)
{
    char *message = nullptr;
    PQconninfoOption *options = PQconninfoParse(text.toUtf8().constData(), &message);
    std::map<QString, QString> values;
    if (!options) {
        *error = message ? QString::fromUtf8(message) : QStringLiteral("out of memory");
        PQfreemem(message);
        return values;
    }
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (o->val)
            values[QString::fromUtf8(o->keyword)] = QString::fromUtf8(o->val);
    }
    PQconninfoFree(options);
    return values;
}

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
    int n = 0;
    for (const QString &value : formstest::generatedValues(16, 4242))
        values.append({"generated " + QByteArray::number(++n), value});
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
    s.password = QString();
    cases.append({"empty password", s});
    s = base();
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
    QVERIFY(written.leftOut.isEmpty());
    QString error;
    auto options = libpqOptions(written.text, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QCOMPARE(options["user"], settings.user);
    // libpq sends no password when it is empty, and a URI's "user:@" leaves it unset: the same.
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
    QStringList readPorts = options["port"].split(u',');
    if (readPorts.size() == 1 && hosts.size() > 1)
        readPorts = QStringList(hosts.size(), readPorts.constFirst());
    QCOMPARE(options["host"], hosts.join(u','));
    if (!settings.hosts.isEmpty())
        QCOMPARE(readPorts, ports);
}

QTEST_GUILESS_MAIN(TestFormsLibpq)
#include "tst_forms_libpq.moc"
