/*
 * Runs the data source writer against real ini files and lets unixODBC's library, odbcinst and
 * isql judge the results. initTestCase() points ODBCSYSINI and ODBCINI into one temporary folder
 * before the first ODBC call, and the tests share the two odbc.ini files there. Test functions run
 * in the order they are declared, and some need it: writesWhatIsqlConnectsWith() leaves behind a
 * data source that later tests expect to find. Tests that need exact contents or modes in the user
 * file take a fresh path from ownUserFile(). init() and cleanup() save and restore ODBCINI around
 * each test function and data row, while a test that changes another variable, a limit or the
 * system file puts that back itself.
 */
#include "DataSourceWriter.h"
#include "OdbcCatalogue.h"
#include "../hardening/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <odbcinst.h>

using namespace datalinks;

// Data sources written into a throwaway ODBCSYSINI/ODBCINI, then read back by the driver
// manager (the catalogue) and used by unixODBC's own isql. The whole file is compared: a save
// changes the data source's own section and not one byte more, or nothing at all when it fails.
class TestDataSourceWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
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
    void findsTheFileAsUnixOdbcDoes_data();
    void findsTheFileAsUnixOdbcDoes();
    void keepsEveryOtherByte_data();
    void keepsEveryOtherByte();
    void failsInWordsAndChangesNothing_data();
    void failsInWordsAndChangesNothing();
    void keepsAPasswordToTheOwner_data();
    void keepsAPasswordToTheOwner();
    void keepsPasswordsOutOfTheSystemFile_data();
    void keepsPasswordsOutOfTheSystemFile();
    void readsBackWithUnixOdbc_data();
    void readsBackWithUnixOdbc();
    void followsARelativeOdbcIni();

private:
    QByteArray files() const;
    // A user odbc.ini of the test's own, in a folder of its own: ODBCINI names it until cleanup().
    QString ownUserFile();
    // Holds odbcinst.ini, the system odbc.ini and user/odbc.ini for the whole run, and the
    // databases that isql makes.
    QTemporaryDir m_dir;
    // Null unless the current test called ownUserFile(); cleanup() deletes the folder with all
    // that is in it.
    std::unique_ptr<QTemporaryDir> m_own;
    // ODBCINI as it was before the current test or row. A failed QVERIFY or QCOMPARE returns from
    // the test at once, so restoring it is left to cleanup(), which runs in that case too.
    QByteArray m_savedOdbcIni;
};

