#include "Forms.h"
#include "FormsTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <libpq-fe.h>

#include <map>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::SecuritySettings)

// The TLS settings as the real parsers of each form read them, both ways: what we write, the
// parser reads as the same mode and files; what the parser reads from a text, we read. libpq's
// PQconninfoParse for its keyword list and URI, pgjdbc 42.5's parseURL and SslMode.of, MariaDB
// Connector/J 2.7's UrlParser options, and what SQLAlchemy's psycopg2 and MySQL dialects hand
// their libraries.
class TestFormsSecurityParsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void libpqReadsOurSecuritySettings_data();
    void libpqReadsOurSecuritySettings();
    void weReadLibpqSecurityAsLibpqDoes_data();
    void weReadLibpqSecurityAsLibpqDoes();
    void pgjdbcReadsOurSecuritySettings_data();
    void pgjdbcReadsOurSecuritySettings();
    void weReadPgjdbcSecurityAsPgjdbcDoes_data();
    void weReadPgjdbcSecurityAsPgjdbcDoes();
    void mariaDbConnectorJReadsOurSecuritySettings_data();
    void mariaDbConnectorJReadsOurSecuritySettings();
    void weReadMariaDbConnectorJSecurityAsItDoes_data();
    void weReadMariaDbConnectorJSecurityAsItDoes();
    void psycopg2GetsOurSecuritySettings_data();
    void psycopg2GetsOurSecuritySettings();
    void weReadPsycopg2SecurityAsSqlAlchemyPassesIt_data();
    void weReadPsycopg2SecurityAsSqlAlchemyPassesIt();
    void mysqlDialectsGetOurFiles_data();
    void mysqlDialectsGetOurFiles();
    void weReadMysqlDialectsFilesAsSqlAlchemyPassesThem_data();
    void weReadMysqlDialectsFilesAsSqlAlchemyPassesThem();

private:
    // What CheckJdbc read from each URL, key -> value; a key the driver left unset is absent.
    QMap<QString, QMap<QString, QString>> m_jdbc;
    // What check_sqlalchemy read from each URL.
    QMap<QString, QJsonObject> m_sqlalchemy;
};

