/*
 * Passes connection strings through the forms that findForm returns, and pins how TLS and log-on
 * settings cross between text and the typed SecuritySettings. Four table-driven tests share the
 * work: one reads, writes and reads again; one writes hand-built settings and compares the exact
 * text and the named losses; one checks that values without a typed meaning stay parameters; one
 * reads strict encryption and writes it in several forms. Small builders make the settings for the
 * rows, which share only constant file names, so the tests can run in any order.
 */
#include "Forms.h"
#include "FormsTestSupport.h"

#include <QTest>

using namespace datalinks;

// QTest keeps table columns by metatype, so addColumn and QFETCH need SecuritySettings to be one.
// The macro has to stand at global scope, with the type's full name.
Q_DECLARE_METATYPE(datalinks::SecuritySettings)

// TLS and log-on settings as each form spells them, by each driver's documentation: read into the
// connection's typed settings, written back in the target's own keys, and what a target cannot
// say named, as weakening the connection where it does.
class TestFormsSecurity : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs the slots by name: it runs the one ending in _data first to fill the table, then
    // its partner once per row. Renaming one of a pair without the other separates the test from
    // its rows.
    void readsEachFormsKeys_data();
    void readsEachFormsKeys();
    void writesEachFormsKeys_data();
    void writesEachFormsKeys();
    void strictEncryptionIsNeverDroppedSilently_data();
    void strictEncryptionIsNeverDroppedSilently();
    void keepsValuesItDoesNotKnowAsWritten_data();
    void keepsValuesItDoesNotKnowAsWritten();
};

namespace {

// Sets a mode in every case, and leaves the host name and integrated security at their defaults. A
// row that expects no mode must therefore start from a plain SecuritySettings.
SecuritySettings tls(TlsMode mode, const QString &ca = {}, const QString &cert = {}, const QString &key = {})
{
    SecuritySettings s;
    s.tlsMode = mode;
    s.caFile = ca;
    s.certFile = cert;
    s.keyFile = key;
    return s;
}

// Takes the settings by value and returns the changed copy, so that builders nest:
// withHostName(tls(...), name) keeps the mode and adds the name.
SecuritySettings withHostName(SecuritySettings s, const QString &name)
{
    s.hostNameInCertificate = name;
    return s;
}

SecuritySettings integrated(SecuritySettings s, bool on)
{
    s.integratedSecurity = on;
    return s;
}

// Only names: no test here creates the files. They hold slashes but no blanks or semicolons, so
// key=value rows can join them in as they stand, while the URL writers' expected texts show each
// slash as %2F.
const QString ca = QStringLiteral("/etc/ssl/ca.pem");
const QString cert = QStringLiteral("/home/u/client.crt");
const QString key = QStringLiteral("/home/u/client.key");

} // namespace

