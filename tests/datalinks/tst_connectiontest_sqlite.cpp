#include "ConnectionTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::PropertyList)

// Testing a SQLite connection through the real helper and driver must leave the file system as
// it was: a missing database is an error that names the file and the reason, never a new file.
class TestConnectionTestSqlite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingDatabaseIsNotCreated_data();
    void missingDatabaseIsNotCreated();
    void existingDatabaseIsLeftAlone();

private:
    QTemporaryDir m_dir;
};

void TestConnectionTestSqlite::initTestCase() { QVERIFY(m_dir.isValid()); }

void TestConnectionTestSqlite::missingDatabaseIsNotCreated_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<PropertyList>("extra");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "absent.db" << PropertyList() << "does not exist.";
    QTest::newRow("missing file, NoCreat=0 asked for") << "absent.db" << PropertyList{{"NoCreat", "0"}}
                                                       << "does not exist.";
    QTest::newRow("missing file, NoCreat in another case") << "absent.db" << PropertyList{{"nocreat", "no"}}
                                                           << "does not exist.";
    QTest::newRow("missing folder") << "no-such-folder/absent.db" << PropertyList()
                                    << "its folder \u201c%1\u201d does not exist";
}

void TestConnectionTestSqlite::missingDatabaseIsNotCreated()
{
    QFETCH(QString, database);
    QFETCH(PropertyList, extra);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(database);
    PropertyList properties{{"DRIVER", "SQLite3"}, {"Database", path}};
    for (const Property &p : extra)
        properties.set(p.keyword, p.value);

    const TestResult r = testConnection(properties, 5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.message.contains(u'\u201c' + path + u'\u201d'), qPrintable(r.message));
    QVERIFY2(r.message.contains(reason.arg(QFileInfo(path).absolutePath())), qPrintable(r.message));
    QVERIFY(!QFileInfo::exists(path));
    // Nor is a missing folder made on the way.
    QCOMPARE(QFileInfo::exists(QFileInfo(path).absolutePath()), !database.contains(u'/'));
}

// An empty file is an empty SQLite database: it opens, and stays empty.
void TestConnectionTestSqlite::existingDatabaseIsLeftAlone()
{
    const QString path = m_dir.filePath(QStringLiteral("empty.db"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const TestResult r = testConnection({{"DRIVER", "SQLite3"}, {"Database", path}, {"NoCreat", "0"}}, 5);
    QVERIFY2(r.status == TestResult::Status::Success, qPrintable(r.message));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"empty.db"});
}

QTEST_GUILESS_MAIN(TestConnectionTestSqlite)
#include "tst_connectiontest_sqlite.moc"