namespace {

// libpq's names of the modes, as its documentation gives them; pgjdbc's are the same.
const char *const libpqModeNames[] = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

QString modeName(const std::optional<TlsMode> &mode)
{
    return mode ? QString::fromLatin1(libpqModeNames[int(*mode)]) : QString();
}

const TlsMode allModes[] = {TlsMode::Disable, TlsMode::Allow,    TlsMode::Prefer,
                            TlsMode::Require, TlsMode::VerifyCa, TlsMode::VerifyFull};

SecuritySettings tls(std::optional<TlsMode> mode, const QString &ca = {}, const QString &cert = {},
                     const QString &key = {})
{
    SecuritySettings s;
    s.tlsMode = mode;
    s.caFile = ca;
    s.certFile = cert;
    s.keyFile = key;
    return s;
}

// File names with every character a form reserves in them, as a user's paths can hold them:
// blanks, quotes, backslashes, '&', '%', '#', '=', text beyond ASCII.
QList<std::pair<QByteArray, QString>> hostileFileNames()
{
    QList<std::pair<QByteArray, QString>> names;
    for (const auto &[name, value] : formstest::hostileValues())
        names.append({name, value});
    names.append({"a Windows path", QStringLiteral("C:\\certs\\my ca.pem")});
    names.append({"a query in a name", QStringLiteral("/etc/ssl/x.pem?sslmode=disable&ssl=false#y")});
    names.append({"a percent escape in a name", QStringLiteral("/tmp/%2Fca%20.pem")});
    names.append({"libpq's own syntax in a name", QStringLiteral("a.pem' sslmode='disable")});
    int n = 0;
    for (const QString &value : formstest::generatedValues(8, 2121))
        names.append({"generated " + QByteArray::number(++n), value});
    return names;
}

struct WriteCase
{
    QByteArray name;
    SecuritySettings security;
};

// Each mode alone, then all three files with hostile names under verify-full (the key file's
// name as it stands, blanks at its ends too).
QList<WriteCase> writeCases()
{
    QList<WriteCase> cases;
    for (const TlsMode mode : allModes)
        cases.append({"mode " + QByteArray(libpqModeNames[int(mode)]), tls(mode)});
    for (const auto &[name, value] : hostileFileNames())
        cases.append({"files, " + name, tls(TlsMode::VerifyFull, u'r' + value, u'c' + value, value)});
    cases.append({"files without a mode", tls(std::nullopt, QStringLiteral("/ca dir/ca.pem"),
                                              QStringLiteral("c.pem"), QStringLiteral("k.pem"))});
    return cases;
}

ConnectionSettings settingsWith(DriverFamily family, const SecuritySettings &security)
{
    ConnectionSettings s;
    s.family = family;
    s.hosts = {{QStringLiteral("h"), QString()}};
    s.database = QStringLiteral("d");
    s.security = security;
    return s;
}

QString written(const QString &formId, DriverFamily family, const SecuritySettings &security)
{
    return findForm(formId)->write(settingsWith(family, security), WriteOptions{true}).text;
}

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

QString valueOr(const std::map<QString, QString> &options, const QString &key)
{
    const auto it = options.find(key);
    return it == options.end() ? QString() : it->second;
}

// Texts built by the test's own escaping, apart from the writers': libpq's keyword list quotes
// every value and escapes ' and \ with a backslash; a URI escapes every byte but letters.
QString libpqQuoted(const QString &value)
{
    QString quoted = value;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + quoted + u'\'';
}

QString fullyEscaped(const QString &value)
{
    QString escaped;
    for (const char byte : value.toUtf8())
        escaped += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    return escaped;
}

QString parameterOf(const ConnectionSettings &settings, const QString &key)
{
    for (const Parameter &p : settings.parameters) {
        if (p.key == key)
            return p.value;
    }
    return QString();
}

// libpq's keyword lists and URIs, hand-written: the spellings libpq takes, the values it does not
// define, repeats, and hostile file names in both escapings.
QList<std::pair<QByteArray, QString>> libpqTexts()
{
    QList<std::pair<QByteArray, QString>> texts = {
        {"keywords, every key", QStringLiteral("host=h sslmode=verify-ca sslrootcert=/r.pem sslcert=/c.pem sslkey=/k.pem")},
        {"keywords, the last of a repeated sslmode", QStringLiteral("host=h sslmode=disable sslmode=require")},
        {"keywords, a mode libpq does not define", QStringLiteral("host=h sslmode=strict")},
        {"keywords, a mode in capitals", QStringLiteral("host=h sslmode=REQUIRE")},
        {"keywords, blanks around '='", QStringLiteral("host = h sslmode = verify-full sslrootcert = /r.pem")},
        {"keywords, an empty sslmode", QStringLiteral("host=h sslmode=''")},
        {"URI, every key", QStringLiteral("postgresql://h/d?sslmode=verify-full&sslrootcert=/r.pem&sslcert=c&sslkey=k")},
        {"URI, ssl=true is require", QStringLiteral("postgresql://h/d?ssl=true")},
        {"URI, ssl=true beside a weaker sslmode", QStringLiteral("postgresql://h/d?sslmode=disable&ssl=true")},
        {"URI, ssl=true before a stronger sslmode", QStringLiteral("postgresql://h/d?ssl=true&sslmode=verify-full")},
        {"URI, refused: ssl=false is no keyword", QStringLiteral("postgresql://h/d?ssl=false")},
        {"URI, refused: ssl in capitals", QStringLiteral("postgresql://h/d?SSL=true")},
        {"keywords, refused: a key in capitals", QStringLiteral("host=h SSLMODE=require")},
        {"URI, the last of a repeated sslmode", QStringLiteral("postgresql://h/d?sslmode=require&sslmode=allow")},
        {"URI, an escaped mode", QStringLiteral("postgresql://h/d?sslmode=verify%2Dca")},
        {"URI, '+' stays a plus", QStringLiteral("postgresql://h/d?sslrootcert=/a+b.pem")},
        {"URI, raw blanks, quotes and '#'", QStringLiteral("postgresql://h/d?sslkey=/a b'c\"d\\e")},
    };
    for (const auto &[name, value] : hostileFileNames()) {
        texts.append({"keywords, files " + name, QStringLiteral("host=h sslmode=verify-full sslrootcert=%1 sslcert=%2 "
                                                                "sslkey=%3")
                                                     .arg(libpqQuoted(u'r' + value), libpqQuoted(u'c' + value),
                                                          libpqQuoted(u'k' + value))});
        texts.append({"URI, files " + name, QStringLiteral("postgresql://h/d?sslrootcert=%1&sslcert=%2&sslkey=%3")
                                                .arg(fullyEscaped(u'r' + value), fullyEscaped(u'c' + value),
                                                     fullyEscaped(u'k' + value))});
    }
    return texts;
}

// pgjdbc URLs, hand-written: sslmode in any case, ssl with and without a value, the two together,
// '+' and escapes in file names, escapes in names (which it does not decode).
QList<std::pair<QByteArray, QString>> pgjdbcUrls()
{
    QList<std::pair<QByteArray, QString>> urls = {
        {"every key", QStringLiteral("jdbc:postgresql://h/d?sslmode=verify-ca&sslrootcert=/r&sslcert=/c&sslkey=/k")},
        {"ssl=true is verify-full", QStringLiteral("jdbc:postgresql://h/d?ssl=true")},
        {"ssl in capitals", QStringLiteral("jdbc:postgresql://h/d?ssl=TRUE")},
        {"ssl with an empty value", QStringLiteral("jdbc:postgresql://h/d?ssl=")},
        {"ssl with no value at all", QStringLiteral("jdbc:postgresql://h/d?ssl")},
        {"ssl=false is the default", QStringLiteral("jdbc:postgresql://h/d?ssl=false")},
        {"ssl=yes is no boolean to it", QStringLiteral("jdbc:postgresql://h/d?ssl=yes")},
        {"sslmode over ssl", QStringLiteral("jdbc:postgresql://h/d?ssl=true&sslmode=require")},
        {"sslmode disable over ssl", QStringLiteral("jdbc:postgresql://h/d?sslmode=disable&ssl=true")},
        {"sslmode in capitals", QStringLiteral("jdbc:postgresql://h/d?sslmode=VERIFY-FULL")},
        {"sslmode in mixed case", QStringLiteral("jdbc:postgresql://h/d?sslmode=Require")},
        {"sslmode it does not define", QStringLiteral("jdbc:postgresql://h/d?sslmode=strict")},
        {"the last of a repeated sslmode", QStringLiteral("jdbc:postgresql://h/d?sslmode=disable&sslmode=verify-ca")},
        {"a key in capitals is another key", QStringLiteral("jdbc:postgresql://h/d?SSLMODE=require&SSLROOTCERT=/r")},
        {"'+' is a blank", QStringLiteral("jdbc:postgresql://h/d?sslrootcert=/a+b.pem&sslkey=/a%2Bb")},
        {"an escaped name is another name", QStringLiteral("jdbc:postgresql://h/d?ssl%6Dode=disable")},
        {"an escaped name after sslmode",
         QStringLiteral("jdbc:postgresql://h/d?sslmode=verify-full&ssl%6Dode=disable&sslrootcer%74=/r")},
    };
    for (const auto &[name, value] : hostileFileNames()) {
        urls.append({"files " + name, QStringLiteral("jdbc:postgresql://h/d?sslmode=verify-full&sslrootcert=%1&sslcert=%2&"
                                                     "sslkey=%3")
                                          .arg(fullyEscaped(u'r' + value), fullyEscaped(u'c' + value),
                                               fullyEscaped(u'k' + value))});
    }
    return urls;
}

// MariaDB Connector/J 2.7's URLs, hand-written. It takes each value as it stands, ends it at the
// next '&', and reads a flag as true when it is empty, 1 or true, false when 0 or false, in any
// case; other values make it refuse the URL.
QList<std::pair<QByteArray, QString>> mariaDbUrls()
{
    return {
        {"useSsl alone checks everything", QStringLiteral("jdbc:mariadb://h/d?useSsl=true")},
        {"useSSL, the other spelling", QStringLiteral("jdbc:mariadb://h/d?useSSL=true&serverSslCert=/ca.pem")},
        {"useSsl=1", QStringLiteral("jdbc:mariadb://h/d?useSsl=1")},
        {"useSsl with an empty value", QStringLiteral("jdbc:mariadb://h/d?useSsl=")},
        {"useSsl in capitals", QStringLiteral("jdbc:mariadb://h/d?useSsl=TRUE")},
        {"useSsl=0", QStringLiteral("jdbc:mariadb://h/d?useSsl=0&trustServerCertificate=true")},
        {"useSsl=false", QStringLiteral("jdbc:mariadb://h/d?useSsl=false")},
        {"trusting the certificate", QStringLiteral("jdbc:mariadb://h/d?useSsl=true&trustServerCertificate=true")},
        {"trusting, with no value", QStringLiteral("jdbc:mariadb://h/d?useSsl=1&trustServerCertificate")},
        {"no host name check", QStringLiteral("jdbc:mariadb://h/d?useSsl=true&disableSslHostnameVerification=1")},
        {"trust without useSsl is no TLS", QStringLiteral("jdbc:mariadb://h/d?trustServerCertificate=true")},
        {"the last of the two spellings",
         QStringLiteral("jdbc:mariadb://h/d?useSsl=false&useSSL=true&disableSslHostnameVerification=true")},
        {"a key in other case is another key", QStringLiteral("jdbc:mariadb://h/d?usessl=true")},
        {"a flag it refuses", QStringLiteral("jdbc:mariadb://h/d?useSsl=yes")},
        {"a key store is no PEM file", QStringLiteral("jdbc:mariadb://h/d?useSsl=true&keyStore=/k.jks&trustStore=/t.jks")},
        {"a CA file with blanks, quotes, '%', '#', '=' and more",
         QStringLiteral("jdbc:mariadb://h/d?useSsl=true&serverSslCert=/a b'c\"d\\e%20f#g=h\u00e9\u65e5")},
    };
}

// What MariaDB Connector/J 2.7's options mean, by its documentation: useSsl turns TLS on and
// checks the certificate and host name, trustServerCertificate checks nothing,
// disableSslHostnameVerification checks the certificate only; without useSsl, no TLS (its
// default, which we leave unsaid).
std::optional<TlsMode> mariaDbMode(const QMap<QString, QString> &options)
{
    if (!options.contains(QStringLiteral("useSsl")))
        return std::nullopt;
    if (options.value(QStringLiteral("useSsl")) == u"false")
        return TlsMode::Disable;
    if (options.value(QStringLiteral("trustServerCertificate")) == u"true")
        return TlsMode::Require;
    if (options.value(QStringLiteral("disableSslHostnameVerification")) == u"true")
        return TlsMode::VerifyCa;
    return TlsMode::VerifyFull;
}

// MariaDB's cases: each mode, and the CA file (the only file Connector/J takes as PEM) with
// hostile names.
QList<WriteCase> mariaDbWriteCases()
{
    QList<WriteCase> cases;
    for (const TlsMode mode : allModes)
        cases.append({"mode " + QByteArray(libpqModeNames[int(mode)]), tls(mode)});
    for (const auto &[name, value] : hostileFileNames())
        cases.append({"CA file " + name, tls(TlsMode::VerifyCa, u'r' + value)});
    return cases;
}

// psycopg2 URLs, hand-written: SQLAlchemy decodes the query and hands each key to psycopg2.
QList<std::pair<QByteArray, QString>> psycopg2Urls()
{
    QList<std::pair<QByteArray, QString>> urls = {
        {"every key", QStringLiteral("postgresql+psycopg2://u@h/d?sslmode=verify-ca&sslrootcert=/r&sslcert=c&sslkey=k")},
        {"a mode libpq does not define", QStringLiteral("postgresql+psycopg2://u@h/d?sslmode=strict")},
        {"'+' is a blank", QStringLiteral("postgresql+psycopg2://u@h/d?sslmode=require&sslrootcert=/a+b.pem")},
    };
    for (const auto &[name, value] : hostileFileNames()) {
        urls.append({"files " + name, QStringLiteral("postgresql+psycopg2://u@h/d?sslmode=verify-full&sslrootcert=%1&"
                                                     "sslcert=%2&sslkey=%3")
                                          .arg(fullyEscaped(u'r' + value), fullyEscaped(u'c' + value),
                                               fullyEscaped(u'k' + value))});
    }
    return urls;
}

// The files alone: SQLAlchemy's MySQL dialects take no TLS mode of ours (see SecurityMapping).
QList<WriteCase> mysqlFileCases()
{
    QList<WriteCase> cases;
    for (const auto &[name, value] : hostileFileNames())
        cases.append({"files, " + name, tls(std::nullopt, u'r' + value, u'c' + value, value)});
    return cases;
}

// MySQL URLs of each dialect, hand-written: PyMySQL, mysqlclient and CyMySQL get the files in
// their ssl dict, MySQL Connector/Python as keywords, pyodbc's driver as keys of its ODBC string,
// MariaDB Connector/Python nothing of the query.
QList<std::pair<QByteArray, QString>> mysqlDialectUrls()
{
    QList<std::pair<QByteArray, QString>> urls = {
        {"PyMySQL", QStringLiteral("mysql+pymysql://u@h/d?ssl_ca=/r&ssl_cert=/c&ssl_key=/k&ssl_check_hostname=false")},
        {"mysqlclient", QStringLiteral("mysql+mysqldb://u@h/d?ssl_ca=/r&ssl_key=/k")},
        {"MySQL Connector/Python", QStringLiteral("mysql+mysqlconnector://u@h/d?ssl_ca=/r&ssl_cert=/c")},
        {"MariaDB Connector/Python passes no query on", QStringLiteral("mariadb+mariadbconnector://u@h/d?ssl_ca=/r")},
        {"the default dialect, mysqlclient", QStringLiteral("mysql://u@h/d?ssl_cert=/c")},
        {"CyMySQL", QStringLiteral("mysql+cymysql://u@h/d?ssl_key=/k")},
        {"pyodbc puts them in the ODBC string", QStringLiteral("mysql+pyodbc://u@h/d?ssl_ca=/r")},
        {"a key in capitals is another key", QStringLiteral("mysql+pymysql://u@h/d?SSL_CA=/r")},
        {"'+' is a blank", QStringLiteral("mysql+pymysql://u@h/d?ssl_ca=/a+b.pem")},
    };
    for (const auto &[name, value] : hostileFileNames()) {
        urls.append({"files " + name, QStringLiteral("mysql+pymysql://u@h/d?ssl_ca=%1&ssl_cert=%2&ssl_key=%3")
                                          .arg(fullyEscaped(u'r' + value), fullyEscaped(u'c' + value),
                                               fullyEscaped(u'k' + value))});
    }
    return urls;
}

QByteArray runChecker(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("%s", process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace

void TestFormsSecurityParsers::initTestCase()
{
    QStringList jdbcUrls;
    for (const auto &[name, url] : pgjdbcUrls() + mariaDbUrls())
        jdbcUrls.append(url);
    for (const WriteCase &c : writeCases())
        jdbcUrls.append(written(QStringLiteral("jdbc"), DriverFamily::PostgreSQL, c.security));
    for (const WriteCase &c : mariaDbWriteCases())
        jdbcUrls.append(written(QStringLiteral("jdbc"), DriverFamily::MariaDB, c.security));
    QByteArray input;
    for (const QString &url : std::as_const(jdbcUrls))
        input += "parse " + url.toUtf8().toBase64() + '\n';
    const QList<QByteArray> jdbcLines =
        runChecker(qEnvironmentVariable("QUORLIN_FORMS_JAVA"),
                   {QStringLiteral("-cp"), qEnvironmentVariable("QUORLIN_FORMS_JDBC_CLASSPATH"), QStringLiteral("CheckJdbc")},
                   input)
            .split('\n');
    QVERIFY(jdbcLines.size() > jdbcUrls.size());
    for (qsizetype i = 0; i < jdbcUrls.size(); ++i) {
        QMap<QString, QString> read;
        for (const QByteArray &pair : jdbcLines.at(i).split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0 && pair.sliced(eq + 1) != "-")
                read.insert(QString::fromUtf8(pair.first(eq)), QString::fromUtf8(QByteArray::fromBase64(pair.sliced(eq + 1))));
        }
        m_jdbc.insert(jdbcUrls.at(i), read);
    }

    QStringList sqlalchemyUrls;
    for (const auto &[name, url] : psycopg2Urls() + mysqlDialectUrls())
        sqlalchemyUrls.append(url);
    for (const WriteCase &c : writeCases())
        sqlalchemyUrls.append(written(QStringLiteral("sqlalchemy"), DriverFamily::PostgreSQL, c.security));
    for (const WriteCase &c : mysqlFileCases())
        sqlalchemyUrls.append(written(QStringLiteral("sqlalchemy"), DriverFamily::MariaDB, c.security));
    input.clear();
    for (const QString &url : std::as_const(sqlalchemyUrls))
        input += QJsonDocument(QJsonObject{{"url", url}, {"connectArgs", true}}).toJson(QJsonDocument::Compact) + '\n';
    const QList<QByteArray> lines = runChecker(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"),
                                               {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")}, input)
                                        .split('\n');
    QVERIFY(lines.size() > sqlalchemyUrls.size());
    for (qsizetype i = 0; i < sqlalchemyUrls.size(); ++i)
        m_sqlalchemy.insert(sqlalchemyUrls.at(i), QJsonDocument::fromJson(lines.at(i)).object());
}

void TestFormsSecurityParsers::libpqReadsOurSecuritySettings_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<SecuritySettings>("security");
    for (const char *formId : {"libpq-uri", "libpq-keywords"}) {
        for (const WriteCase &c : writeCases())
            QTest::addRow("%s, %s", formId, c.name.constData()) << QString::fromLatin1(formId) << c.security;
    }
}

// libpq reads the mode by its name and each file as named, whatever the name holds.
void TestFormsSecurityParsers::libpqReadsOurSecuritySettings()
{
    QFETCH(QString, formId);
    QFETCH(SecuritySettings, security);
    const FormText text = findForm(formId)->write(settingsWith(DriverFamily::PostgreSQL, security), WriteOptions{true});
    QVERIFY(text.leftOut.isEmpty());
    QString error;
    const auto options = libpqOptions(text.text, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error + u' ' + text.text));
    QCOMPARE(valueOr(options, QStringLiteral("sslmode")), modeName(security.tlsMode));
    QCOMPARE(valueOr(options, QStringLiteral("sslrootcert")), security.caFile);
    QCOMPARE(valueOr(options, QStringLiteral("sslcert")), security.certFile);
    QCOMPARE(valueOr(options, QStringLiteral("sslkey")), security.keyFile);
}

void TestFormsSecurityParsers::weReadLibpqSecurityAsLibpqDoes_data()
{
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : libpqTexts())
        QTest::newRow(name.constData()) << text;
}

// The mode and files we read are libpq's; a mode libpq does not define stays a parameter as it
// was written (libpq refuses it when it connects), and no mode is guessed from it. What libpq
// refuses to parse, we refuse.
void TestFormsSecurityParsers::weReadLibpqSecurityAsLibpqDoes()
{
    QFETCH(QString, text);
    QString error;
    const auto options = libpqOptions(text, &error);
    const FormResult ours = findForm(text.startsWith(u"postgresql:") ? u"libpq-uri" : u"libpq-keywords")->read(text);
    QVERIFY2(ours.ok == error.isEmpty(), qPrintable(error + ours.error));
    if (!ours.ok)
        return;
    const SecuritySettings &security = ours.settings.security;
    const QString mode = valueOr(options, QStringLiteral("sslmode"));
    if (security.tlsMode) {
        QCOMPARE(modeName(security.tlsMode), mode);
    } else {
        QCOMPARE(parameterOf(ours.settings, QStringLiteral("sslmode")), mode);
        QVERIFY2(std::ranges::none_of(libpqModeNames, [&](const char *name) { return mode == QLatin1String(name); }),
                 qPrintable(mode));
    }
    QCOMPARE(security.caFile, valueOr(options, QStringLiteral("sslrootcert")));
    QCOMPARE(security.certFile, valueOr(options, QStringLiteral("sslcert")));
    QCOMPARE(security.keyFile, valueOr(options, QStringLiteral("sslkey")));
}

void TestFormsSecurityParsers::pgjdbcReadsOurSecuritySettings_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<SecuritySettings>("security");
    for (const WriteCase &c : writeCases()) {
        QTest::newRow(c.name.constData()) << written(QStringLiteral("jdbc"), DriverFamily::PostgreSQL, c.security)
                                          << c.security;
    }
}

