// What unixODBC's driver manager hands a driver for the strings `convert --to odbc` and
// `--to oledb` write. A recording driver, copied under several names and registered under the
// driver names the program knows by family (PostgreSQL ANSI and Unicode, SQLite and SQLite3, SQL
// Server and FreeTDS), stands for each driver: each connection leaves a line saying which copy
// was loaded and what string it received. The input and the output are both connected, and
// the driver must be the same one and receive the same settings.
#include "ConnectionString.h"
#include "ConvertRun.h"
#include "DriverKeywords.h"
#include "ExitCode.h"
#include "OdbcProvider.h"
#include "RecordedConnection.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>


using namespace datalinks;

namespace {

using Connection = RecordedConnection;

// The ODBC string a text stands for: itself, or for the ODBC provider's OLE DB string the one
// the provider hands the driver manager (Data Source as DSN, Extended Properties spread out).
QString odbcStringOf(const QString &text)
{
    const ParseResult parsed = parseConnectionString(text);
    if (parsed.syntax != Syntax::OleDb)
        return text;
    return writeOdbc(mapOdbcProviderProperties(parsed.properties, nullptr, nullptr));
}

// The settings a string gives the driver, by what they mean to it: a keyword and its aliases
// are one (the driver reads Server and Servername alike), case and order do not count.
QMap<QString, QString> meaning(const QString &odbc)
{
    const ParseResult parsed = parseOdbc(odbc);
    const DriverFamily family = familyOf(parsed.properties.value(u"DRIVER"), QString());
    QMap<QString, QString> pairs;
    for (const Property &p : parsed.properties) {
        const KeywordInfo *known = findKeyword(family, p.keyword);
        pairs.insert((known ? known->keyword : p.keyword).toLower(), p.value);
    }
    return pairs;
}

} // namespace

class TestConvertOdbc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void driverReceivesWhatTheInputSaid_data();
    void driverReceivesWhatTheInputSaid();
    void namesKeywordsTheDriverIgnores_data();
    void namesKeywordsTheDriverIgnores();

private:
    QString expand(QString text) const { return text.replace(QStringLiteral("@/"), m_dir.path() + u'/'); }
    Connection connect(const QString &text);

    QTemporaryDir m_dir;
    QString m_record;
};

