#include "DriverKeywords.h"

#include <QSet>
#include <QTest>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::DriverFamily)
Q_DECLARE_METATYPE(datalinks::KeywordRole)

class TestDriverKeywords : public QObject
{
    Q_OBJECT

private slots:
    void tablesAreConsistent_data();
    void tablesAreConsistent();
    void genericHasTheCommonFields();
    void findsKeywordsAndAliases_data();
    void findsKeywordsAndAliases();
    void knowsSecrets_data();
    void knowsSecrets();
    void recognisesFamilies_data();
    void recognisesFamilies();
};

static void addFamilies()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::newRow("generic") << DriverFamily::Generic;
    QTest::newRow("psqlODBC") << DriverFamily::PostgreSQL;
    QTest::newRow("MariaDB") << DriverFamily::MariaDB;
    QTest::newRow("SQLite") << DriverFamily::SQLite;
    QTest::newRow("FreeTDS") << DriverFamily::FreeTDS;
}

void TestDriverKeywords::tablesAreConsistent_data() { addFamilies(); }

void TestDriverKeywords::tablesAreConsistent()
{
    QFETCH(DriverFamily, family);
    const QList<KeywordInfo> &table = keywordsFor(family);
    QVERIFY(!table.isEmpty());
    QSet<QString> seen;
    QSet<KeywordRole> roles;
    for (const KeywordInfo &k : table) {
        QVERIFY2(!k.keyword.isEmpty() && !k.label.isEmpty(), qPrintable(k.keyword));
        QVERIFY2(!seen.contains(k.keyword.toLower()), qPrintable(k.keyword));
        seen.insert(k.keyword.toLower());
        // Each entry is found by its own name: no alias of an earlier entry shadows it.
        QCOMPARE(findKeyword(family, k.keyword), &k);
        if (k.kind == KeywordKind::Choice)
            QVERIFY2(k.choices.contains(k.defaultValue), qPrintable(k.keyword));
        else
            QVERIFY2(k.choices.isEmpty(), qPrintable(k.keyword));
        if (k.kind == KeywordKind::Number && !k.defaultValue.isEmpty()) {
            bool ok = false;
            k.defaultValue.toInt(&ok);
            QVERIFY2(ok, qPrintable(k.keyword));
        }
        if (k.role != KeywordRole::None) {
            QVERIFY2(!roles.contains(k.role), qPrintable(k.keyword));
            roles.insert(k.role);
        }
        if (k.role == KeywordRole::Password)
            QCOMPARE(k.kind, KeywordKind::Password);
    }
    // Every family names its database and, where it has one, its password.
    QVERIFY(roles.contains(KeywordRole::Database));
    QVERIFY(roles.contains(KeywordRole::Password));
}

void TestDriverKeywords::genericHasTheCommonFields()
{
    QList<KeywordRole> roles;
    for (const KeywordInfo &k : keywordsFor(DriverFamily::Generic))
        roles << k.role;
    QCOMPARE(roles, (QList<KeywordRole>{KeywordRole::Server, KeywordRole::Port, KeywordRole::Database,
                                        KeywordRole::User, KeywordRole::Password}));
}

void TestDriverKeywords::findsKeywordsAndAliases_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("keyword"); // empty: unknown

    QTest::newRow("psqlODBC UID is Username") << DriverFamily::PostgreSQL << "uid" << "Username";
    QTest::newRow("psqlODBC Server is Servername") << DriverFamily::PostgreSQL << "SERVER" << "Servername";
    QTest::newRow("psqlODBC abbreviation") << DriverFamily::PostgreSQL << "A6" << "ConnSettings";
    QTest::newRow("MariaDB PASSWORD is PWD") << DriverFamily::MariaDB << "password" << "PWD";
    QTest::newRow("MariaDB DB is DATABASE") << DriverFamily::MariaDB << "db" << "DATABASE";
    QTest::newRow("SQLite NoCreat") << DriverFamily::SQLite << "nocreat" << "NoCreat";
    QTest::newRow("FreeTDS Address is Server") << DriverFamily::FreeTDS << "Address" << "Server";
    QTest::newRow("unknown keyword") << DriverFamily::FreeTDS << "Frobnicate" << "";
}

void TestDriverKeywords::findsKeywordsAndAliases()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, asked);
    QFETCH(QString, keyword);
    const KeywordInfo *k = findKeyword(family, asked);
    QCOMPARE(k ? k->keyword : QString(), keyword);
}

void TestDriverKeywords::knowsSecrets_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("secret");

    QTest::newRow("psqlODBC Password") << DriverFamily::PostgreSQL << "password" << true;
    QTest::newRow("psqlODBC PWD alias") << DriverFamily::PostgreSQL << "PWD" << true;
    QTest::newRow("MariaDB key password") << DriverFamily::MariaDB << "TLSKEYPWD" << true;
    QTest::newRow("generic PWD on any driver") << DriverFamily::SQLite << "Pwd" << true;
    QTest::newRow("generic: a secret of any family") << DriverFamily::Generic << "TLSKEYPWD" << true;
    QTest::newRow("user name is no secret") << DriverFamily::PostgreSQL << "Username" << false;
    QTest::newRow("database is no secret") << DriverFamily::Generic << "Database" << false;
}

void TestDriverKeywords::knowsSecrets()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, keyword);
    QFETCH(bool, secret);
    QCOMPARE(isSecretKeyword(family, keyword), secret);
}

void TestDriverKeywords::recognisesFamilies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("library");
    QTest::addColumn<DriverFamily>("family");

    QTest::newRow("Debian psqlODBC") << "PostgreSQL Unicode" << "psqlodbcw.so" << DriverFamily::PostgreSQL;
    QTest::newRow("psqlODBC by library only") << "pg" << "/opt/lib/psqlodbca.so" << DriverFamily::PostgreSQL;
    QTest::newRow("MariaDB") << "MariaDB Unicode" << "libmaodbc.so" << DriverFamily::MariaDB;
    QTest::newRow("MySQL name") << "MySQL ODBC 8.0 Unicode Driver" << "" << DriverFamily::MariaDB;
    QTest::newRow("SQLite3") << "SQLite3" << "libsqlite3odbc.so" << DriverFamily::SQLite;
    QTest::newRow("FreeTDS") << "FreeTDS" << "libtdsodbc.so" << DriverFamily::FreeTDS;
    QTest::newRow("FreeTDS by library under another name") << "Corporate SQL" << "/usr/lib/odbc/libtdsodbc.so"
                                                            << DriverFamily::FreeTDS;
    QTest::newRow("name decides over library") << "PostgreSQL via proxy" << "libmaodbc.so"
                                               << DriverFamily::PostgreSQL;
    QTest::newRow("folder names do not count") << "Acme" << "/opt/postgres/lib/libacme.so" << DriverFamily::Generic;
    QTest::newRow("unknown") << "Acme" << "libacme.so" << DriverFamily::Generic;
}

void TestDriverKeywords::recognisesFamilies()
{
    QFETCH(QString, name);
    QFETCH(QString, library);
    QFETCH(DriverFamily, family);
    QCOMPARE(familyOf(name, library), family);
}

QTEST_GUILESS_MAIN(TestDriverKeywords)
#include "tst_driverkeywords.moc"