// pgjdbc connects with the mode we wrote (its default, prefer, when we wrote none) and reads
// each file as named.
void TestFormsSecurityParsers::pgjdbcReadsOurSecuritySettings()
{
    QFETCH(QString, url);
    QFETCH(SecuritySettings, security);
    const QMap<QString, QString> read = m_jdbc.value(url);
    QVERIFY2(!read.isEmpty() && !read.contains(QStringLiteral("error")), qPrintable(url));
    QCOMPARE(read.value(QStringLiteral("tlsMode")), security.tlsMode ? modeName(security.tlsMode) : QStringLiteral("prefer"));
    QCOMPARE(read.value(QStringLiteral("sslrootcert")), security.caFile);
    QCOMPARE(read.value(QStringLiteral("sslcert")), security.certFile);
    QCOMPARE(read.value(QStringLiteral("sslkey")), security.keyFile);
}

void TestFormsSecurityParsers::weReadPgjdbcSecurityAsPgjdbcDoes_data()
{
    QTest::addColumn<QString>("url");
    for (const auto &[name, url] : pgjdbcUrls())
        QTest::newRow(name.constData()) << url;
}

// The mode we read is the one pgjdbc connects with (SslMode.of); when we read none, pgjdbc
// connects with its default, or refuses a value that we keep as written. The files are its.
void TestFormsSecurityParsers::weReadPgjdbcSecurityAsPgjdbcDoes()
{
    QFETCH(QString, url);
    const QMap<QString, QString> read = m_jdbc.value(url);
    QVERIFY2(!read.isEmpty() && !read.contains(QStringLiteral("error")), qPrintable(url));
    const FormResult ours = findForm(u"jdbc")->read(url);
    QVERIFY2(ours.ok, qPrintable(ours.error));
    const SecuritySettings &security = ours.settings.security;
    const QString mode = read.value(QStringLiteral("tlsMode"));
    if (security.tlsMode) {
        QCOMPARE(modeName(security.tlsMode), mode);
    } else if (mode == u"invalid") {
        QCOMPARE(parameterOf(ours.settings, QStringLiteral("sslmode")), read.value(QStringLiteral("sslmode")));
    } else {
        QCOMPARE(mode, u"prefer");
    }
    QCOMPARE(security.caFile, read.value(QStringLiteral("sslrootcert")));
    QCOMPARE(security.certFile, read.value(QStringLiteral("sslcert")));
    QCOMPARE(security.keyFile, read.value(QStringLiteral("sslkey")));
}