void TestConvertOdbc::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString driver = QStringLiteral(QUORLIN_RECORDING_DRIVER);
    const QList<std::pair<QString, QString>> drivers = {
        {"PostgreSQL ANSI", "pgansi"}, {"PostgreSQL Unicode", "pgunicode"}, {"SQLite", "sqlite"},
        {"SQLite3", "sqlite3"},        {"SQL Server", "sqlserver"},         {"FreeTDS", "freetds"},
        {"Acme ODBC 9", "acme"},
    };
    QString odbcinst;
    for (const auto &[name, file] : drivers) {
        QVERIFY(QFile::copy(driver, expand(QStringLiteral("@/%1.so").arg(file))));
        odbcinst += QStringLiteral("[%1]\nDriver=@/%2.so\n").arg(name, file);
    }
    const auto writeFile = [this](const QString &name, const QString &text) {
        QFile file(expand(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(expand(text).toUtf8());
    };
    writeFile(QStringLiteral("@/odbcinst.ini"), odbcinst);
    writeFile(QStringLiteral("@/odbc.ini"), QStringLiteral("[sales]\nDriver=PostgreSQL ANSI\nServername=fromdsn\n"));
    writeFile(QStringLiteral("@/user.ini"), {});
    writeFile(QStringLiteral("@/f.dsn"), QStringLiteral("[ODBC]\nDRIVER=SQLite\nDatabase=/srv/fromfile.db\n"));
    // unixODBC reads where its files are once per process: before the first call.
    qputenv("ODBCSYSINI", m_dir.path().toLocal8Bit());
    qputenv("ODBCINI", expand(QStringLiteral("@/user.ini")).toLocal8Bit());
    m_record = expand(QStringLiteral("@/record.txt"));
    qputenv("QUORLIN_RECORDING_DRIVER_FILE", m_record.toLocal8Bit());
}

Connection TestConvertOdbc::connect(const QString &text)
{
    return connectRecorded(text, m_record, m_dir.path());
}

// "@/" stands for the fixture directory. loads: the driver both strings load; empty when the
// driver is installed nowhere, and then the strings are compared as the driver manager parses
// them. expected: what the driver must receive, when the input is no ODBC string of its own.
// dropped: the keywords convert must name as left out, each with its reason; the rest must
// arrive as the input said.
void TestConvertOdbc::driverReceivesWhatTheInputSaid_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("loads");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("dropped");

    QTest::newRow("a data source") << "DSN=sales;UID=u;Flavour=x" << "odbc" << "pgansi.so" << QString()
                                   << QStringList();
    QTest::newRow("a file data source") << "FILEDSN=@/f.dsn;UID=u" << "odbc" << "sqlite.so" << QString()
                                        << QStringList();
    QTest::newRow("a file data source under the string's driver")
        << "FILEDSN=@/f.dsn;DRIVER={SQLite3};Flavour=x" << "odbc" << "sqlite3.so" << QString() << QStringList();
    QTest::newRow("psqlODBC's ANSI driver, aliases")
        << "DRIVER={PostgreSQL ANSI};Server=h;Database=d;UID=u;PWD={p;w}" << "odbc" << "pgansi.so" << QString()
        << QStringList();
    QTest::newRow("SQLite's driver") << "DRIVER={SQLite};Database=/srv/a.db" << "odbc" << "sqlite.so" << QString()
                                     << QStringList();
    QTest::newRow("SQL Server's driver") << "Driver={SQL Server};Server=h;Database=d;UID=u;PWD=p" << "odbc"
                                         << "sqlserver.so" << QString() << QStringList();
    QTest::newRow("a driver the program does not know, unknown keywords")
        << "DRIVER={Acme ODBC 9};SERVER=h;Flavour={a;b};Level=3" << "odbc" << "acme.so" << QString()
        << QStringList();
    QTest::newRow("a driver installed nowhere") << "DRIVER={Nowhere ODBC 1};SERVER=h;UID=u;Mode={x=y}" << "odbc"
                                                << QString() << QString() << QStringList();
    QTest::newRow("a data source installed nowhere") << "DSN=nowhere;UID=u" << "odbc" << QString() << QString()
                                                     << QStringList();
    QTest::newRow("an ODBC string's pqopt")
        << "DRIVER={PostgreSQL ANSI};Servername=h;pqopt={sslrootcert=/etc/ca.pem sslmode=verify-full}" << "odbc"
        // psqlODBC hands its own SSLmode to libpq as pqopt's sslmode: the TLS mode is written there.
        << "pgansi.so" << "DRIVER={PostgreSQL ANSI};Servername=h;SSLmode=verify-full;pqopt={sslrootcert=/etc/ca.pem}"
        << QStringList();
    QTest::newRow("a URI's CA file, in pqopt")
        << "postgresql://h/db?sslrootcert=/etc/ca.pem" << "odbc" << "pgunicode.so"
        << "DRIVER={PostgreSQL Unicode};Servername=h;Database=db;pqopt={sslrootcert=/etc/ca.pem}" << QStringList();
    QTest::newRow("OLE DB: the Data Source") << "Provider=MSDASQL.1;Data Source=sales;User ID=u" << "odbc"
                                             << "pgansi.so" << QString() << QStringList();
    QTest::newRow("OLE DB: the Provider string's driver, as OLE DB")
        << "Provider=MSDASQL.1;Extended Properties=\"DRIVER={SQLite};Database=/srv/a.db\"" << "oledb" << "sqlite.so"
        << QString() << QStringList();
    QTest::newRow("OLE DB: a file data source, as OLE DB")
        << "Provider=MSDASQL;Extended Properties=\"FILEDSN=@/f.dsn;UID=u\"" << "oledb" << "sqlite.so" << QString()
        << QStringList();
    QTest::newRow("a value the SQLite driver cannot receive is named")
        << "DRIVER={SQLite};Database=/srv/a.db;Note={a;b}" << "odbc" << "sqlite.so" << QString()
        << QStringList{"Note"};
}

