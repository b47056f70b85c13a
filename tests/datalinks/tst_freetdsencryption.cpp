#include "ConnectionTest.h"
#include "DriverKeywords.h"
#include "SilentListener.h"

#include <QTest>

#include <algorithm>

using namespace datalinks;

// FreeTDS checks its settings before it connects: a value of "Encryption" it does not know is a
// "Local configuration error", one it knows goes on to the (closed) port. So the values the
// sheet offers can be proved against the installed driver without an SQL Server.
class TestFreeTdsEncryption : public QObject
{
    Q_OBJECT

private slots:
    void offeredValuesAreRead_data();
    void offeredValuesAreRead();
};

void TestFreeTdsEncryption::offeredValuesAreRead_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("known");
    const QList<KeywordInfo> &table = keywordsFor(DriverFamily::FreeTDS);
    const auto encryption = std::find_if(table.cbegin(), table.cend(),
                                         [](const KeywordInfo &k) { return k.keyword == QLatin1String("Encryption"); });
    QVERIFY(encryption != table.cend());
    for (const QString &choice : encryption->choices)
        QTest::newRow(qPrintable(QStringLiteral("offered: ") + choice)) << choice << true;
    // TDS 8's "strict" came with FreeTDS 1.4; the installed 1.3 refuses it, so it is not offered.
    QTest::newRow("not offered: strict") << "strict" << false;
    QTest::newRow("nonsense") << "sometimes" << false;
}

void TestFreeTdsEncryption::offeredValuesAreRead()
{
    QFETCH(QString, value);
    QFETCH(bool, known);
    int port = 0;
    {
        const SilentListener probe;
        port = probe.port(); // closed again when probe goes
    }
    const TestResult r = testConnection({{"DRIVER", "FreeTDS"},
                                         {"Server", "127.0.0.1"},
                                         {"Port", QString::number(port)},
                                         {"TDS_Version", "7.4"},
                                         {"UID", "sa"},
                                         {"PWD", "not-the-password"},
                                         {"Encryption", value}},
                                        5);
    QCOMPARE(r.status, TestResult::Status::Failure);
    QVERIFY2(r.message.contains(QLatin1String("configuration error")) != known, qPrintable(r.message));
    if (known)
        QVERIFY2(r.message.contains(QLatin1String("Unable to connect")), qPrintable(r.message));
}

QTEST_GUILESS_MAIN(TestFreeTdsEncryption)
#include "tst_freetdsencryption.moc"