void TestFormsSecurityParsers::mariaDbConnectorJReadsOurSecuritySettings_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<SecuritySettings>("security");
    for (const WriteCase &c : mariaDbWriteCases()) {
        QTest::newRow(c.name.constData()) << written(QStringLiteral("jdbc"), DriverFamily::MariaDB, c.security)
                                          << c.security;
    }
}

// Connector/J's options mean the mode we wrote; a mode it cannot say (allow, prefer) is named as
// left out and leaves its default. The CA file is read as named, or named as a loss of safety
// when the URL cannot carry it (Connector/J 2 ends a value at '&' and decodes nothing).
void TestFormsSecurityParsers::mariaDbConnectorJReadsOurSecuritySettings()
{
    QFETCH(QString, url);
    QFETCH(SecuritySettings, security);
    const FormText text = findForm(u"jdbc")->write(settingsWith(DriverFamily::MariaDB, security), WriteOptions{true});
    QStringList leftOut;
    bool weakened = false;
    for (const Omission &omission : text.leftOut) {
        leftOut.append(omission.name);
        weakened |= omission.weakensSecurity;
    }
    // A file name that a URL's last value cannot end with: no URL at all, and why.
    if (text.text.isEmpty()) {
        QVERIFY(!leftOut.isEmpty());
        return;
    }
    const QMap<QString, QString> read = m_jdbc.value(url);
    QVERIFY2(!read.isEmpty() && !read.contains(QStringLiteral("error")), qPrintable(url));
    const std::optional<TlsMode> mode = mariaDbMode(read);
    if (mode)
        QCOMPARE(modeName(mode), modeName(security.tlsMode));
    else
        QVERIFY2(!leftOut.filter(QStringLiteral("TLS mode")).isEmpty(), qPrintable(url));
    if (read.value(QStringLiteral("serverSslCert")) != security.caFile)
        QVERIFY2(weakened, qPrintable(url + u' ' + leftOut.join(u',')));
}