void TestFormsSecurity::readsEachFormsKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formId");
    QTest::addColumn<SecuritySettings>("expected");

    // In these rows + binds tighter than <<, so the joined pieces make one text column. A bare
    // literal also lands in the table as a QString, which the column type requires.
    QTest::newRow("libpq keywords") << "host=h sslmode=verify-ca sslrootcert=" + ca + " sslcert=" + cert + " sslkey=" + key
                                    << "libpq-keywords" << tls(TlsMode::VerifyCa, ca, cert, key);
    // The same ssl=true means different modes by form: Require in a libpq URI, but VerifyFull in
    // the pgjdbc row below. The two readers cannot share one rule for it.
    QTest::newRow("libpq URI, ssl=true is require") << "postgresql://h/d?ssl=true" << "libpq-uri"
                                                    << tls(TlsMode::Require);
    QTest::newRow("pgjdbc, same names") << "jdbc:postgresql://h/d?sslmode=require&sslrootcert=" + ca << "jdbc"
                                        << tls(TlsMode::Require, ca);
    QTest::newRow("pgjdbc, ssl=true without sslmode is verify-full") << "jdbc:postgresql://h/d?ssl=true" << "jdbc"
                                                                     << tls(TlsMode::VerifyFull);
    // An empty value counts as true here, so this row expects the same mode as ssl=true.
    QTest::newRow("pgjdbc, ssl with no value") << "jdbc:postgresql://h/d?ssl=" << "jdbc" << tls(TlsMode::VerifyFull);
    QTest::newRow("SQLAlchemy psycopg2, libpq's keys") << "postgresql+psycopg2://u@h/d?sslmode=verify-full&sslkey=" + key
                                                       << "sqlalchemy" << tls(TlsMode::VerifyFull, {}, {}, key);
    QTest::newRow("Npgsql") << "Host=h;SSL Mode=VerifyCA;Root Certificate=" + ca + ";SSL Certificate=" + cert
                                   + ";SSL Key=" + key
                            << "dotnet" << tls(TlsMode::VerifyCa, ca, cert, key);
    // The value of pqopt is itself a libpq keyword list, with its own '=' signs and blanks, held
    // together by the braces. The mode comes from the outer SSLmode and the files from the inner
    // list; no sslkey is given, so the key file stays empty.
    QTest::newRow("psqlODBC, files in pqopt") << "DRIVER={PostgreSQL Unicode};Servername=h;SSLmode=verify-full;"
                                                 "pqopt={sslrootcert=" + ca + " sslcert=" + cert + "}"
                                              << "odbc" << tls(TlsMode::VerifyFull, ca, cert);
    // With no SSLmode outside, the mode inside pqopt has to be found, or the connection would look
    // as if it had none.
    QTest::newRow("psqlODBC, sslmode in pqopt") << "DRIVER={PostgreSQL Unicode};Servername=h;pqopt={sslmode=require}"
                                                << "odbc" << tls(TlsMode::Require);
    QTest::newRow("MariaDB ODBC, SSLVERIFY") << "DRIVER={MariaDB Unicode};SERVER=h;SSLVERIFY=1;SSLCA=" + ca
                                                    + ";SSLCERT=" + cert + ";SSLKEY=" + key
                                             << "odbc" << tls(TlsMode::VerifyFull, ca, cert, key);
    // The key's name suggests more than the row expects: FORCETLS=1 without SSLVERIFY reads as
    // Prefer, not Require.
    QTest::newRow("MariaDB ODBC, FORCETLS alone uses TLS when offered")
        << "DRIVER={MariaDB Unicode};SERVER=h;FORCETLS=1" << "odbc" << tls(TlsMode::Prefer);
    QTest::newRow("MySQL URI") << "mysql://u@h/d?ssl-mode=VERIFY_IDENTITY&ssl-ca=" + ca + "&ssl-cert=" + cert
                                      + "&ssl-key=" + key
                               << "mysql-uri" << tls(TlsMode::VerifyFull, ca, cert, key);
    QTest::newRow("MySqlConnector") << "Server=h;User ID=u;SslMode=Required;SslCa=" + ca << "dotnet"
                                    << tls(TlsMode::Require, ca);
    // These three rows go together: TLS switched on checks everything (VerifyFull),
    // trustServerCertificate=true lowers that to Require, and disableSslHostnameVerification=true
    // lowers it to VerifyCa. Both spellings, useSsl and useSSL, are taken.
    QTest::newRow("MariaDB Connector/J 2, verifying") << "jdbc:mariadb://h/d?useSsl=true&serverSslCert=" + ca
                                                      << "jdbc" << tls(TlsMode::VerifyFull, ca);
    QTest::newRow("MariaDB Connector/J 2, trusting") << "jdbc:mariadb://h/d?useSSL=true&trustServerCertificate=true"
                                                     << "jdbc" << tls(TlsMode::Require);
    QTest::newRow("MariaDB Connector/J 2, no host name check")
        << "jdbc:mariadb://h/d?useSsl=true&disableSslHostnameVerification=true" << "jdbc" << tls(TlsMode::VerifyCa);
    QTest::newRow("MariaDB Connector/J 3, sslMode") << "jdbc:mariadb://h/d?sslMode=verify-ca" << "jdbc"
                                                    << tls(TlsMode::VerifyCa);
    QTest::newRow("SqlClient, encrypted and checked")
        << "Server=h;Initial Catalog=d;Encrypt=True;HostNameInCertificate=db.example.com" << "dotnet"
        << withHostName(tls(TlsMode::VerifyFull), QStringLiteral("db.example.com"));
    // The flag is taken as yes as well as True. Trusting the certificate brings the mode down from
    // the VerifyFull of the row above to Require.
    QTest::newRow("SqlClient, certificate trusted") << "Server=h;Encrypt=yes;TrustServerCertificate=true" << "dotnet"
                                                    << tls(TlsMode::Require);
    // No Encrypt key is present, so the expected settings have no mode at all, only the log-on
    // flag; SSPI counts as on.
    QTest::newRow("SqlClient, integrated security")
        << "Server=h;Initial Catalog=d;Integrated Security=SSPI" << "dotnet" << integrated({}, true);
    // An explicit trustServerCertificate=false reads like its absence would in the SqlClient row:
    // VerifyFull. The wildcard in the host name is kept as text.
    QTest::newRow("SQL Server JDBC") << "jdbc:sqlserver://h;encrypt=true;trustServerCertificate=false;"
                                        "hostNameInCertificate=*.example.com;integratedSecurity=true"
                                     << "jdbc"
                                     << integrated(withHostName(tls(TlsMode::VerifyFull), QStringLiteral("*.example.com")),
                                                   true);
    QTest::newRow("FreeTDS ODBC") << "DRIVER={FreeTDS};Server=h;Encryption=require;Trusted_Connection=Yes" << "odbc"
                                  << integrated(tls(TlsMode::Require), true);
    // The files alone imply no mode. The settings are filled in by hand because tls() would set
    // one.
    QTest::newRow("SQLAlchemy PyMySQL, its ssl dict's files") << "mysql+pymysql://u@h/d?ssl_ca=" + ca + "&ssl_cert=" + cert
                                                                + "&ssl_key=" + key
                                                         << "sqlalchemy" << [] {
                                                                SecuritySettings s;
                                                                s.caFile = ca;
                                                                s.certFile = cert;
                                                                s.keyFile = key;
                                                                return s;
                                                            }();
    // The ODBC string is percent-encoded inside the URL: %3D is '=' and %3B is ';', so it decodes
    // to DRIVER=FreeTDS;Server=h;Database=d;Encryption=require. The security settings come from
    // that inner string, with or without a database in it.
    QTest::newRow("SQLAlchemy odbc_connect, FreeTDS's keys and a database")
        << "mssql+pyodbc:///?odbc_connect=DRIVER%3DFreeTDS%3BServer%3Dh%3BDatabase%3Dd%3BEncryption%3Drequire"
        << "sqlalchemy" << tls(TlsMode::Require);
    QTest::newRow("SQLAlchemy odbc_connect, FreeTDS's keys")
        << "mssql+pyodbc:///?odbc_connect=DRIVER%3DFreeTDS%3BServer%3Dh%3BEncryption%3Drequire" << "sqlalchemy"
        << tls(TlsMode::Require);
}

