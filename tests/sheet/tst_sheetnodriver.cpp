#include "DataLinkSheet.h"
#include "SheetControls.h"

#include <QDir>
#include <QLabel>
#include <QTest>

// The Provider tab when no driver can be used. unixODBC reads the location of its files once per
// process, so this program runs once for each fixture, and the fixture decides what is expected.
class tst_SheetNoDriver : public QObject
{
    Q_OBJECT

private slots:
    void namesDebianPackages();
};

void tst_SheetNoDriver::namesDebianPackages()
{
    const QHash<QString, QString> openings{
        {QStringLiteral("nodriver"), QStringLiteral("No ODBC driver is installed")},
        {QStringLiteral("unusable"), QStringLiteral("None of the ODBC drivers listed can be loaded")},
    };
    const QString fixture = QDir(qEnvironmentVariable("ODBCSYSINI")).dirName();
    QVERIFY2(openings.contains(fixture), qPrintable(fixture));

    DataLinkSheet sheet;
    QVERIFY(control<QLabel>(sheet, "NoDriverMessage")->isVisibleTo(&sheet));
    const QString text = control<QLabel>(sheet, "NoDriverMessage")->text();
    QVERIFY2(text.startsWith(openings.value(fixture)), qPrintable(text));
    for (const char *package : {"libsqliteodbc", "odbc-postgresql", "odbc-mariadb", "tdsodbc"})
        QVERIFY2(text.contains(QLatin1String(package)), package);
}

QTEST_MAIN(tst_SheetNoDriver)
#include "tst_sheetnodriver.moc"