void TestFormsSecurityParsers::weReadMariaDbConnectorJSecurityAsItDoes_data()
{
    QTest::addColumn<QString>("url");
    for (const auto &[name, url] : mariaDbUrls())
        QTest::newRow(name.constData()) << url;
}

// The mode we read is what Connector/J's options mean, and the CA file is its serverSslCert; a
// URL it refuses we refuse, saying why. Its key stores are Java's, no PEM file, and stay
// parameters.
void TestFormsSecurityParsers::weReadMariaDbConnectorJSecurityAsItDoes()
{
    QFETCH(QString, url);
    const QMap<QString, QString> read = m_jdbc.value(url);
    QVERIFY2(!read.isEmpty(), qPrintable(url));
    const FormResult ours = findForm(u"jdbc")->read(url);
    if (read.contains(QStringLiteral("error"))) {
        QVERIFY(!ours.ok);
        QVERIFY(!ours.error.isEmpty());
        return;
    }
    QVERIFY2(ours.ok, qPrintable(ours.error));
    const SecuritySettings &security = ours.settings.security;
    QCOMPARE(modeName(security.tlsMode), modeName(mariaDbMode(read)));
    QCOMPARE(security.caFile, read.value(QStringLiteral("serverSslCert")));
    QVERIFY(security.certFile.isEmpty() && security.keyFile.isEmpty());
    QCOMPARE(parameterOf(ours.settings, QStringLiteral("keyStore")), read.value(QStringLiteral("keyStore")));
}