namespace {

// Runs isql on the data source, as a user would: "isql -v -b NAME", a query on its input.
QString isql(const QString &dsn, int *exitCode)
{
    QProcess process;
    // Messages on standard error join the returned text, so a failing check can show why isql did
    // not connect.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("isql"), {QStringLiteral("-v"), QStringLiteral("-b"), dsn});
    process.write("SELECT 1\n");
    // End of input is what makes isql leave; with the channel open it would wait for another query
    // until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(20000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// Gives a marker instead of empty bytes when the file cannot be opened, so that a missing file, or
// a folder in its place, does not compare equal to an empty file.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces the whole contents. The QFile is closed on return, which flushes it, so unixODBC and
// other processes then see the bytes.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Permission bits alone, without the file type, so they compare directly with values such as 0644.
// The result is 0 when the path cannot be examined.
unsigned modeOf(const QString &path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// What `odbcinst -j` (unixODBC's own tool) names as the file of "USER DATA SOURCES" or
// "SYSTEM DATA SOURCES", run with this process's environment.
QString odbcinstNames(const QString &label)
{
    QProcess process;
    process.start(QStringLiteral("odbcinst"), {QStringLiteral("-j")});
    process.waitForFinished(10000);
    for (const QString &line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n')) {
        // The path follows the first colon of the line. Later colons belong to the path and stay
        // in it.
        if (line.startsWith(label))
            return line.mid(line.indexOf(u':') + 1).trimmed();
    }
    return QStringLiteral("<not found>");
}

// Cuts one section out of the file, from its heading to just before the next heading, or to the
// end of the file for the last one. The name must match in case here. A missing file or section
// gives an empty text.
QString iniSection(const QString &file, const QString &name)
{
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(ini.readAll());
    const qsizetype start = text.indexOf(u'[' + name + u']');
    if (start < 0)
        return {};
    // Only a bracket at the start of a line ends the section, so one inside a value does not. The
    // search cannot stop at the section's own heading either, since it looks for a line break
    // first.
    const qsizetype end = text.indexOf(QLatin1String("\n["), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

void TestDataSourceWriter::initTestCase()
{
    // Before any ODBC call: unixODBC settles where its files are once per process.
    QVERIFY(m_dir.isValid());
    // unixODBC resolves driver names through the odbcinst.ini in ODBCSYSINI; without this copy the
    // name SQLite3 would lead to no driver and isql could not connect.
    QVERIFY(QFile::copy(QStringLiteral(QUORLIN_ODBCINST_INI), m_dir.filePath(QStringLiteral("odbcinst.ini"))));
    // Both files are called odbc.ini, so the user's needs another folder than the system's, or the
    // two scopes would share one file.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("user")));
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("user/odbc.ini"))));
    // A failure here stops the run before any test writes: the tests write wherever
    // dataSourceFile() points, which must be inside the temporary folder.
    QCOMPARE(dataSourceFile(DataSourceScope::User), m_dir.filePath(QStringLiteral("user/odbc.ini")));
    QCOMPARE(dataSourceFile(DataSourceScope::System), m_dir.filePath(QStringLiteral("odbc.ini")));
    // unixODBC settles its system folder at its first call: make that call now, so that a test
    // that changes ODBCSYSINI later cannot move it.
    char unused[8];
    SQLGetPrivateProfileString("ODBC", "Trace", "", unused, sizeof unused, "odbcinst.ini");
}

void TestDataSourceWriter::init()
{
    m_savedOdbcIni = qgetenv("ODBCINI");
}

void TestDataSourceWriter::cleanup()
{
    qputenv("ODBCINI", m_savedOdbcIni);
    // A test may have taken write permission from the folder, as the "read-only folder" row does
    // with 0555. It must be given back before the reset below, which could not delete the folder's
    // contents otherwise.
    if (m_own)
        ::chmod(QFile::encodeName(m_own->path()).constData(), 0700);
    m_own.reset();
}

// Gives a path in a new folder and points ODBCINI at it, but makes no file, so a test can also
// start from a missing one. The system file is not moved: it depends on ODBCSYSINI.
QString TestDataSourceWriter::ownUserFile()
{
    m_own = std::make_unique<QTemporaryDir>();
    const QString file = m_own->filePath(QStringLiteral("odbc.ini"));
    qputenv("ODBCINI", QFile::encodeName(file));
    return file;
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
    // U+00E4 takes two bytes in UTF-8: 16 of them make 32 bytes and pass, 17 make 34 and fail. A
    // limit counted in letters would let both through.
    QTest::newRow("16 two-byte letters: 32 bytes") << QString(16, QChar(0xe4)) << "";
    QTest::newRow("17 two-byte letters: 34 bytes") << QString(17, QChar(0xe4)) << "at most 32 bytes";
    QTest::newRow("empty") << "" << "needs a name";
    // Blanks alone count as no name at all; the complaint about outer blanks is for names that
    // have something between them.
    QTest::newRow("blanks only") << "   " << "needs a name";
    QTest::newRow("leading blank") << " Sales" << "begin or end with a blank";
    QTest::newRow("trailing blank") << "Sales " << "begin or end with a blank";
    QTest::newRow("line break") << "Sa\nles" << "line break";
    QTest::newRow("bracket closes the section") << "Sales]x" << "cannot contain";
    QTest::newRow("equals sign") << "a=b" << "cannot contain";
    QTest::newRow("semicolon") << "a;b" << "cannot contain";
    QTest::newRow("braces") << "{a}" << "cannot contain";
    QTest::newRow("backslash") << "a\\b" << "cannot contain";
    // Lower case must be refused as well, because section names are matched whatever their case.
    QTest::newRow("ODBC's own section") << "odbc" << "keeps for itself";
    QTest::newRow("ODBC's list of sources") << "ODBC Data Sources" << "keeps for itself";
}

void TestDataSourceWriter::judgesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    const QString found = dataSourceNameProblem(name);
    // A good name must give exactly an empty text. For a bad one only a fragment is compared, so
    // the words around it can change without breaking the row.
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
    // An empty value is not a missing one: it is accepted, and the check for outer blanks has
    // nothing to object to.
    QTest::newRow("empty value (a blank password)") << "PWD" << "" << "";
    QTest::newRow("non-ASCII") << "Database" << QStringLiteral("/tmp/größe.db") << "";
    QTest::newRow("line break") << "ConnSettings" << "SET a=1;\nSET b=2" << "line break";
    QTest::newRow("leading blank") << "PWD" << " secret" << "begins or ends with a blank";
    QTest::newRow("trailing tab") << "PWD" << "secret\t" << "line break"; // a tab is a control character
    QTest::newRow("keyword with =") << "a=b" << "1" << "cannot be written";
    QTest::newRow("keyword read as a comment") << ";a" << "1" << "cannot be written";
    QTest::newRow("keyword read as a section") << "[a" << "1" << "cannot be written";
    // unixODBC reads 999 bytes of a line: "Database=" and 990 more is the most.
    QTest::newRow("the longest line unixODBC reads whole") << "Database" << QString(990, u'd') << "";
    // "Database=" takes 9 bytes: 9 + 990 = 999 still fits in what is read of a line, 9 + 991 =
    // 1000 does not.
    QTest::newRow("one byte more") << "Database" << QString(991, u'd') << "too long";
    // 496 two-byte letters are 992 bytes, and with the 9 of "Database=" the line has 1001, over
    // the 999 allowed. Counted in letters it would be 505 and pass.
    QTest::newRow("counted in bytes, not letters") << "Database" << QString(496, QChar(0xe4)) << "too long";
}

void TestDataSourceWriter::judgesValues()
{
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    // The pair under test stands behind a good DRIVER, so the check has to go through the list and
    // not stop at the first property.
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
    // This data source stays in the user file afterwards: replacesTheWholeDataSource() checks that
    // it survives another save, and refusesWithoutWriting() tries to overwrite it with bad values.
    const QString name = QStringLiteral("Quorlin Scratch");
    const DataSourceWriteResult written = writeDataSource(
        name, {{"DRIVER", "SQLite3"}, {"Database", database}, {"Timeout", "5000"}}, DataSourceScope::User);
    QVERIFY2(written.ok, qPrintable(written.error));
    QVERIFY(dataSourceExists(name, DataSourceScope::User));
    // Names are the same whatever their case, which is also why a save replaces a section whose
    // heading differs only in case.
    QVERIFY(dataSourceExists(name.toUpper(), DataSourceScope::User));
    QVERIFY(!dataSourceExists(name, DataSourceScope::System));

    // Name, driver and scope must match in the same entry; the right name listed as a system data
    // source would not count.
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

// Saves twice under one name, the second time without NoTXN. A save that merged the new keys into
// the old section would pass most checks but leave NoTXN behind.
void TestDataSourceWriter::replacesTheWholeDataSource()
{
    const QString name = QStringLiteral("Replaced");
    const QString file = dataSourceFile(DataSourceScope::User);
    QVERIFY(writeDataSource(name, {{"DRIVER", "SQLite3"}, {"Database", "/tmp/one.db"}, {"NoTXN", "1"}},
                            DataSourceScope::User).ok);
    // Shows that the first save did write NoTXN; without this the later check for its absence
    // could pass for nothing.
    QVERIFY(iniSection(file, name).contains(QLatin1String("NoTXN")));
    const QString second = m_dir.filePath(QStringLiteral("two.db"));
    QVERIFY(writeDataSource(name, {{"DRIVER", "SQLite3"}, {"Database", second}}, DataSourceScope::User).ok);
    const QString section = iniSection(file, name);
    QVERIFY2(section.contains(QStringLiteral("Database=") + second), qPrintable(section));
    // Nothing of the old one is left over.
    QVERIFY2(!section.contains(QLatin1String("NoTXN")) && !section.contains(QLatin1String("one.db")), qPrintable(section));
    // Counted, because a second Driver line would mean that the new keys were added beside the old
    // ones. The property is passed as DRIVER and stands in the file as Driver.
    QCOMPARE(section.count(QLatin1String("Driver=")), 1);
    // The other data sources of the file are untouched.
    QVERIFY(dataSourceExists(QStringLiteral("Quorlin Scratch"), DataSourceScope::User));
}

void TestDataSourceWriter::writesSystemDataSources()
{
    const QString name = QStringLiteral("Shared");
    // ODBCSYSINI names the temporary folder, so the system file is an ordinary file here and the
    // test does not need root.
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
    // isql gets the name alone, without a scope, so unixODBC itself has to find the data source in
    // the system file.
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
    // unixODBC would read a cut value and a stray key: refused before anything is written.
    QTest::newRow("a value longer than unixODBC reads") << "Quorlin Scratch" << "SQLite3" << "Description"
                                                       << QString(1200, u'x') << "too long";
}

void TestDataSourceWriter::refusesWithoutWriting()
{
    QFETCH(QString, name);
    QFETCH(QString, driver);
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    // Both files are compared, though the save is for the user: a refused save must not create or
    // touch the system file either.
    const QByteArray before = files();
    PropertyList properties;
    // For the "no driver" row the property is left out of the list altogether, not passed with an
    // empty value.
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
    // The folder does not exist, so there is neither a file to write nor a place to create one.
    qputenv("ODBCSYSINI", "/nonexistent/quorlin");
    QVERIFY(!canWriteDataSources(DataSourceScope::System));
    // cleanup() restores ODBCINI alone, so this variable is put back here. The check that follows
    // shows that the answer follows the environment at each call and is not remembered from the
    // one before.
    qputenv("ODBCSYSINI", saved);
    QVERIFY(canWriteDataSources(DataSourceScope::System));
    // A folder in the place of the file cannot be written as one.
    const QByteArray savedUser = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(m_dir.path()));
    QVERIFY(!canWriteDataSources(DataSourceScope::User));
    qputenv("ODBCINI", savedUser);
}

void TestDataSourceWriter::findsTheFileAsUnixOdbcDoes_data()
{
    QTest::addColumn<QByteArray>("odbcIni");    // "<unset>": not in the environment
    QTest::addColumn<QByteArray>("odbcSysIni"); // the same
    QTest::addColumn<QByteArray>("home");

    const QByteArray unset = "<unset>";
    QTest::newRow("ODBCINI and ODBCSYSINI set") << QByteArray("/tmp/q/user.ini") << QByteArray("/tmp/q") << QByteArray("/tmp/q");
    QTest::newRow("ODBCINI empty: the account's home") << QByteArray() << unset << QByteArray("/tmp/q");
    // $HOME names a folder that is not the account's, so a path built from $HOME would show up as
    // wrong.
    QTest::newRow("neither: the account's home, not $HOME") << unset << unset << QByteArray("/tmp/elsewhere");
    QTest::newRow("ODBCSYSINI empty still counts") << unset << QByteArray() << QByteArray("/tmp/q");
}

// The rows hold no expected paths: odbcinst, started with the same environment, gives the answer
// to compare with. As a new process it reads the variables as they are now, while the library
// inside this process has already settled its system folder.
void TestDataSourceWriter::findsTheFileAsUnixOdbcDoes()
{
    QFETCH(QByteArray, odbcIni);
    QFETCH(QByteArray, odbcSysIni);
    QFETCH(QByteArray, home);
    const QByteArray savedSystem = qgetenv("ODBCSYSINI");
    const QByteArray savedHome = qgetenv("HOME");
    // An empty variable and a missing one are different cases for unixODBC, so the marker removes
    // the variable where an empty value would only empty it.
    const auto set = [](const char *name, const QByteArray &value) {
        if (value == "<unset>")
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("ODBCINI", odbcIni);
    set("ODBCSYSINI", odbcSysIni);
    qputenv("HOME", home);
    // All four answers are collected before the environment is put back, and checked only after
    // that: a failing check returns at once and would otherwise leave HOME and ODBCSYSINI changed
    // for the tests that follow.
    const QString user = dataSourceFile(DataSourceScope::User);
    const QString system = dataSourceFile(DataSourceScope::System);
    const QString toolUser = odbcinstNames(QStringLiteral("USER DATA SOURCES"));
    const QString toolSystem = odbcinstNames(QStringLiteral("SYSTEM DATA SOURCES"));
    qputenv("ODBCSYSINI", savedSystem);
    qputenv("HOME", savedHome);

    QCOMPARE(user, toolUser);
    QCOMPARE(system, toolSystem);
    // Without a usable ODBCINI the home folder must come from the account's passwd entry. The
    // second check names the mistake to guard against, a path below $HOME; its added slash keeps
    // /tmp/q from matching a folder such as /tmp/qx.
    if (odbcIni.isEmpty() || odbcIni == "<unset>") {
        const passwd *account = ::getpwuid(::getuid());
        QVERIFY(account);
        QCOMPARE(user, QFile::decodeName(account->pw_dir) + QStringLiteral("/.odbc.ini"));
        QVERIFY(!user.startsWith(QString::fromUtf8(home) + u'/'));
    }
}

void TestDataSourceWriter::keepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // What unixODBC's installer API cut, dropped or moved: comments, lines over 1,000
    // characters, blank lines, CRLF, bytes that are not UTF-8, indentation and order.
    const QByteArray others = "; Data sources of this machine\n# keep me\n\n[Long]\r\nDriver=SQLite3\r\n"
                              "Description=" + QByteArray(1500, 'L') + "\r\nDatabase=/tmp/long.db\r\n\n"
                              "[Latin1]\n  Database = /tmp/caf\xe9.db   \n;; end of Latin1\n\n";
    // The lines a save writes, in the order of the properties. "Description=" takes 12 bytes, so
    // the last line has 12 + 978 = 990 and is within the 999 allowed. The longer Description in
    // the other section is not the save's to judge and must simply stay.
    const QByteArray ours = "Driver=SQLite3\nDatabase=/tmp/x.db\nDescription=" + QByteArray(978, 'D') + '\n';
    // A new section goes to the end of the file, set off from the last one by a blank line that
    // the save adds.
    QTest::newRow("appended") << others + "[Last]\nDriver=SQLite3\n"
                              << others + "[Last]\nDriver=SQLite3\n\n[Saved]\n" + ours;
    // The heading [saved] is found despite its case and rewritten as [Saved]. Driver=Old and
    // Timeout=1 go, "# mine" stays under the heading with the new keys after it, and the blank
    // line and "# about Last" stay with the next section. The file ends without a line break, and
    // none is added.
    QTest::newRow("replaced in the middle, its comments kept")
        << others + "[saved]\n# mine\nDriver=Old\nTimeout=1\n\n# about Last\n[Last]\nDriver=SQLite3"
        << others + "[Saved]\n# mine\n" + ours + "\n# about Last\n[Last]\nDriver=SQLite3";
}

void TestDataSourceWriter::keepsEveryOtherByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString file = ownUserFile();
    QVERIFY(writeFile(file, before));
    const PropertyList properties{{"DRIVER", "SQLite3"}, {"Database", "/tmp/x.db"}, {"Description", QString(978, u'D')}};
    const DataSourceWriteResult written = writeDataSource(QStringLiteral("Saved"), properties, DataSourceScope::User);
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(contentsOf(file), after);
    // The longest value was saved whole: unixODBC reads it back as written.
    QCOMPARE(dataSourceReadBackProblem(QStringLiteral("odbc.ini"), QStringLiteral("Saved"),
                                       {{"Driver", "SQLite3"}, {"Database", "/tmp/x.db"}, {"Description", QString(978, u'D')}},
                                       DataSourceScope::User),
             QString());
}

