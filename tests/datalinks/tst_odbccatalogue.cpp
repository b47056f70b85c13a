#include "DriverKeywords.h"
#include "OdbcCatalogue.h"

#include <QFileInfo>
#include <QTest>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::DriverFamily)

// Runs on the fixture odbcinst.ini/odbc.ini (ODBCSYSINI) and user odbc.ini (ODBCINI), through the
// real unixODBC driver manager.
class TestOdbcCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void listsDriversWithAttributes();
    void marksMissingLibraries_data();
    void marksMissingLibraries();
    void listsUserThenSystemDataSources();
    void findsFamilyOfProperties_data();
    void findsFamilyOfProperties();
};

static const DriverInfo *driverNamed(const QList<DriverInfo> &drivers, const QString &name)
{
    for (const DriverInfo &d : drivers) {
        if (d.name == name)
            return &d;
    }
    return nullptr;
}

void TestOdbcCatalogue::listsDriversWithAttributes()
{
    const QList<DriverInfo> drivers = installedDrivers();
    QStringList names;
    for (const DriverInfo &d : drivers)
        names << d.name;
    QCOMPARE(names, (QStringList{"SQLite3", "SQLite", "PostgreSQL Unicode", "MariaDB Unicode", "FreeTDS", "Crashing",
                                 "Gone", "Bare"}));
    const DriverInfo *pg = driverNamed(drivers, QStringLiteral("PostgreSQL Unicode"));
    QCOMPARE(pg->attributes.value(QStringLiteral("Description")),
             QStringLiteral("PostgreSQL ODBC driver (Unicode version)"));
    QCOMPARE(pg->attributes.value(QStringLiteral("Setup")), QStringLiteral("libodbcpsqlS.so"));
}

void TestOdbcCatalogue::marksMissingLibraries_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<DriverFamily>("family");

    // Bare names resolve in unixODBC's driver folder, as the driver manager loads them.
    QTest::newRow("SQLite3, installed") << "SQLite3" << false << DriverFamily::SQLite;
    QTest::newRow("Debian's stock SQLite entry, library absent") << "SQLite" << true << DriverFamily::SQLite;
    QTest::newRow("psqlODBC, absent setup library does not count") << "PostgreSQL Unicode" << false
                                                                    << DriverFamily::PostgreSQL;
    QTest::newRow("MariaDB") << "MariaDB Unicode" << false << DriverFamily::MariaDB;
    QTest::newRow("FreeTDS") << "FreeTDS" << false << DriverFamily::FreeTDS;
    QTest::newRow("absolute path that exists") << "Crashing" << false << DriverFamily::Generic;
    QTest::newRow("absolute path that does not exist") << "Gone" << true << DriverFamily::Generic;
    QTest::newRow("no Driver line") << "Bare" << true << DriverFamily::Generic;
}

void TestOdbcCatalogue::marksMissingLibraries()
{
    QFETCH(QString, driver);
    QFETCH(bool, missing);
    QFETCH(DriverFamily, family);
    const QList<DriverInfo> drivers = installedDrivers();
    const DriverInfo *d = driverNamed(drivers, driver);
    QVERIFY(d);
    QCOMPARE(d->libraryMissing, missing);
    QCOMPARE(d->missingReason.isEmpty(), !missing);
    QCOMPARE(d->family, family);
    if (!missing) {
        QVERIFY2(QFileInfo(d->driverLibrary).isAbsolute() && QFileInfo::exists(d->driverLibrary),
                 qPrintable(d->driverLibrary));
    }
}

void TestOdbcCatalogue::listsUserThenSystemDataSources()
{
    const QList<DataSourceInfo> sources = dataSources();
    QCOMPARE(sources.size(), 3);
    QCOMPARE(sources.at(0).name, QStringLiteral("Scratch"));
    QCOMPARE(sources.at(0).driver, QStringLiteral("SQLite3"));
    QVERIFY(!sources.at(0).system);
    QCOMPARE(sources.at(1).name, QStringLiteral("Shop"));
    QVERIFY(!sources.at(1).system);
    QCOMPARE(sources.at(2).name, QStringLiteral("Sales"));
    QCOMPARE(sources.at(2).driver, QStringLiteral("PostgreSQL Unicode"));
    QVERIFY(sources.at(2).system);
}

void TestOdbcCatalogue::findsFamilyOfProperties_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");
    QTest::addColumn<DriverFamily>("family");

    QTest::newRow("installed driver by name, any case") << "Driver" << "postgresql unicode" << DriverFamily::PostgreSQL;
    QTest::newRow("user data source") << "DSN" << "Scratch" << DriverFamily::SQLite;
    QTest::newRow("user data source on MariaDB") << "dsn" << "shop" << DriverFamily::MariaDB;
    QTest::newRow("system data source") << "DSN" << "Sales" << DriverFamily::PostgreSQL;
    QTest::newRow("library path as driver") << "DRIVER" << "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so"
                                            << DriverFamily::FreeTDS;
    QTest::newRow("unknown driver, known name") << "DRIVER" << "MySQL ODBC 8.0" << DriverFamily::MariaDB;
    QTest::newRow("unknown driver") << "DRIVER" << "Acme" << DriverFamily::Generic;
    QTest::newRow("unknown data source") << "DSN" << "Nowhere" << DriverFamily::Generic;
}

void TestOdbcCatalogue::findsFamilyOfProperties()
{
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(DriverFamily, family);
    QCOMPARE(familyForProperties(PropertyList{{keyword, value}}), family);
}

QTEST_GUILESS_MAIN(TestOdbcCatalogue)
#include "tst_odbccatalogue.moc"