void TestFormsSecurityParsers::psycopg2GetsOurSecuritySettings_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<SecuritySettings>("security");
    for (const WriteCase &c : writeCases()) {
        QTest::newRow(c.name.constData()) << written(QStringLiteral("sqlalchemy"), DriverFamily::PostgreSQL, c.security)
                                          << c.security;
    }
}

// SQLAlchemy's psycopg2 dialect hands psycopg2 (and so libpq) the mode and files we wrote.
void TestFormsSecurityParsers::psycopg2GetsOurSecuritySettings()
{
    QFETCH(QString, url);
    QFETCH(SecuritySettings, security);
    const QJsonObject tlsArgs =
        m_sqlalchemy.value(url).value(QStringLiteral("connect")).toObject().value(QStringLiteral("tls")).toObject();
    QVERIFY2(m_sqlalchemy.value(url).contains(QStringLiteral("connect")), qPrintable(url));
    QCOMPARE(tlsArgs.value(QStringLiteral("sslmode")).toString(), modeName(security.tlsMode));
    QCOMPARE(tlsArgs.value(QStringLiteral("sslrootcert")).toString(), security.caFile);
    QCOMPARE(tlsArgs.value(QStringLiteral("sslcert")).toString(), security.certFile);
    QCOMPARE(tlsArgs.value(QStringLiteral("sslkey")).toString(), security.keyFile);
}