void TestDataSourceWriter::failsInWordsAndChangesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("problem");

    QTest::newRow("read-only odbc.ini") << "read-only file" << "is read-only";
    QTest::newRow("folder that may not be written") << "read-only folder" << "You may not create files in";
    QTest::newRow("no room (file size limit)") << "file size limit" << "larger than this program may write";
    QTest::newRow("a file unixODBC cannot read") << "unreadable to unixODBC" << "line 1 stands before the first section";
    QTest::newRow("a folder in the file's place") << "folder" << "is a folder";
}

void TestDataSourceWriter::failsInWordsAndChangesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, problem);
    QString file = ownUserFile();
    QByteArray before = "# comment\n[Existing]\nDriver=SQLite3\nDatabase=/tmp/e.db\n";
    if (fault == QLatin1String("unreadable to unixODBC"))
        before.prepend("Stray=1\n");
    QVERIFY(writeFile(file, before));
    // Filled only in the row that needs it, and only once the files are prepared, since the
    // preparation should run with the usual privileges.
    std::optional<WithoutFileCapabilities> unprivileged;
    rlimit savedLimit{};
    if (fault == QLatin1String("read-only file")) {
        // No privileges are dropped for this row, so the refusal has to come from the mode itself:
        // root could open a 0444 file for writing.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
    } else if (fault == QLatin1String("read-only folder")) {
        QVERIFY(::chmod(QFile::encodeName(m_own->path()).constData(), 0555) == 0);
        // A process that runs as root may create files in a 0555 folder, so the permission alone
        // would not make the save fail there.
        unprivileged.emplace();
        QVERIFY(unprivileged->ok());
    } else if (fault == QLatin1String("folder")) {
        // The file written above has to make way for a folder of the same name. contentsOf()
        // cannot open a folder, hence the marker as the expected contents.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir(m_own->path()).mkdir(QStringLiteral("odbc.ini")));
        before = "<unreadable>";
    } else if (fault == QLatin1String("file size limit")) {
        // By default a write past the limit ends the process with SIGXFSZ. With the signal
        // ignored, the write fails with an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &savedLimit);
        // The old file has 55 bytes, so the limit is 75; the new path is 24 bytes longer and would
        // make 79, so the old contents fit and the new do not. Only the soft limit is lowered: an
        // unprivileged process could not raise the hard one again.
        const rlimit small{rlim_t(before.size() + 20), savedLimit.rlim_max};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    // Taken after the fault is set up, so the read-only row expects 0444 to be kept and not the
    // mode the file was created with.
    const unsigned mode = modeOf(file);
    const DataSourceWriteResult written = writeDataSource(
        QStringLiteral("Existing"), {{"DRIVER", "SQLite3"}, {"Database", "/tmp/a-longer-name-than-before.db"}},
        DataSourceScope::User);
    // Lifted before any check, because a failing check returns at once and the limit would also
    // hold for the test's own output when that goes to a file.
    if (fault == QLatin1String("file size limit")) {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    // Ends the restriction before the checks and before cleanup() has to delete the folder. In the
    // other rows the optional is empty and this does nothing.
    unprivileged.reset();
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(problem), qPrintable(written.error));
    QCOMPARE(contentsOf(file), before);
    QCOMPARE(modeOf(file), mode);
    // A temporary file left beside odbc.ini would show here, hidden or not. Folders are listed
    // too, so the row with a folder in the file's place passes the same check.
    QCOMPARE(QDir(m_own->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("odbc.ini")});
}