// Each key is read into the typed settings and no longer stands as a parameter of its own; the
// form writes them back to a text that reads to the same settings, with nothing left out.
void TestFormsSecurity::readsEachFormsKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, formId);
    QFETCH(SecuritySettings, expected);
    const Form *form = findForm(formId);
    const FormResult read = form->read(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.settings.security, expected);
    // A pqopt left among the parameters would state the same TLS settings a second time, beside
    // the typed ones.
    for (const Parameter &p : read.settings.parameters)
        QVERIFY2(p.key != u"pqopt", qPrintable(p.value));
    const FormText written = form->write(read.settings, WriteOptions{true});
    // A SQLAlchemy URL for SQL Server writes no TLS keys of its own: they go inside odbc_connect
    // in FreeTDS's keywords, for FreeTDS alone, since the driver named decides their spelling.
    QVERIFY2(written.leftOut.isEmpty(), qPrintable(written.leftOut.value(0).name));
    const FormResult again = form->read(written.text);
    QVERIFY2(again.ok, qPrintable(written.text));
    // Settings are compared, not texts, because the writer may pick another spelling: pgjdbc's
    // ssl=true reads as VerifyFull, which is written as sslmode=verify-full and reads back the
    // same.
    QCOMPARE(again.settings, read.settings);
}