void TestFormsSecurityParsers::weReadPsycopg2SecurityAsSqlAlchemyPassesIt_data()
{
    QTest::addColumn<QString>("url");
    for (const auto &[name, url] : psycopg2Urls())
        QTest::newRow(name.constData()) << url;
}

// What the dialect hands psycopg2 is what we read: the mode by libpq's name (one it does not
// define stays as written) and the files.
void TestFormsSecurityParsers::weReadPsycopg2SecurityAsSqlAlchemyPassesIt()
{
    QFETCH(QString, url);
    const QJsonObject tlsArgs =
        m_sqlalchemy.value(url).value(QStringLiteral("connect")).toObject().value(QStringLiteral("tls")).toObject();
    QVERIFY2(m_sqlalchemy.value(url).contains(QStringLiteral("connect")), qPrintable(url));
    const FormResult ours = findForm(u"sqlalchemy")->read(url);
    QVERIFY2(ours.ok, qPrintable(ours.error));
    const SecuritySettings &security = ours.settings.security;
    const QString mode = tlsArgs.value(QStringLiteral("sslmode")).toString();
    if (security.tlsMode)
        QCOMPARE(modeName(security.tlsMode), mode);
    else
        QCOMPARE(parameterOf(ours.settings, QStringLiteral("sslmode")), mode);
    QCOMPARE(security.caFile, tlsArgs.value(QStringLiteral("sslrootcert")).toString());
    QCOMPARE(security.certFile, tlsArgs.value(QStringLiteral("sslcert")).toString());
    QCOMPARE(security.keyFile, tlsArgs.value(QStringLiteral("sslkey")).toString());
}

