#include "DataSourceWriter.h"
#include "OdbcCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

// Data sources written through unixODBC's installer into a throwaway ODBCSYSINI/ODBCINI, then
// read back by the driver manager (the catalogue) and used by unixODBC's own isql.
class TestDataSourceWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void judgesNames_data();
    void judgesNames();
    void judgesValues_data();
    void judgesValues();
    void writesWhatIsqlConnectsWith();
    void replacesTheWholeDataSource();
    void writesSystemDataSources();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
    void knowsWhereItMayWrite();

private:
    QByteArray files() const;
    QTemporaryDir m_dir;
};

namespace {

// Runs isql on the data source, as a user would: "isql -v -b NAME", a query on its input.
QString isql(const QString &dsn, int *exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("isql"), {QStringLiteral("-v"), QStringLiteral("-b"), dsn});
    process.write("SELECT 1\n");
    process.closeWriteChannel();
    process.waitForFinished(20000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

QString iniSection(const QString &file, const QString &name)
{
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(ini.readAll());
    const qsizetype start = text.indexOf(u'[' + name + u']');
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QLatin1String("\n["), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

void TestDataSourceWriter::initTestCase()
{
    // Before any ODBC call: unixODBC settles where its files are once per process.
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::copy(QStringLiteral(QUORLIN_ODBCINST_INI), m_dir.filePath(QStringLiteral("odbcinst.ini"))));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("user")));
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("user/odbc.ini"))));
    QCOMPARE(dataSourceFile(DataSourceScope::User), m_dir.filePath(QStringLiteral("user/odbc.ini")));
    QCOMPARE(dataSourceFile(DataSourceScope::System), m_dir.filePath(QStringLiteral("odbc.ini")));
}

QByteArray TestDataSourceWriter::files() const
{
    QByteArray all;
    for (const QString &name : {QStringLiteral("odbc.ini"), QStringLiteral("user/odbc.ini")}) {
        QFile file(m_dir.filePath(name));
        all += name.toUtf8() + ':' + (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>")) + '\n';
    }
    return all;
}

void TestDataSourceWriter::judgesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // a fragment; empty: the name is fine

    QTest::newRow("plain") << "Sales" << "";
    QTest::newRow("inner blanks and punctuation odbc.ini holds") << "Sales 2024 - east.#1" << "";
    QTest::newRow("non-ASCII") << QStringLiteral("Verkäufe Ost") << "";
    QTest::newRow("32 bytes, the most") << QString(32, u'x') << "";
    QTest::newRow("33 bytes") << QString(33, u'x') << "at most 32 bytes";
    QTest::newRow("16 two-byte letters: 32 bytes") << QString(16, QChar(0xe4)) << "";
    QTest::newRow("17 two-byte letters: 34 bytes") << QString(17, QChar(0xe4)) << "at most 32 bytes";
    QTest::newRow("empty") << "" << "needs a name";
    QTest::newRow("blanks only") << "   " << "needs a name";
    QTest::newRow("leading blank") << " Sales" << "begin or end with a blank";
    QTest::newRow("trailing blank") << "Sales " << "begin or end with a blank";
    QTest::newRow("line break") << "Sa\nles" << "line break";
    QTest::newRow("bracket closes the section") << "Sales]x" << "cannot contain";
    QTest::newRow("equals sign") << "a=b" << "cannot contain";
    QTest::newRow("semicolon") << "a;b" << "cannot contain";
    QTest::newRow("braces") << "{a}" << "cannot contain";
    QTest::newRow("backslash") << "a\\b" << "cannot contain";
    QTest::newRow("ODBC's own section") << "odbc" << "keeps for itself";
    QTest::newRow("ODBC's list of sources") << "ODBC Data Sources" << "keeps for itself";
}

void TestDataSourceWriter::judgesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    const QString found = dataSourceNameProblem(name);
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
}

void TestDataSourceWriter::judgesValues_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");

    QTest::newRow("separators and brackets are only text in odbc.ini")
        << "Database" << "/tmp/a;b}c{d=e [f] #g" << "";
    QTest::newRow("empty value (a blank password)") << "PWD" << "" << "";
    QTest::newRow("non-ASCII") << "Database" << QStringLiteral("/tmp/größe.db") << "";
    QTest::newRow("line break") << "ConnSettings" << "SET a=1;\nSET b=2" << "line break";
    QTest::newRow("leading blank") << "PWD" << " secret" << "begins or ends with a blank";
    QTest::newRow("trailing tab") << "PWD" << "secret\t" << "line break"; // a tab is a control character
    QTest::newRow("keyword with =") << "a=b" << "1" << "cannot be written";
    QTest::newRow("keyword read as a comment") << ";a" << "1" << "cannot be written";
    QTest::newRow("keyword read as a section") << "[a" << "1" << "cannot be written";
}

void TestDataSourceWriter::judgesValues()
{
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    const QString found = dataSourceValueProblem({{"DRIVER", "SQLite3"}, {keyword, value}});
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
    // The secret itself is never repeated in the reason.
    if (keyword == QLatin1String("PWD") && !value.trimmed().isEmpty())
        QVERIFY(!found.contains(value.trimmed()));
}

