/*
 * Hands diagnoseFailure() evidence written by hand and checks which layer it blames and what it
 * tells the user. One table varies the driver family, its codes and its message together with the
 * probe's findings, and looks at the cause. The other keeps to PostgreSQL with one SQLSTATE and
 * looks for telling phrases in the explanation. Read together, the rows fix which piece of
 * evidence wins when two point to different layers.
 */
#include "FailureCause.h"

#include <QTest>

using namespace datalinks;

// Both enums are columns of the test tables, so Qt's meta-type system has to know them; the macro
// belongs outside any namespace.
Q_DECLARE_METATYPE(datalinks::FailureCause)
Q_DECLARE_METATYPE(datalinks::DriverFamily)

// The layer of a failed connection, from what the driver reported and what the helper found at
// the address. The drivers' texts below are the English ones only where a TLS failure is read
// from them; everywhere else the words are made up, so that a layer found from them shows.
class TestFailureCause : public QObject
{
    Q_OBJECT

private slots:
    void layers_data();
    void layers();
    void explanationNamesWhatToCheck_data();
    void explanationNamesWhatToCheck();
};

// The probe is one of "unresolved", "refused", "silent", "other" or "speaks", and the alternate is
// "ok" or "failed"; an empty string means that nothing was found out.
void TestFailureCause::layers_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<int>("native");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<FailureCause>("cause");

    using F = DriverFamily;
    using C = FailureCause;
    // Contains no TLS term, so a row that uses it must get its layer from the codes, the probe or
    // the alternate.
    const QString words = QStringLiteral("Quelque chose s'est mal passé");
    QTest::newRow("MariaDB 1045: log-on") << F::MariaDB << "28000" << 1045 << words << "" << "" << C::LogOnRefused;
    QTest::newRow("MariaDB 1044: database not permitted")
        << F::MariaDB << "42000" << 1044 << words << "" << "" << C::DatabaseUnavailable;
    QTest::newRow("MariaDB 1049: unknown database")
        << F::MariaDB << "42000" << 1049 << words << "" << "" << C::DatabaseUnavailable;
    // A silent port alone gives NoAnswer, as with 2013 below; here the driver's own number
    // outranks it.
    QTest::newRow("MariaDB 2005: unknown host, whatever the probe")
        << F::MariaDB << "HY000" << 2005 << words << "silent" << "" << C::HostNotFound;
    QTest::newRow("MariaDB 2026: TLS") << F::MariaDB << "HY000" << 2026 << words << "speaks" << "" << C::Tls;
    // 2002 and 2013 do not settle the layer by themselves: 2013 gives OtherProtocol or NoAnswer
    // depending on the probe.
    QTest::newRow("MariaDB 2002 with a refusing port")
        << F::MariaDB << "HY000" << 2002 << words << "refused" << "" << C::Refused;
    QTest::newRow("MariaDB 2013 on a port of another protocol")
        << F::MariaDB << "08S01" << 2013 << words << "other" << "" << C::OtherProtocol;
    QTest::newRow("MariaDB 2013 on a silent port")
        << F::MariaDB << "08S01" << 2013 << words << "silent" << "" << C::NoAnswer;
    QTest::newRow("FreeTDS 18456: log-on") << F::FreeTDS << "28000" << 18456 << words << "" << "" << C::LogOnRefused;
    QTest::newRow("FreeTDS 4060: database") << F::FreeTDS << "42000" << 4060 << words << "" << "" << C::DatabaseUnavailable;
    QTest::newRow("FreeTDS 20013: unknown host") << F::FreeTDS << "08001" << 20013 << words << "" << "" << C::HostNotFound;
    QTest::newRow("FreeTDS 20009 on an unresolvable name")
        << F::FreeTDS << "08S01" << 20009 << words << "unresolved" << "" << C::HostNotFound;
    // A number of one driver means nothing from another.
    QTest::newRow("PostgreSQL with MariaDB's 1049: not read as one")
        << F::PostgreSQL << "08001" << 1049 << words << "" << "" << C::Unknown;
    // The PostgreSQL rows from here on share SQLSTATE 08001 and native error 101, so only the
    // probe, the alternate or the message can tell them apart.
    QTest::newRow("PostgreSQL, unresolvable") << F::PostgreSQL << "08001" << 101 << words << "unresolved" << "" << C::HostNotFound;
    QTest::newRow("PostgreSQL, refused") << F::PostgreSQL << "08001" << 101 << words << "refused" << "" << C::Refused;
    QTest::newRow("PostgreSQL, silent") << F::PostgreSQL << "08001" << 101 << words << "silent" << "" << C::NoAnswer;
    QTest::newRow("PostgreSQL, another protocol") << F::PostgreSQL << "08001" << 101 << words << "other" << "" << C::OtherProtocol;
    // The alternate is a second log-on, to the postgres database. If it succeeds, the user name
    // and password are good and the requested database is to blame; if it fails too, the log-on
    // is.
    QTest::newRow("PostgreSQL, the postgres database takes the log-on")
        << F::PostgreSQL << "08001" << 101 << words << "speaks" << "ok" << C::DatabaseUnavailable;
    QTest::newRow("PostgreSQL, the postgres database refuses it too")
        << F::PostgreSQL << "08001" << 101 << words << "speaks" << "failed" << C::LogOnRefused;
    QTest::newRow("PostgreSQL, speaks, nothing more known")
        << F::PostgreSQL << "08001" << 101 << words << "speaks" << "" << C::Unknown;
    // "speaks" with "failed" gave LogOnRefused two rows up; the TLS text must be looked at first,
    // or the password would be blamed for a certificate.
    QTest::newRow("PostgreSQL, TLS text before the second log-on")
        << F::PostgreSQL << "08001" << 101 << "SSL error: certificate verify failed" << "speaks" << "failed" << C::Tls;
    // With a generic driver and native error 0, the standard SQLSTATE is enough to name the layer.
    QTest::newRow("any driver, SQLSTATE 28P01") << F::Generic << "28P01" << 0 << words << "" << "" << C::LogOnRefused;
    QTest::newRow("any driver, SQLSTATE 3D000") << F::Generic << "3D000" << 0 << words << "" << "" << C::DatabaseUnavailable;
    QTest::newRow("any driver, HYT00 without a probe") << F::Generic << "HYT00" << 0 << words << "" << "" << C::NoAnswer;
    // Words alone name no layer but TLS: a refusal in words is not a refusal found.
    QTest::newRow("words of a refusal, no code, no probe")
        << F::Generic << "HY000" << 0 << "Connection refused" << "" << "" << C::Unknown;
    QTest::newRow("nothing known") << F::Generic << "" << 0 << "" << "" << "" << C::Unknown;
}