void TestConvertOdbc::driverReceivesWhatTheInputSaid()
{
    QFETCH(QString, input);
    QFETCH(QString, form);
    QFETCH(QString, loads);
    QFETCH(QString, expected);
    QFETCH(QStringList, dropped);
    input = expand(input);

    const ConvertRun run = runConvert({QStringLiteral("--with-password"), QStringLiteral("--to"), form, input});
    QVERIFY2(run.exitCode == cli::Success, qPrintable(run.err));
    QStringList named;
    for (const QString &line : run.err.split(u'\n', Qt::SkipEmptyParts)) {
        // A keyword the driver does not read is named on a line of its own (see below).
        if (line.contains(QLatin1String(" does not know this keyword, and ignores it")))
            continue;
        QVERIFY2(line.startsWith(QStringLiteral("Left out: ")) && line.endsWith(u')'), qPrintable(line));
        named.append(line.mid(10).section(QStringLiteral(" ("), 0, 0));
    }
    QCOMPARE(named, dropped);
    const QString output = run.out.trimmed();
    if (form == u"oledb")
        QVERIFY2(isOdbcProvider(parseOleDb(output).properties.value(u"Provider")), qPrintable(output));
    const QString before = expected.isEmpty() ? odbcStringOf(input) : expected;
    const QString after = odbcStringOf(output);

    QMap<QString, QString> said = meaning(before);
    for (const QString &keyword : dropped)
        said.remove(keyword.toLower());
    if (loads.isEmpty()) {
        // The driver manager cannot load what is installed nowhere; both strings fail alike, and
        // name the same target.
        QVERIFY(!connect(before).ok);
        QVERIFY(!connect(after).ok);
        QCOMPARE(meaning(after), said);
        return;
    }
    const Connection wanted = connect(before);
    QVERIFY2(wanted.ok, qPrintable(before));
    QCOMPARE(wanted.loaded, loads);
    const Connection got = connect(after);
    QVERIFY2(got.ok, qPrintable(output));
    QCOMPARE(got.loaded, loads);
    QMap<QString, QString> received = meaning(wanted.received);
    for (const QString &keyword : dropped)
        received.remove(keyword.toLower());
    QCOMPARE(meaning(got.received), received);
}

void TestConvertOdbc::namesKeywordsTheDriverIgnores_data()
{
    QTest::addColumn<QString>("to");
    QTest::newRow("to ODBC, which keeps them") << "odbc";
    QTest::newRow("to a libpq URI, which leaves them out") << "libpq-uri";
}

// psqlODBC ignores a keyword it does not read, so a typo would connect elsewhere in silence:
// convert names each, with the keyword meant, whatever form it writes; a string of keywords the
// driver reads gets no such note.
void TestConvertOdbc::namesKeywordsTheDriverIgnores()
{
    QFETCH(QString, to);
    const ConvertRun typos = runConvert(
        {QStringLiteral("--to"), to, QStringLiteral("DRIVER={PostgreSQL Unicode};Servr=h;Databse=x;UID=u")});
    QCOMPARE(typos.exitCode, 0);
    QVERIFY2(typos.err.contains(QLatin1String("Servr: PostgreSQL's driver does not know this keyword, and ignores it; "
                                             "did you mean Servername?")),
             qPrintable(typos.err));
    QVERIFY2(typos.err.contains(QLatin1String("Databse: PostgreSQL's driver does not know this keyword, and ignores "
                                             "it; did you mean Database?")),
             qPrintable(typos.err));
    const ConvertRun clean = runConvert(
        {QStringLiteral("--to"), to, QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=h;ReadOnly=1;UID=u")});
    QCOMPARE(clean.exitCode, 0);
    QVERIFY2(!clean.err.contains(QLatin1String("does not know")), qPrintable(clean.err));
}

QTEST_GUILESS_MAIN(TestConvertOdbc)
#include "tst_convertodbc.moc"