void TestDataSourceWriter::keepsAPasswordToTheOwner_data()
{
    QTest::addColumn<int>("before"); // the file's mode; -1: no file yet
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("after");

    // A file the save creates for the user is private from the start, with or without a password
    // in it.
    QTest::newRow("new file") << -1 << "Timeout" << "s3cret" << 0600;
    QTest::newRow("new file with a password") << -1 << "PWD" << "s3cret" << 0600;
    // The value looks like a secret, but Timeout is no password keyword, so the mode stays: the
    // keyword decides, not the look of the value.
    QTest::newRow("0644 without a password: kept") << 0644 << "Timeout" << "s3cret" << 0644;
    QTest::newRow("0644 with a password: owner only") << 0644 << "PWD" << "s3cret" << 0600;
    QTest::newRow("0644 with a password of another name") << 0644 << "Password" << "s3cret" << 0600;
    QTest::newRow("0644 with a key's password") << 0644 << "TLSKEYPWD" << "s3cret" << 0600;
    // Here the keyword is not enough: pqopt counts as secret only when its text holds a password,
    // as the next row shows by contrast.
    QTest::newRow("0644 with a password inside pqopt") << 0644 << "pqopt" << "password=s3cret" << 0600;
    QTest::newRow("0644 with pqopt and no password: kept") << 0644 << "pqopt" << "sslmode=require" << 0644;
    // In the user file the keyword PWD tightens the mode even with an empty value. The system file
    // differs: there a blank password is saved and the mode kept.
    QTest::newRow("0640 with a blank password") << 0640 << "PWD" << "" << 0600;
}

