/*
 * Checks what the catalogue functions report about ODBC drivers, data sources and driver families.
 * Four tests compare their answers on the fixture configuration with fixed expectations. The fifth
 * writes each row's driver lists into a temporary folder, points ODBCSYSINI, ODBCINSTINI and HOME
 * there, calls readDriverList() and then puts the same questions to the odbcinst tool, so an
 * expectation has to hold against both readers. The environment is the state they share: it must
 * be set before either reader runs, because odbcinst is started with a copy of it.
 */
#include "DriverKeywords.h"
#include "HostileFiles.h"
#include "OdbcCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

// Lets a DriverFamily travel through QVariant, which is how the test tables store and fetch their
// columns.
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
    void readsDriverListsAsUnixOdbcDoes_data();
    void readsDriverListsAsUnixOdbcDoes();
};

// The first driver with exactly this name, case included, or null. The pointer leads into the
// caller's list, so callers keep that list in a local variable for as long as they use the result;
// a temporary list would leave it dangling.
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
    // Compares order as well as content: a driver that is missing, extra or moved fails here.
    QCOMPARE(names, (QStringList{"SQLite3", "SQLite", "PostgreSQL Unicode", "MariaDB Unicode", "FreeTDS", "Crashing",
                                 "Gone", "Bare"}));
    // Used without a null check, since the comparison of names above has already ended the test if
    // this driver is not listed.
    const DriverInfo *pg = driverNamed(drivers, QStringLiteral("PostgreSQL Unicode"));
    QCOMPARE(pg->attributes.value(QStringLiteral("Description")),
             QStringLiteral("PostgreSQL ODBC driver (Unicode version)"));
    QCOMPARE(pg->attributes.value(QStringLiteral("Setup")), QStringLiteral("libodbcpsqlS.so"));
}

void TestOdbcCatalogue::marksMissingLibraries_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<bool>("missing");
    // The family is expected even where the library is absent, so recognising a driver must not
    // depend on its file being there.
    QTest::addColumn<DriverFamily>("family");

    // Bare names resolve in unixODBC's driver folder, as the driver manager loads them.
    QTest::newRow("SQLite3, installed") << "SQLite3" << false << DriverFamily::SQLite;
    QTest::newRow("Debian's stock SQLite entry, library absent") << "SQLite" << true << DriverFamily::SQLite;
    QTest::newRow("psqlODBC, absent setup library does not count") << "PostgreSQL Unicode" << false
                                                                    << DriverFamily::PostgreSQL;
    QTest::newRow("MariaDB") << "MariaDB Unicode" << false << DriverFamily::MariaDB;
    QTest::newRow("FreeTDS") << "FreeTDS" << false << DriverFamily::FreeTDS;
    // A library that exists but matches no known family is Generic, not missing: the two answers
    // are independent of each other.
    QTest::newRow("absolute path that exists") << "Crashing" << false << DriverFamily::Generic;
    QTest::newRow("absolute path that does not exist") << "Gone" << true << DriverFamily::Generic;
    // An entry that names no library at all is still listed, and counts as missing.
    QTest::newRow("no Driver line") << "Bare" << true << DriverFamily::Generic;
}

void TestOdbcCatalogue::marksMissingLibraries()
{
    QFETCH(QString, driver);
    QFETCH(bool, missing);
    QFETCH(DriverFamily, family);
    const QList<DriverInfo> drivers = installedDrivers();
    const DriverInfo *d = driverNamed(drivers, driver);
    // Ends the row before the null pointer would be used, for instance when a row names a driver
    // the fixture lacks.
    QVERIFY(d);
    QCOMPARE(d->libraryMissing, missing);
    // A reason is given exactly when the library is missing: never an empty one for a missing
    // library, never a leftover one for a library that was found.
    QCOMPARE(d->missingReason.isEmpty(), !missing);
    QCOMPARE(d->family, family);
    if (!missing) {
        // For a library that was found, driverLibrary holds the resolved file. A bare name copied
        // from the configuration would fail the test for an absolute path.
        QVERIFY2(QFileInfo(d->driverLibrary).isAbsolute() && QFileInfo::exists(d->driverLibrary),
                 qPrintable(d->driverLibrary));
    }
}

