/*
 * Checks how presetFromPastedForm turns pasted text into sheet settings, with no window involved.
 * Its result has three outcomes: no preset when the text is left to another parser, a preset with
 * ok set and properties filled in, or a preset whose note says why reading failed. The table tests
 * compare the properties as one string through writeOdbc, so their order counts too. The driver
 * lookup is passed in as a function, which keeps the results independent of the drivers installed
 * on the machine.
 */
#include "PastedForms.h"
#include "PropertyText.h"

#include <QTest>

using namespace datalinks;

// QTest stores table columns as QVariant values, so the enum has to be known to the meta-type
// system.
Q_DECLARE_METATYPE(datalinks::DriverFamily)

// What Build makes of a pasted URL or another tool's string, apart from the window.
class TestPastedForms : public QObject
{
    Q_OBJECT

private slots:
    void fillsTheSheetFromAPastedForm_data();
    void fillsTheSheetFromAPastedForm();
    void leavesOdbcAndOleDbToTheGrammar_data();
    void leavesOdbcAndOleDbToTheGrammar();
    void explainsWhatCannotBeRead();
};

namespace {
QString fixtureDriver(DriverFamily family)
{
    // Only PostgreSQL counts as installed; the empty name for other families makes the rows below
    // show the fallback names, such as FreeTDS.
    return family == DriverFamily::PostgreSQL ? QStringLiteral("PG Fixture") : QString();
}
} // namespace

void TestPastedForms::fillsTheSheetFromAPastedForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<bool>("allowSaving");
    QTest::addColumn<QString>("note");

    QTest::newRow("libpq URI: installed driver, password kept, extra host named")
        << "postgresql://bob:s3cr3t@a:5433,b/app?sslmode=require"
        << "DRIVER=PG Fixture;Servername=a;Port=5433;Database=app;Username=bob;Password=s3cr3t;SSLmode=require"
        << DriverFamily::PostgreSQL << true
        << "Read from a libpq URI. Not carried over, having no place in the ODBC string: Host 2.";
    QTest::newRow("libpq keywords, a keyword psqlODBC has none for: in pqopt")
        << "host=/run/postgresql dbname=app keepalives=0 sslrootcert='/etc/a ca.pem'"
        << "DRIVER=PG Fixture;Servername=/run/postgresql;Database=app;pqopt=keepalives=0 sslrootcert='/etc/a ca.pem'"
        << DriverFamily::PostgreSQL << false << "Read from a libpq keyword/value string.";
    QTest::newRow("JDBC MariaDB: Debian's driver name when none is installed")
        << "jdbc:mariadb://h:3306/shop?user=u" << "DRIVER=MariaDB Unicode;SERVER=h;PORT=3306;DATABASE=shop;UID=u"
        << DriverFamily::MariaDB << false << "Read from a JDBC URL.";
    QTest::newRow("SQLAlchemy SQLite") << "sqlite:////srv/app.db" << "DRIVER=SQLite3;Database=/srv/app.db"
                                       << DriverFamily::SQLite << false << "Read from a SQLAlchemy URL.";
    // The server "sql,1433" is split into Server=sql and Port=1433. An empty password that is
    // written out still counts as given: PWD= is kept and saving is allowed.
    QTest::newRow(".NET SqlClient, empty password")
        << "Data Source=sql,1433;Initial Catalog=Sales;User ID=sa;Password=\"\""
        << "DRIVER=FreeTDS;Server=sql;Port=1433;Database=Sales;UID=sa;PWD=" << DriverFamily::FreeTDS << true
        << "Read from a .NET connection string.";
}

void TestPastedForms::fillsTheSheetFromAPastedForm()
{
    QFETCH(QString, text);
    QFETCH(QString, properties);
    QFETCH(DriverFamily, family);
    QFETCH(bool, allowSaving);
    QFETCH(QString, note);
    const std::optional<SheetPreset> preset = presetFromPastedForm(text, fixtureDriver);
    // Stops here when there is no preset, since the lines below dereference it.
    QVERIFY(preset);
    QVERIFY(preset->ok);
    QCOMPARE(writeOdbc(preset->settings.properties), properties);
    QCOMPARE(preset->settings.family, family);
    QCOMPARE(preset->settings.allowSavingPassword, allowSaving);
    QCOMPARE(preset->note, note);
}

void TestPastedForms::leavesOdbcAndOleDbToTheGrammar_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ODBC") << "DRIVER={PostgreSQL Unicode};Servername=h";
    QTest::newRow("OLE DB") << "Provider=MSDASQL.1;Data Source=x";
    QTest::newRow("a data-link file") << "File Name=/tmp/x.udl";
    QTest::newRow("pairs that no provider owns") << "Server=h;Database=d";
    QTest::newRow("empty") << "";
}

void TestPastedForms::leavesOdbcAndOleDbToTheGrammar()
{
    QFETCH(QString, text);
    QVERIFY(!presetFromPastedForm(text, fixtureDriver));
}

void TestPastedForms::explainsWhatCannotBeRead()
{
    // The port "5x" starts with a digit but is not a number. The note is compared whole, so it
    // cannot repeat the password from the URI either.
    const std::optional<SheetPreset> preset = presetFromPastedForm(u"postgresql://bob:s3cr3t@h:5x/app", fixtureDriver);
    QVERIFY(preset);
    QVERIFY(!preset->ok);
    QVERIFY(preset->settings.properties.isEmpty());
    QCOMPARE(preset->note, "This looks like a libpq URI, but it cannot be read at position 27: A port must be a number from 1 to 65535.");
}

QTEST_GUILESS_MAIN(TestPastedForms)
#include "tst_pastedforms.moc"