void TestDataSourceWriter::keepsAPasswordToTheOwner()
{
    QFETCH(int, before);
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(int, after);
    const QString file = ownUserFile();
    if (before >= 0) {
        QVERIFY(writeFile(file, "[Other]\nDriver=SQLite3\n"));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(before)) == 0);
    }
    const DataSourceWriteResult written =
        writeDataSource(QStringLiteral("Private"), {{"DRIVER", "SQLite3"}, {keyword, value}}, DataSourceScope::User);
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(modeOf(file), unsigned(after));
    // The password itself is written out in full; protecting it is left to the file's mode.
    QVERIFY(contentsOf(file).contains(keyword.toUtf8() + '=' + value.toUtf8()));
}

void TestDataSourceWriter::keepsPasswordsOutOfTheSystemFile_data()
{
    QTest::addColumn<int>("before"); // the system file's mode; -1: no file yet
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("after");  // -1: refused, nothing written

    // Every user reads the system's data sources: a password there would either be read by
    // all, or make the file its owner's alone and every system data source vanish for the rest.
    QTest::newRow("a password: refused") << 0644 << "PWD" << "s3cret" << -1;
    QTest::newRow("a password of another name: refused") << 0644 << "Password" << "s3cret" << -1;
    QTest::newRow("a password, no file yet: none made") << -1 << "PWD" << "s3cret" << -1;
    QTest::newRow("a key's password: refused") << 0644 << "TLSKEYPWD" << "s3cret" << -1;
    QTest::newRow("a password inside pqopt: refused") << 0644 << "pqopt" << "sslmode=require password=s3cret" << -1;
    QTest::newRow("pqopt without a password: saved") << 0644 << "pqopt" << "sslmode=require" << 0644;
    // An empty password gives nothing away, so the rule for the system file lets it through and
    // does not narrow the mode.
    QTest::newRow("a blank password: saved, the mode kept") << 0644 << "PWD" << "" << 0644;
    QTest::newRow("no password: the mode kept") << 0644 << "Timeout" << "5" << 0644;
    QTest::newRow("no file yet: made readable by all") << -1 << "Timeout" << "5" << 0644;
}