void TestFailureCause::layers()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, sqlState);
    QFETCH(int, native);
    QFETCH(QString, message);
    QFETCH(QString, probe);
    QFETCH(QString, alternate);
    QFETCH(FailureCause, cause);
    // The database is left unset, so the DatabaseUnavailable rows also require an explanation when
    // no database name is given.
    FailureEvidence evidence;
    evidence.family = family;
    evidence.sqlState = sqlState;
    evidence.nativeError = native;
    evidence.message = message;
    evidence.probe = probe;
    evidence.alternate = alternate;
    evidence.host = QStringLiteral("db.example");
    evidence.port = QStringLiteral("5432");
    const FailureDiagnosis diagnosis = diagnoseFailure(evidence);
    QCOMPARE(diagnosis.cause, cause);
    // Holds in both directions: a known cause comes with an explanation, and an unknown one leaves
    // it empty instead of guessing.
    QCOMPARE(diagnosis.explanation.isEmpty(), cause == FailureCause::Unknown);
}

void TestFailureCause::explanationNamesWhatToCheck_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("expected");
    // The curly quotes are part of the expected text, so the name must appear quoted exactly as
    // the user would see it.
    QTest::newRow("host name") << "unresolved" << "" << "" << QStringList{"\u201cdb.example\u201d", "spelling"};
    QTest::newRow("refused") << "refused" << "" << "" << QStringList{"\u201cdb.example\u201d port 5433", "listens"};
    QTest::newRow("silent") << "silent" << "" << "" << QStringList{"port 5433", "firewall"};
    QTest::newRow("other protocol") << "other" << "" << "" << QStringList{"port 5433", "another service"};
    QTest::newRow("database") << "speaks" << "ok" << "" << QStringList{"\u201csales\u201d", "choose another"};
    QTest::newRow("log-on") << "speaks" << "failed" << "" << QStringList{"user name or the password", "Check both"};
    // Without the message, "speaks" and no alternate would be Unknown and explain nothing. The
    // driver's "has expired" must survive into the explanation, beside the advice on TLS settings.
    QTest::newRow("TLS keeps its own cause")
        << "speaks" << "" << "certificate has expired" << QStringList{"has expired", "TLS settings"};
}

void TestFailureCause::explanationNamesWhatToCheck()
{
    QFETCH(QString, probe);
    QFETCH(QString, alternate);
    QFETCH(QString, message);
    QFETCH(QStringList, expected);
    FailureEvidence evidence;
    evidence.family = DriverFamily::PostgreSQL;
    evidence.sqlState = QStringLiteral("08001");
    evidence.message = message;
    evidence.probe = probe;
    evidence.alternate = alternate;
    evidence.host = QStringLiteral("db.example");
    // Not PostgreSQL's usual 5432, so finding 5433 in the text shows that the port came from the
    // evidence and not from a default.
    evidence.port = QStringLiteral("5433");
    evidence.database = QStringLiteral("sales");
    const QString explanation = diagnoseFailure(evidence).explanation;
    // Each fragment must be present, but order and the wording between them are free, so a
    // sentence can be rephrased around them.
    for (const QString &part : expected)
        QVERIFY2(explanation.contains(part), qPrintable(explanation));
}

QTEST_GUILESS_MAIN(TestFailureCause)
#include "tst_failurecause.moc"