void TestFormsSecurity::writesEachFormsKeys_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<SecuritySettings>("security");
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("weakened"); // the names of the losses that weaken security
    QTest::addColumn<QStringList>("leftOut");  // the names of the others

    const auto PG = DriverFamily::PostgreSQL;
    const auto MY = DriverFamily::MariaDB;
    // SQL Server rows use the FreeTDS family for every form, so the form id, not the family,
    // separates SqlClient, JDBC and ODBC spellings.
    const auto MS = DriverFamily::FreeTDS;
    const SecuritySettings all = tls(TlsMode::VerifyFull, ca, cert, key);
    QTest::newRow("libpq URI") << PG << all << "libpq-uri"
                               << "postgresql://h?sslmode=verify-full&sslrootcert=%2Fetc%2Fssl%2Fca.pem&sslcert="
                                  "%2Fhome%2Fu%2Fclient.crt&sslkey=%2Fhome%2Fu%2Fclient.key"
                               << QStringList() << QStringList();
    // Empty file names write no key: the text ends after sslrootcert, with no empty sslcert or
    // sslkey.
    QTest::newRow("pgjdbc") << PG << tls(TlsMode::VerifyCa, ca) << "jdbc"
                            << "jdbc:postgresql://h/?sslmode=verify-ca&sslrootcert=%2Fetc%2Fssl%2Fca.pem"
                            << QStringList() << QStringList();
    QTest::newRow("Npgsql") << PG << all << "dotnet"
                            << "Host=h;SSL Mode=VerifyFull;Root Certificate=" + ca + ";SSL Certificate=" + cert
                                   + ";SSL Key=" + key
                            << QStringList() << QStringList();
    // The three files become one blank-separated keyword list under pqopt, while the mode goes to
    // SSLmode. The expected text has no braces, though the reading rows above take them.
    QTest::newRow("psqlODBC: SSLmode, files in pqopt")
        << PG << all << "odbc"
        << "DRIVER=PostgreSQL Unicode;Servername=h;SSLmode=verify-full;pqopt=sslrootcert=" + ca + " sslcert=" + cert
               + " sslkey=" + key
        << QStringList() << QStringList();
    // Integrated security that cannot be written is reported, but among the ordinary losses, not
    // those that weaken the connection.
    QTest::newRow("PostgreSQL has no integrated security key")
        << PG << integrated({}, true) << "libpq-keywords" << "host=h" << QStringList()
        << QStringList{"Integrated security"};
    // Require is written as SSLVERIFY=1, which reads back as VerifyFull. The mode changes on the
    // way, but only to a stricter one, so nothing is named as left out.
    QTest::newRow("MariaDB ODBC: require is checked, which is more")
        << MY << tls(TlsMode::Require, ca) << "odbc" << "DRIVER=MariaDB Unicode;SERVER=h;SSLVERIFY=1;SSLCA=" + ca
        << QStringList() << QStringList();
    QTest::newRow("MySQL URI: allow is prefer") << MY << tls(TlsMode::Allow) << "mysql-uri"
                                                << "mysql://h?ssl-mode=PREFERRED" << QStringList() << QStringList();
    QTest::newRow("MySqlConnector") << MY << tls(TlsMode::VerifyCa, ca, cert, key) << "dotnet"
                                    << "Server=h;SSL Mode=VerifyCA;SslCa=" + ca + ";SslCert=" + cert + ";SslKey=" + key
                                    << QStringList() << QStringList();
    // verify-ca is spelled by two flags together: useSsl=true alone would mean VerifyFull. Losing
    // the client certificate and key counts as weakening.
    QTest::newRow("MariaDB Connector/J: no client key file")
        << MY << tls(TlsMode::VerifyCa, ca, cert, key) << "jdbc"
        << "jdbc:mariadb://h/?useSsl=true&disableSslHostnameVerification=true&serverSslCert=" + ca
        << QStringList{"Client certificate file", "Client key file"} << QStringList();
    QTest::newRow("SQLAlchemy MySQL: the files, no TLS mode")
        << MY << tls(TlsMode::Require, ca, cert, key) << "sqlalchemy"
        << "mysql+pymysql://h/?ssl_ca=%2Fetc%2Fssl%2Fca.pem&ssl_cert=%2Fhome%2Fu%2Fclient.crt&ssl_key=%2Fhome%2Fu%2Fclient.key"
        << QStringList{"TLS mode require"} << QStringList();
    // Compare the row above: a lost require weakens the connection, a lost prefer does not, since
    // prefer never guaranteed TLS.
    QTest::newRow("MariaDB Connector/J: prefer cannot be said, and is no loss of safety")
        << MY << tls(TlsMode::Prefer) << "jdbc" << "jdbc:mariadb://h/" << QStringList()
        << QStringList{"TLS mode prefer"};
    QTest::newRow("SqlClient: require trusts the certificate")
        << MS << integrated(tls(TlsMode::Require), true) << "dotnet"
        << "Data Source=h;Encrypt=True;TrustServerCertificate=True;Integrated Security=True" << QStringList()
        << QStringList();
    // VerifyCa has no spelling of its own here and gets the one for VerifyFull, so the host name
    // is checked too and no loss is named.
    QTest::newRow("SQL Server JDBC: verify-ca is checked in full")
        << MS << withHostName(tls(TlsMode::VerifyCa), QStringLiteral("db.example.com")) << "jdbc"
        << "jdbc:sqlserver://h;encrypt=true;trustServerCertificate=false;hostNameInCertificate=db.example.com"
        << QStringList() << QStringList();
    QTest::newRow("SQL Server JDBC: no CA file key") << MS << tls(TlsMode::Require, ca) << "jdbc"
                                                     << "jdbc:sqlserver://h;encrypt=true;trustServerCertificate=true"
                                                     << QStringList{"CA certificate file"} << QStringList();
    // The mode is both written in part and reported: Encryption=require keeps the encryption, and
    // the missing certificate check is named as weakening.
    QTest::newRow("FreeTDS: encryption without a certificate check")
        << MS << tls(TlsMode::VerifyFull) << "odbc" << "DRIVER=FreeTDS;Server=h;Encryption=require;"
        << QStringList{"TLS mode verify-full"} << QStringList();
    // With TLS disabled there is no certificate to compare the name with, so its loss is an
    // ordinary one.
    QTest::newRow("FreeTDS: no host name in certificate")
        << MS << withHostName(tls(TlsMode::Disable), QStringLiteral("x")) << "odbc"
        << "DRIVER=FreeTDS;Server=h;Encryption=off;" << QStringList() << QStringList{"Host name in certificate"};
    QTest::newRow("SQLite has no TLS") << DriverFamily::SQLite << tls(TlsMode::Require) << "jdbc" << "jdbc:sqlite:"
                                       << QStringList{"TLS mode require"} << QStringList();
}