void TestDataSourceWriter::keepsPasswordsOutOfTheSystemFile()
{
    QFETCH(int, before);
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(int, after);
    // The system file of the whole test, put back as it was afterwards.
    const QString file = dataSourceFile(DataSourceScope::System);
    const bool existed = QFileInfo::exists(file);
    const QByteArray saved = contentsOf(file);
    const unsigned savedMode = modeOf(file);
    // Runs on every way out, including a failed check and the early return for refused rows,
    // because later rows and tests use the same file. If there was none at the start, it is only
    // removed.
    const auto putBack = qScopeGuard([&] {
        QFile::remove(file);
        if (existed && writeFile(file, saved))
            ::chmod(QFile::encodeName(file).constData(), savedMode);
    });
    // Removed even when a row starts with a file, so that neither the contents nor the mode left
    // by earlier tests carry over.
    QFile::remove(file);
    if (before >= 0) {
        QVERIFY(writeFile(file, "; for everyone\n[Other]\nDriver=SQLite3\n"));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(before)) == 0);
    }
    const QByteArray bytesBefore = before >= 0 ? contentsOf(file) : QByteArray();
    const QByteArray userBefore = contentsOf(dataSourceFile(DataSourceScope::User));

    const PropertyList properties{{"DRIVER", "SQLite3"}, {keyword, value}};
    const DataSourceWriteResult written =
        writeDataSource(QStringLiteral("ForEveryone"), properties, DataSourceScope::System);
    // The rule can be asked without saving, and must then give the same verdict as the save. The
    // next line shows that it is about the scope: the same properties raise no objection for a
    // user data source.
    const QString problem = dataSourceScopeProblem(properties, DataSourceScope::System);
    QCOMPARE(dataSourceScopeProblem(properties, DataSourceScope::User), QString());
    QCOMPARE(contentsOf(dataSourceFile(DataSourceScope::User)), userBefore);
    if (after < 0) {
        QVERIFY(!written.ok);
        for (const QString &said : {written.error, problem}) {
            QVERIFY2(said.contains(QLatin1String("read by every user")) && said.contains(keyword)
                         && said.contains(QLatin1String("user data source")),
                     qPrintable(said));
            // Holds only because every refused row has a non-empty value; an empty one would be
            // found in any text and fail here.
            QVERIFY(!said.contains(value));
        }
        // A refusal leaves the file as it was, and where there was none it must not create an
        // empty one.
        QCOMPARE(QFileInfo::exists(file), before >= 0);
        if (before >= 0) {
            QCOMPARE(contentsOf(file), bytesBefore);
            QCOMPARE(modeOf(file), unsigned(before));
        }
        return;
    }
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(problem, QString());
    QCOMPARE(modeOf(file), unsigned(after));
    QVERIFY(dataSourceExists(QStringLiteral("ForEveryone"), DataSourceScope::System));
    // The new section comes after everything that was there. Without an earlier file bytesBefore
    // is empty and this holds by itself.
    QVERIFY(contentsOf(file).startsWith(bytesBefore));
}