void TestFormsSecurityParsers::mysqlDialectsGetOurFiles_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<SecuritySettings>("security");
    for (const WriteCase &c : mysqlFileCases()) {
        QTest::newRow(c.name.constData()) << written(QStringLiteral("sqlalchemy"), DriverFamily::MariaDB, c.security)
                                          << c.security;
    }
}

// SQLAlchemy's PyMySQL dialect hands PyMySQL the files we wrote, in its ssl dict.
void TestFormsSecurityParsers::mysqlDialectsGetOurFiles()
{
    QFETCH(QString, url);
    QFETCH(SecuritySettings, security);
    QVERIFY2(m_sqlalchemy.value(url).contains(QStringLiteral("connect")), qPrintable(url));
    const QJsonObject tlsArgs =
        m_sqlalchemy.value(url).value(QStringLiteral("connect")).toObject().value(QStringLiteral("tls")).toObject();
    QCOMPARE(tlsArgs.value(QStringLiteral("ssl_ca")).toString(), security.caFile);
    QCOMPARE(tlsArgs.value(QStringLiteral("ssl_cert")).toString(), security.certFile);
    QCOMPARE(tlsArgs.value(QStringLiteral("ssl_key")).toString(), security.keyFile);
}

void TestFormsSecurityParsers::weReadMysqlDialectsFilesAsSqlAlchemyPassesThem_data()
{
    QTest::addColumn<QString>("url");
    for (const auto &[name, url] : mysqlDialectUrls())
        QTest::newRow(name.constData()) << url;
}

// The files we read are those the dialect hands its library; where it hands none, we read none,
// and what it does not read stays as written.
void TestFormsSecurityParsers::weReadMysqlDialectsFilesAsSqlAlchemyPassesThem()
{
    QFETCH(QString, url);
    QVERIFY2(m_sqlalchemy.value(url).contains(QStringLiteral("connect")), qPrintable(url));
    const QJsonObject tlsArgs =
        m_sqlalchemy.value(url).value(QStringLiteral("connect")).toObject().value(QStringLiteral("tls")).toObject();
    const FormResult ours = findForm(u"sqlalchemy")->read(url);
    QVERIFY2(ours.ok, qPrintable(ours.error));
    const SecuritySettings &security = ours.settings.security;
    QVERIFY(!security.tlsMode);
    QCOMPARE(security.caFile, tlsArgs.value(QStringLiteral("ssl_ca")).toString());
    QCOMPARE(security.certFile, tlsArgs.value(QStringLiteral("ssl_cert")).toString());
    QCOMPARE(security.keyFile, tlsArgs.value(QStringLiteral("ssl_key")).toString());
}

QTEST_GUILESS_MAIN(TestFormsSecurityParsers)
#include "tst_forms_security_parsers.moc"
