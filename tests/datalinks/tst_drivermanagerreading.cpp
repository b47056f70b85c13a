// What unixODBC's driver manager does with the strings the data-link service gives back. A
// recording driver, copied under several names, stands for several drivers: each connection
// leaves a line saying which copy was loaded and what string it received. For every input the
// test connects twice, with the input and with the service's output, and compares.
#include "ConnectionString.h"
#include "OdbcCatalogue.h"
#include "RecordedConnection.h"
#include "SheetRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>


using namespace datalinks;

namespace {

using Connection = RecordedConnection;

// Settings as the sheet holds them: DSN, DRIVER and FILEDSN in front, which changes nothing
// the driver manager reads.
DataLinkSettings asHeld(DataLinkSettings settings)
{
    settings.properties = connectionKeywordsFirst(settings.properties);
    return settings;
}

} // namespace

class TestDriverManagerReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outputConnectsAsInputDoes_data();
    void outputConnectsAsInputDoes();
    void mapsTheOdbcProviderToOneTarget();

private:
    QString expand(QString text) const { return text.replace(QStringLiteral("@/"), m_dir.path() + u'/'); }
    Connection connect(const QString &text);

    QTemporaryDir m_dir;
    QString m_record;
};

void TestDriverManagerReading::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString driver = QStringLiteral(QUORLIN_RECORDING_DRIVER);
    for (const char *name : {"first", "second", "fromstring", "fromfile", "one", "two"})
        QVERIFY(QFile::copy(driver, expand(QStringLiteral("@/%1.so").arg(QLatin1String(name)))));
    const auto writeFile = [this](const QString &name, const QString &text) {
        QFile file(expand(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(expand(text).toUtf8());
    };
    writeFile(QStringLiteral("@/odbcinst.ini"), QStringLiteral("[Recording]\nDriver=@/first.so\n"));
    writeFile(QStringLiteral("@/odbc.ini"), QStringLiteral("[one]\nDriver=@/one.so\nServer=fromdsnone\n"
                                                           "[two]\nDriver=@/two.so\nServer=fromdsntwo\n"));
    writeFile(QStringLiteral("@/user.ini"), {});
    writeFile(QStringLiteral("@/f.dsn"), QStringLiteral("[ODBC]\nDRIVER=@/fromfile.so\nSERVER=fromfile\nUID=fileuser\n"));
    // unixODBC reads where its files are once per process: before the first call.
    qputenv("ODBCSYSINI", m_dir.path().toLocal8Bit());
    qputenv("ODBCINI", expand(QStringLiteral("@/user.ini")).toLocal8Bit());
    m_record = expand(QStringLiteral("@/record.txt"));
    qputenv("QUORLIN_RECORDING_DRIVER_FILE", m_record.toLocal8Bit());
}

Connection TestDriverManagerReading::connect(const QString &text)
{
    return connectRecorded(text, m_record, m_dir.path());
}

// "@/" stands for the fixture directory. dropped: the keywords the service must name.
void TestDriverManagerReading::outputConnectsAsInputDoes_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("loads");
    QTest::addColumn<QStringList>("dropped");

    QTest::newRow("DRIVER twice") << "DRIVER=@/first.so;DRIVER=@/second.so" << "second.so" << QStringList{"DRIVER"};
    QTest::newRow("DSN twice") << "DSN=one;DSN=two" << "two.so" << QStringList{"DSN"};
    QTest::newRow("DSN twice, other case and blanks, a keyword between")
        << " dsn = one ;UID=u;Dsn=two" << "two.so" << QStringList{"Dsn"};
    QTest::newRow("DSN twice with one value") << "DSN=one;DSN=one;SERVER=x" << "one.so" << QStringList{};
    QTest::newRow("FILEDSN, then DRIVER: the string's driver")
        << "FILEDSN=@/f.dsn;DRIVER=@/fromstring.so" << "fromstring.so" << QStringList{};
    QTest::newRow("DRIVER, then FILEDSN") << "DRIVER=@/fromstring.so;FILEDSN=@/f.dsn" << "fromstring.so"
                                          << QStringList{};
    QTest::newRow("FILEDSN under the string's keywords") << "FILEDSN=@/f.dsn;SERVER=s;UID=u" << "fromfile.so"
                                                         << QStringList{};
    QTest::newRow("FILEDSN twice") << "FILEDSN=@/missing.dsn;FILEDSN=@/f.dsn" << "fromfile.so"
                                   << QStringList{"FILEDSN"};
    QTest::newRow("DSN, then DRIVER") << "DSN=one;DRIVER=@/first.so;SERVER=h" << "one.so" << QStringList{"DRIVER"};
    QTest::newRow("DRIVER, then DSN") << "DRIVER=@/first.so;DSN=one;SERVER=h" << "first.so" << QStringList{"DSN"};
    QTest::newRow("DSN, then FILEDSN") << "DSN=one;FILEDSN=@/f.dsn" << "one.so" << QStringList{"FILEDSN"};
    QTest::newRow("FILEDSN, then DSN") << "FILEDSN=@/f.dsn;DSN=one" << "fromfile.so" << QStringList{"DSN"};
    QTest::newRow("DSN, DRIVER, DSN") << "DSN=two;DRIVER=@/first.so;DSN=one" << "one.so"
                                      << QStringList{"DRIVER", "DSN"};
    QTest::newRow("DRIVER, DSN, DRIVER") << "DRIVER=@/first.so;DSN=one;DRIVER=@/second.so" << "second.so"
                                         << QStringList{"DSN", "DRIVER"};
    QTest::newRow("braced DRIVER and values") << "DRIVER={@/first.so};SERVER={a;b};PWD={x}}y}" << "first.so"
                                              << QStringList{};
    QTest::newRow("ordinary keyword twice: the driver's business")
        << "DRIVER=@/first.so;SERVER=a;SERVER=b" << "first.so" << QStringList{};
}