void TestDataSourceWriter::readsBackWithUnixOdbc_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem"); // a fragment; empty: read back exactly

    QTest::newRow("as written") << QByteArray("[S]\nDriver=SQLite3\nDatabase=/tmp/s.db\n") << "";
    QTest::newRow("a value cut") << QByteArray("[S]\nDriver=SQLite3\nDatabase=/tmp/s\n") << "another value of Database";
    QTest::newRow("a key missing") << QByteArray("[S]\nDriver=SQLite3\n") << "does not find Database";
    // A line without an equals sign is read as a key of its own, so the extra name is what the
    // check reports.
    QTest::newRow("a stray key") << QByteArray("[S]\nDriver=SQLite3\nxx\nDatabase=/tmp/s.db\n") << "finds xx";
    // The order counts as well: both keys have the right values, but Database comes up where
    // Driver is expected.
    QTest::newRow("keys in another order") << QByteArray("[S]\nDatabase=/tmp/s.db\nDriver=SQLite3\n") << "finds Database";
    QTest::newRow("no such section") << QByteArray("[T]\nDriver=SQLite3\n") << "does not find Driver";
}

void TestDataSourceWriter::readsBackWithUnixOdbc()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    const QString file = ownUserFile();
    const PropertyList expected{{"Driver", "SQLite3"}, {"Database", "/tmp/s.db"}};
    // First a file that matches, read once, so that unixODBC has the values in its cache; the
    // row's file is then read within the same seconds, and must be read, not remembered.
    QVERIFY(writeFile(file, "[S]\nDriver=SQLite3\nDatabase=/tmp/s.db\n"));
    QCOMPARE(dataSourceReadBackProblem(file, QStringLiteral("S"), expected, DataSourceScope::User), QString());
    QVERIFY(writeFile(file, text));
    // Each text is checked twice, by its full path and by the bare name odbc.ini, which unixODBC
    // resolves through ODBCINI. Both ways must reach the same file and give the same verdict.
    for (const QString &name : {file, QStringLiteral("odbc.ini")}) {
        const QString found = dataSourceReadBackProblem(name, QStringLiteral("S"), expected, DataSourceScope::User);
        if (problem.isEmpty())
            QCOMPARE(found, QString());
        else
            QVERIFY2(found.contains(problem), qPrintable(found));
        // Never a value in the reason: it may be a password.
        QVERIFY(!found.contains(QLatin1String("/tmp/s")));
    }
}

void TestDataSourceWriter::followsARelativeOdbcIni()
{
    // unixODBC opens a relative ODBCINI from the current folder; the check of the new file
    // must still read that file, not the one the configuration names.
    ownUserFile();
    // The current folder belongs to the whole process. It is put back before the result is
    // checked, so a failed save does not leave later tests in a folder that cleanup() deletes.
    const QString savedFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_own->path()));
    // Replaces the absolute path that ownUserFile() has just set; both lead to the same file only
    // while the current folder is the one set above.
    qputenv("ODBCINI", "odbc.ini");
    const DataSourceWriteResult written =
        writeDataSource(QStringLiteral("Relative"), {{"DRIVER", "SQLite3"}, {"Timeout", "5"}}, DataSourceScope::User);
    QVERIFY(QDir::setCurrent(savedFolder));
    QVERIFY2(written.ok, qPrintable(written.error));
    // In a new file the section starts at the first byte: the blank line that sets off an appended
    // section is added only after existing text.
    QCOMPARE(contentsOf(m_own->filePath(QStringLiteral("odbc.ini"))), QByteArray("[Relative]\nDriver=SQLite3\nTimeout=5\n"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDataSourceWriter)
#include "tst_datasourcewriter.moc"