void TestDataSourceWriter::writesWhatIsqlConnectsWith()
{
    // A database path with the characters a connection string would have to quote: in odbc.ini
    // they are plain text, and the driver must get them exactly.
    const QString database = m_dir.filePath(QStringLiteral("a;b}c{d=e [f] #g.db"));
    const QString name = QStringLiteral("Quorlin Scratch");
    const DataSourceWriteResult written = writeDataSource(
        name, {{"DRIVER", "SQLite3"}, {"Database", database}, {"Timeout", "5000"}}, DataSourceScope::User);
    QVERIFY2(written.ok, qPrintable(written.error));
    QVERIFY(dataSourceExists(name, DataSourceScope::User));
    QVERIFY(dataSourceExists(name.toUpper(), DataSourceScope::User));
    QVERIFY(!dataSourceExists(name, DataSourceScope::System));

    bool listed = false;
    for (const DataSourceInfo &source : dataSources())
        listed = listed || (source.name == name && source.driver == QLatin1String("SQLite3") && !source.system);
    QVERIFY(listed);

    int exitCode = -1;
    const QString output = isql(name, &exitCode);
    // The query's one row came back: isql connected through the data source.
    QVERIFY2(exitCode == 0 && output.contains(QLatin1String("| 1")) && !output.contains(QLatin1String("ERROR")),
             qPrintable(output));
    // SQLite made the database where the value said, to the byte.
    QVERIFY2(QFileInfo::exists(database), qPrintable(QDir(m_dir.path()).entryList().join(u',')));
}

void TestDataSourceWriter::replacesTheWholeDataSource()
{
    const QString name = QStringLiteral("Replaced");
    const QString file = dataSourceFile(DataSourceScope::User);
    QVERIFY(writeDataSource(name, {{"DRIVER", "SQLite3"}, {"Database", "/tmp/one.db"}, {"NoTXN", "1"}},
                            DataSourceScope::User).ok);
    QVERIFY(iniSection(file, name).contains(QLatin1String("NoTXN")));
    const QString second = m_dir.filePath(QStringLiteral("two.db"));
    QVERIFY(writeDataSource(name, {{"DRIVER", "SQLite3"}, {"Database", second}}, DataSourceScope::User).ok);
    const QString section = iniSection(file, name);
    QVERIFY2(section.contains(QStringLiteral("Database=") + second), qPrintable(section));
    // Nothing of the old one is left over.
    QVERIFY2(!section.contains(QLatin1String("NoTXN")) && !section.contains(QLatin1String("one.db")), qPrintable(section));
    QCOMPARE(section.count(QLatin1String("Driver=")), 1);
    // The other data sources of the file are untouched.
    QVERIFY(dataSourceExists(QStringLiteral("Quorlin Scratch"), DataSourceScope::User));
}

void TestDataSourceWriter::writesSystemDataSources()
{
    const QString name = QStringLiteral("Shared");
    QVERIFY(canWriteDataSources(DataSourceScope::System));
    const DataSourceWriteResult written = writeDataSource(
        name, {{"DRIVER", "SQLite3"}, {"Database", m_dir.filePath(QStringLiteral("shared.db"))}}, DataSourceScope::System);
    QVERIFY2(written.ok, qPrintable(written.error));
    QVERIFY(dataSourceExists(name, DataSourceScope::System));
    QVERIFY(!dataSourceExists(name, DataSourceScope::User));
    bool listedAsSystem = false;
    for (const DataSourceInfo &source : dataSources())
        listedAsSystem = listedAsSystem || (source.name == name && source.system);
    QVERIFY(listedAsSystem);
    int exitCode = -1;
    const QString output = isql(name, &exitCode);
    QVERIFY2(exitCode == 0 && output.contains(QLatin1String("| 1")), qPrintable(output));
}

void TestDataSourceWriter::refusesWithoutWriting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");

    QTest::newRow("bad name") << "a;b" << "SQLite3" << "Database" << "/tmp/x.db" << "cannot contain";
    QTest::newRow("no driver") << "NoDriver" << "" << "Database" << "/tmp/x.db" << "choose one on the Provider tab";
    QTest::newRow("value with a line break") << "Broken" << "SQLite3" << "LoadExt" << "a\nb" << "line break";
    QTest::newRow("value with an outer blank") << "Broken" << "SQLite3" << "Database" << "/tmp/x.db " << "blank";
    // An existing data source is not replaced by one that cannot be written.
    QTest::newRow("over an existing one") << "Quorlin Scratch" << "SQLite3" << "Database" << "\n" << "line break";
}

void TestDataSourceWriter::refusesWithoutWriting()
{
    QFETCH(QString, name);
    QFETCH(QString, driver);
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    const QByteArray before = files();
    PropertyList properties;
    if (!driver.isEmpty())
        properties.set(QStringLiteral("DRIVER"), driver);
    properties.set(keyword, value);
    const DataSourceWriteResult written = writeDataSource(name, properties, DataSourceScope::User);
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(problem), qPrintable(written.error));
    QCOMPARE(files(), before);
}

void TestDataSourceWriter::knowsWhereItMayWrite()
{
    const QByteArray saved = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", "/nonexistent/quorlin");
    QVERIFY(!canWriteDataSources(DataSourceScope::System));
    qputenv("ODBCSYSINI", saved);
    QVERIFY(canWriteDataSources(DataSourceScope::System));
    // A folder in the place of the file cannot be written as one.
    const QByteArray savedUser = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(m_dir.path()));
    QVERIFY(!canWriteDataSources(DataSourceScope::User));
    qputenv("ODBCINI", savedUser);
}

QTEST_GUILESS_MAIN(TestDataSourceWriter)
#include "tst_datasourcewriter.moc"