void TestDriverManagerReading::outputConnectsAsInputDoes()
{
    QFETCH(QString, input);
    QFETCH(QString, loads);
    QFETCH(QStringList, dropped);
    input = expand(input);

    const Connection before = connect(input);
    QVERIFY(before.ok);
    QCOMPARE(before.loaded, loads);

    // The service's road: preset the sheet from the string, give back its string.
    const SheetPreset preset = presetFromString(input, familyForProperties);
    QVERIFY2(preset.ok, qPrintable(preset.note));
    const QString output = initializationString(preset.settings, /*includePassword=*/true).text;
    // One line per keyword left out, each naming it.
    QStringList named;
    for (const QString &line : preset.note.split(u'\n', Qt::SkipEmptyParts))
        named.append(line.section(QStringLiteral(": "), 0, 0));
    QCOMPARE(named, dropped);

    const Connection after = connect(output);
    QVERIFY2(after.ok, qPrintable(output));
    QCOMPARE(after.loaded, before.loaded);
    // What the driver receives says one thing only, and says what the input did.
    const ParseResult received = parseOdbc(after.received);
    QVERIFY(received.ok);
    QVERIFY2(received.warnings.isEmpty(), qPrintable(after.received));
    const ParseResult receivedBefore = parseOdbc(before.received);
    QCOMPARE(received.properties, receivedBefore.properties);
    // Reading the output again changes nothing.
    QCOMPARE(asHeld(presetFromString(output, familyForProperties).settings), asHeld(preset.settings));
}

// The ODBC provider with a Data Source and a DRIVER in Extended Properties: the service writes
// DSN first, which the driver manager then uses; the DRIVER is named and dropped, and what is
// kept reads back as it is.
void TestDriverManagerReading::mapsTheOdbcProviderToOneTarget()
{
    const QString input =
        expand(QStringLiteral("Provider=MSDASQL.1;Data Source=one;Extended Properties=\"DRIVER=@/first.so;SERVER=h\""));
    const SheetPreset preset = presetFromString(input, familyForProperties);
    QVERIFY(preset.ok);
    QVERIFY2(preset.note.contains(QStringLiteral("DRIVER: ")), qPrintable(preset.note));
    const QString output = initializationString(preset.settings, true).text;
    QCOMPARE(asHeld(presetFromString(output, familyForProperties).settings), asHeld(preset.settings));
    const Connection after = connect(output);
    QVERIFY(after.ok);
    QCOMPARE(after.loaded, QStringLiteral("one.so"));
    QCOMPARE(parseOdbc(after.received).properties, (PropertyList{{"DSN", "one"}, {"SERVER", "h"}}));
}

QTEST_GUILESS_MAIN(TestDriverManagerReading)
#include "tst_drivermanagerreading.moc"