void TestFormsSecurity::writesEachFormsKeys()
{
    QFETCH(DriverFamily, family);
    QFETCH(SecuritySettings, security);
    QFETCH(QString, formId);
    QFETCH(QString, expected);
    QFETCH(QStringList, weakened);
    QFETCH(QStringList, leftOut);
    ConnectionSettings settings;
    settings.family = family;
    // SQLite has no server, and its expected text is a bare jdbc:sqlite: prefix. The other
    // families get host h with an empty second field, so no port shows in their texts.
    if (family != DriverFamily::SQLite)
        settings.hosts = {{QStringLiteral("h"), QString()}};
    settings.security = security;
    const FormText written = findForm(formId)->write(settings, WriteOptions{true});
    QCOMPARE(written.text, expected);
    QStringList weakenedNames;
    QStringList otherNames;
    // Sorts the names into two lists but keeps the writer's order within each, so the comparisons
    // below also fix the order in which losses are reported.
    for (const Omission &omission : written.leftOut)
        (omission.weakensSecurity ? weakenedNames : otherNames).append(omission.name);
    QCOMPARE(weakenedNames, weakened);
    QCOMPARE(otherNames, leftOut);
}

void TestFormsSecurity::keepsValuesItDoesNotKnowAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formId");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("libpq, a mode it does not define") << "host=h sslmode=strict" << "libpq-keywords"
                                                      << QStringList{"sslmode"};
    // ssl=true alone would read as VerifyFull. Beside an sslmode that is not understood it must
    // not decide the mode, so both keys stay.
    QTest::newRow("pgjdbc, ssl beside an unknown sslmode") << "jdbc:postgresql://h/d?sslmode=x&ssl=true" << "jdbc"
                                                           << QStringList{"sslmode", "ssl"};
    // The trust flag only qualifies Encrypt, so it stays with it; read alone, it would lose the
    // value it belongs to.
    QTest::newRow("SqlClient, Encrypt=Strict and the trust with it")
        << "Server=h;Encrypt=Strict;TrustServerCertificate=true" << "dotnet"
        << QStringList{"Encrypt", "TrustServerCertificate"};
    QTest::newRow("SqlClient, trust without Encrypt depends on the version")
        << "Server=h;Initial Catalog=d;TrustServerCertificate=true" << "dotnet" << QStringList{"TrustServerCertificate"};
    // SSLVERIFY=1 is valid by itself, yet one unreadable flag keeps the pair as written, with no
    // mode taken from half of it.
    QTest::newRow("MariaDB ODBC, a flag that is not 0 or 1") << "DRIVER={MariaDB Unicode};SERVER=h;SSLVERIFY=1;FORCETLS=yes"
                                                             << "odbc" << QStringList{"SSLVERIFY", "FORCETLS"};
    QTest::newRow("MariaDB Connector/J, both generations' keys")
        << "jdbc:mariadb://h/d?sslMode=trust&useSsl=true" << "jdbc" << QStringList{"sslMode", "useSsl"};
}