void TestOdbcCatalogue::listsUserThenSystemDataSources()
{
    const QList<DataSourceInfo> sources = dataSources();
    // Checked before the at() calls below, which must not go past the end of the list.
    QCOMPARE(sources.size(), 3);
    QCOMPARE(sources.at(0).name, QStringLiteral("Scratch"));
    QCOMPARE(sources.at(0).driver, QStringLiteral("SQLite3"));
    QVERIFY(!sources.at(0).system);
    // Only the name and the user mark are checked here; the driver behind this source shows in the
    // family lookup, where "shop" must lead to MariaDB.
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

    // The keyword and the name are both matched without regard to case: the fixture spells it
    // "PostgreSQL Unicode", and the rows below write DSN as "dsn" and Shop as "shop".
    QTest::newRow("installed driver by name, any case") << "Driver" << "postgresql unicode" << DriverFamily::PostgreSQL;
    QTest::newRow("user data source") << "DSN" << "Scratch" << DriverFamily::SQLite;
    QTest::newRow("user data source on MariaDB") << "dsn" << "shop" << DriverFamily::MariaDB;
    QTest::newRow("system data source") << "DSN" << "Sales" << DriverFamily::PostgreSQL;
    QTest::newRow("library path as driver") << "DRIVER" << "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so"
                                            << DriverFamily::FreeTDS;
    // No installed driver has this name, so the family can only come from the text of the name
    // itself.
    QTest::newRow("unknown driver, known name") << "DRIVER" << "MySQL ODBC 8.0" << DriverFamily::MariaDB;
    // What cannot be found, a driver here and a data source in the next row, falls back to Generic
    // instead of failing.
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

namespace {

// unixODBC's own answer, from its odbcinst tool in a process of its own (the driver manager
// settles its files once per process): the drivers it lists, or one driver's attributes.
QStringList odbcinstSays(const QStringList &arguments)
{
    QProcess odbcinst;
    // Taken at the time of the call, so the tool sees the variables the running row has set.
    odbcinst.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    odbcinst.start(QStringLiteral("odbcinst"), arguments);
    // Also false when the tool cannot be started. The text returned then stands where a "[name]"
    // header is expected, so the comparison of a driver's header fails and shows the reason.
    if (!odbcinst.waitForFinished(10000))
        return {QStringLiteral("(odbcinst did not finish)")};
    return QString::fromUtf8(odbcinst.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList unixOdbcDriverNames()
{
    QStringList names;
    for (const QString &line : odbcinstSays({QStringLiteral("-q"), QStringLiteral("-d")})) {
        // Keeps the header lines only and takes off both brackets: "[Spaced Name]" has 13
        // characters, and sliced(1, 11) leaves "Spaced Name".
        if (line.startsWith(u'[') && line.endsWith(u']'))
            names.append(line.sliced(1, line.size() - 2));
    }
    return names;
}

// Creates the folder first, which a nested list name needs. True only if every byte was taken; the
// QByteArray overload of write() goes by size, so a NUL in the content does not end it. The file
// is closed on return, so a reader started next finds it complete.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Every driver unixODBC would load by name is listed, with the attributes it would use: the files
// found where it finds them, merged as it merges them, each line read as its reader reads it.
// odbcinst, unixODBC's own tool, is asked the same in each case and must agree.
void TestOdbcCatalogue::readsDriverListsAsUnixOdbcDoes_data()
{
    QTest::addColumn<QByteArray>("system"); // null: no file
    QTest::addColumn<QByteArray>("user");   // $HOME/.odbcinst.ini; null: no file
    QTest::addColumn<QByteArray>("listName"); // ODBCINSTINI; null: unset
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("driverOfFirst"); // the first driver's library
    QTest::addColumn<QString>("problem");       // a part of the one problem; empty: none

    QTest::newRow("comments and blank lines before the first section")
        << QByteArray("# Debian\n\n  ; indented comment\n\t\n[A]\nDriver=/a.so\n") << QByteArray() << QByteArray()
        << QStringList{"A"} << "/a.so" << "";
    // The user's list is sound here, yet U is not expected: a broken system list stops the reading
    // altogether. Compare the row where only the user's list is broken, and the system's drivers
    // stay.
    QTest::newRow("a setting before the first section: the whole list is ignored, the user's too")
        << QByteArray("Driver=/x.so\n[A]\nDriver=/a.so\n") << QByteArray("[U]\nDriver=/u.so\n") << QByteArray()
        << QStringList() << "" << "line 1";
    // Indentation matters only up to the first section: the next row has an indented header after
    // [A], and that one opens a section.
    QTest::newRow("an indented header before the first section counts as such a setting")
        << QByteArray("\n  [A]\nDriver=/a.so\n") << QByteArray() << QByteArray() << QStringList() << "" << "line 2";
    QTest::newRow("after the first section, indented lines and trimmed names")
        << QByteArray("[A] a note\n  Driver  =  /a.so  \n  [ Spaced Name ]\n\tDriver=/b.so\n[Unclosed\nDriver=/c.so\n")
        << QByteArray() << QByteArray() << QStringList{"A", "Spaced Name", "Unclosed"} << "/a.so" << "";
    // Within one file both spellings stay in the list, but looking up "a" finds the section [A],
    // so both entries carry its attributes.
    QTest::newRow("a name given twice in another case: both listed, the first section answers")
        << QByteArray("[A]\nDriver=/first.so\n[B]\nDriver=/b.so\n[a]\nDriver=/second.so\n") << QByteArray()
        << QByteArray() << QStringList{"A", "B", "a"} << "/first.so" << "";
    QTest::newRow("a key given twice, and keys in any case: the first counts")
        << QByteArray("[A]\ndriver=/lower.so\nDRIVER=/upper.so\nDescription=d\n") << QByteArray() << QByteArray()
        << QStringList{"A"} << "/lower.so" << "";
    QTest::newRow("Driver64 before Driver, as a 64-bit driver manager loads it")
        << QByteArray("[A]\nDriver=/32.so\nDriver64=/64.so\n") << QByteArray() << QByteArray() << QStringList{"A"}
        << "/64.so" << "";
    // The carriage return must not end up in a value, and a value starts after the first "=" only:
    // Options is "a=b;c=d".
    QTest::newRow("values with = and #, a line without =, CRLF line ends")
        << QByteArray("[A]\r\nDriver=/a.so # not a comment\r\nOptions=a=b;c=d\r\nFlag\r\n; comment\r\n")
        << QByteArray() << QByteArray() << QStringList{"A"} << "/a.so # not a comment" << "";
    // The NUL is added as a character of its own, because a QByteArray built from a plain literal
    // would end there.
    QTest::newRow("a NUL ends the text of its line")
        << QByteArray("[N") + '\0' + "ignored]\nDriver=/a.so" + '\0' + "/ignored.so\n[After]\nDriver=/b.so\n" << QByteArray()
        << QByteArray() << QStringList{"N", "After"} << "/a.so" << "";
    QTest::newRow("names and keys are the same in any case of A-Z only, not of other letters")
        << QByteArray("[\xc3\xa4]\nDriver=/lower.so\n[\xc3\x84]\nDriver=/upper.so\n") << QByteArray() << QByteArray()
        << QStringList{QString::fromUtf8("\xc3\xa4"), QString::fromUtf8("\xc3\x84")} << "/lower.so" << "";
    QTest::newRow("a long comment before the first section: the problem names the file's line, not a piece")
        << QByteArray("\n# " + QByteArray(1200, 'c') + "\n[A]\nDriver=/a.so\n") << QByteArray() << QByteArray()
        << QStringList() << "" << "line 2,";
    // 1204 bytes, so the line "Driver=" plus path has 1211. The first 999 are one line, which
    // leaves 992 bytes of path as the value; the other 212 become a key without a value.
    const QByteArray longPath = '/' + QByteArray(1200, 'x') + ".so";
    QTest::newRow("a line longer than 999 bytes goes on as a line of its own")
        << QByteArray("[A]\nDriver=" + longPath + "\nNext=1\n") << QByteArray() << QByteArray() << QStringList{"A"}
        << QString::fromLatin1(("Driver=" + longPath).first(999).sliced(7)) << "";
    QTest::newRow("[ODBC] holds the driver manager's settings, in any case")
        << QByteArray("[ODBC]\nTrace=No\n[A]\nDriver=/a.so\n[odbc]\nPooling=No\n") << QByteArray() << QByteArray()
        << QStringList{"A"} << "/a.so" << "";
    // [a] is dropped because the system list has A, and [u] because U was just added. Across files
    // a name in another case is a duplicate, unlike within the system list, where both are listed.
    QTest::newRow("the user's list adds what the system list lacks, and changes nothing of it")
        << QByteArray("[A]\nDriver=/a.so\n") << QByteArray("[a]\nDriver=/mine.so\n[U]\nDriver=/u.so\n[u]\nDriver=/u2.so\n")
        << QByteArray() << QStringList{"A", "U"} << "/a.so" << "";
    QTest::newRow("the user's list alone, without a system list")
        << QByteArray() << QByteArray("[U]\nDriver=/u.so\n") << QByteArray() << QStringList{"U"} << "/u.so" << "";
    // The problem must name the user's file, while the system list still counts in full.
    QTest::newRow("a user's list with a setting before its first section is ignored")
        << QByteArray("[A]\nDriver=/a.so\n") << QByteArray("Driver=/x.so\n[U]\nDriver=/u.so\n") << QByteArray()
        << QStringList{"A"} << "/a.so" << ".odbcinst.ini";
    QTest::newRow("ODBCINSTINI names the list in ODBCSYSINI's folder")
        << QByteArray("[Renamed]\nDriver=/r.so\n") << QByteArray() << QByteArray("drivers.ini")
        << QStringList{"Renamed"} << "/r.so" << "";
    QTest::newRow("an absolute ODBCINSTINI is still joined to the folder")
        << QByteArray("[Nested]\nDriver=/n.so\n") << QByteArray() << QByteArray("/conf/drivers.ini")
        << QStringList{"Nested"} << "/n.so" << "";
    QByteArray sixty;
    QStringList sixtyNames;
    for (int i = 0; i < 60; ++i) {
        sixtyNames << QStringLiteral("Driver number %1 with a long name").arg(i);
        sixty += '[' + sixtyNames.last().toUtf8() + "]\nDriver=/d" + QByteArray::number(i) + ".so\n";
    }
    // SQLDrivers stops after about a kilobyte of names: here, after 30 of them.
    QTest::newRow("sixty drivers, more than SQLDrivers lists") << sixty << QByteArray() << QByteArray() << sixtyNames
                                                                << "/d0.so" << "";
}

void TestOdbcCatalogue::readsDriverListsAsUnixOdbcDoes()
{
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, listName);
    QFETCH(QStringList, names);
    QFETCH(QString, driverOfFirst);
    QFETCH(QString, problem);

    // Fresh for each row, so no list of an earlier row can be found. Declared before the
    // environment objects, it is destroyed after them.
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("etc"));
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(home));
    // The name is joined as it stands: "/conf/drivers.ini" gives "etc//conf/drivers.ini" with both
    // slashes, and the reader must report the path in the same form.
    const QString listFile = folder + u'/' + (listName.isNull() ? QStringLiteral("odbcinst.ini") : QString(listName));
    // Null and empty differ: null leaves the file out, while an empty value would create an empty
    // file.
    if (!system.isNull())
        QVERIFY(writeFile(listFile, system));
    if (!user.isNull())
        QVERIFY(writeFile(home + QStringLiteral("/.odbcinst.ini"), user));
    const ScopedEnvironment sysIni("ODBCSYSINI", QFile::encodeName(folder));
    const ScopedEnvironment instIni("ODBCINSTINI", listName);
    // Set even when the row has no user list; otherwise the .odbcinst.ini of whoever runs the test
    // would be merged in.
    const ScopedEnvironment homeDir("HOME", QFile::encodeName(home));

    const DriverList list = readDriverList();
    // Holds without a system list too: the path is where the list was looked for, whether or not a
    // file is there.
    QCOMPARE(list.file, listFile);
    QStringList read;
    for (const DriverInfo &driver : list.drivers)
        read << driver.name;
    QCOMPARE(read, names);
    // An ignored list has no first driver, and first() must not be called on an empty list.
    if (!names.isEmpty())
        QCOMPARE(list.drivers.first().driverLibrary, driverOfFirst);
    QCOMPARE(list.problems.size(), problem.isEmpty() ? 0 : 1);
    if (!problem.isEmpty())
        QVERIFY2(list.problems.first().contains(problem), qPrintable(list.problems.first()));

    // unixODBC agrees, driver by driver and attribute by attribute.
    QCOMPARE(unixOdbcDriverNames(), names);
    // Each driver costs a process of its own, so at most six are compared: the row with sixty
    // drivers starts six, not sixty. Their names have all been compared above.
    for (const DriverInfo &driver : std::as_const(list.drivers).first(std::min<qsizetype>(list.drivers.size(), 6))) {
        QStringList said = odbcinstSays({QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("-n"), driver.name});
        // value(0) gives an empty string when the tool printed nothing, so this fails cleanly.
        // Once it passes there is at least one line, which sliced(1) below relies on.
        QCOMPARE(said.value(0), u'[' + driver.name + u']');
        QSet<QString> keys;
        for (const QString &line : said.sliced(1)) {
            const QString key = line.section(u'=', 0, 0);
            // The first of several equal keys counts. With driver=/lower.so and DRIVER=/upper.so,
            // the second line is skipped and the value compared is /lower.so.
            if (key.isEmpty() || keys.contains(key.toCaseFolded()))
                continue;
            keys.insert(key.toCaseFolded());
            const auto ours = std::find_if(driver.attributes.keyValueBegin(), driver.attributes.keyValueEnd(),
                                           [&](const auto &pair) { return pair.first.compare(key, Qt::CaseInsensitive) == 0; });
            QVERIFY2(ours != driver.attributes.keyValueEnd(), qPrintable(driver.name + u' ' + key));
            // odbcinst prints a line of about 500 characters at most; the driver manager itself
            // takes 999 bytes of a line (the row's driverOfFirst).
            QCOMPARE(ours->second.first(std::min<qsizetype>(ours->second.size(), 490)),
                     line.section(u'=', 1).first(std::min<qsizetype>(line.section(u'=', 1).size(), 490)));
        }
        // The loop shows that every key odbcinst prints is among ours; equal counts show that we
        // have none beyond those.
        QCOMPARE(driver.attributes.size(), keys.size());
    }
}

QTEST_GUILESS_MAIN(TestOdbcCatalogue)
#include "tst_odbccatalogue.moc"
