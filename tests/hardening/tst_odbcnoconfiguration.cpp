// unixODBC without its configuration: CMake runs this test twice, with ODBCSYSINI pointing at a
// folder without odbcinst.ini, and at one whose odbcinst.ini lists no driver. (The driver
// manager keeps the folder it read first for the life of the process, so each case needs a
// process of its own.) The catalogue is empty, and a connection test fails with the driver
// manager's reason, without the password.

#include "ConnectionTest.h"
#include "OdbcCatalogue.h"
#include "Secrets.h"

#include <QTest>

using namespace datalinks;

class TestOdbcNoConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void catalogueIsEmptyAndTestFailsClearly()
    {
        QVERIFY(QFileInfo(ConnectionTest::defaultHelperProgram()).isExecutable());
        QVERIFY(!QFileInfo::exists(qEnvironmentVariable("ODBCSYSINI") + "/odbcinst.ini")
                || QFileInfo(qEnvironmentVariable("ODBCSYSINI") + "/odbcinst.ini").size() < 100);
        QVERIFY(installedDrivers().isEmpty());
        QVERIFY(dataSources().isEmpty());

        const QString password = specialPassword();
        const TestResult result =
            testConnection({{"DRIVER", "PostgreSQL Unicode"}, {"UID", "quorlin"}, {"PWD", password}}, 2);
        QCOMPARE(result.status, TestResult::Status::Failure);
        // Without a section of that name the driver manager takes the name for a library file.
        QVERIFY2(result.message.contains("PostgreSQL Unicode") && result.message.contains("not found"),
                 qPrintable(result.message));
        QVERIFY(!containsAny(result.message.toUtf8(), leakedForms(password)));
    }
};

QTEST_GUILESS_MAIN(TestOdbcNoConfiguration)
#include "tst_odbcnoconfiguration.moc"