// A value the driver's documentation does not define, and the keys read with it, stay as
// written: nothing is guessed, and the form writes them back as they were.
void TestFormsSecurity::keepsValuesItDoesNotKnowAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, formId);
    QFETCH(QStringList, kept);
    const FormResult read = findForm(formId)->read(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    QVERIFY(!read.settings.security.tlsMode);
    QStringList keys;
    for (const Parameter &p : read.settings.parameters)
        keys.append(p.key);
    // The whole list is compared in order, so a dropped key fails, and so does an extra one, such
    // as a server or database left among the parameters.
    QCOMPARE(keys, kept);
}

void TestFormsSecurity::strictEncryptionIsNeverDroppedSilently_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formId");
    // One flag states both outcomes: true means the text holds the strict mode and no security
    // loss is named, false means the reverse.
    QTest::addColumn<bool>("carried");
    const QString sqlClient = QStringLiteral("Server=h;Encrypt=Strict;Initial Catalog=d");
    QTest::newRow("SqlClient to SqlClient") << sqlClient << "dotnet-sqlclient" << true;
    QTest::newRow("SqlClient to FreeTDS's ODBC") << sqlClient << "odbc" << false;
    QTest::newRow("SqlClient to SQL Server JDBC") << sqlClient << "jdbc" << false;
    QTest::newRow("SqlClient to pyodbc's SQLAlchemy URL") << sqlClient << "sqlalchemy" << false;
    QTest::newRow("SqlClient to OLE DB") << sqlClient << "oledb" << false;
}

// SQL Server's strict encryption is its strongest mode: a form that cannot say it writes a string
// that connects less safely, and says so as a loss of security, which convert refuses and Copy as
// asks about; the form that can say it carries it as written.
void TestFormsSecurity::strictEncryptionIsNeverDroppedSilently()
{
    QFETCH(QString, text);
    QFETCH(QString, formId);
    QFETCH(bool, carried);
    // The source is read by the SqlClient form in every row; formId names only the form to write.
    const FormResult read = findForm(u"dotnet-sqlclient")->read(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    const FormText written = findForm(formId)->write(read.settings, WriteOptions{true});
    QCOMPARE(written.text.contains(QLatin1String("Encrypt=Strict")), carried);
    // Taken with the check above, strict encryption is either in the text or reported as a loss; a
    // writer that drops it without a word fails here.
    QCOMPARE(securityLosses(written).isEmpty(), carried);
}

// Runs without a GUI application, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFormsSecurity)
#include "tst_forms_security.moc"
