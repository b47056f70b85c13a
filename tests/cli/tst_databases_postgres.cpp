/*
 * Each test starts the program as a child process, feeds it the password on standard input and
 * judges it by exit code, standard output and standard error. The server's port, database, user
 * and password are read once, before the first test, into a map that the connection string and the
 * password input draw on. One test checks a successful listing as plain lines and as JSON; the
 * other provokes a failure and runs the same string in both forms.
 */
#include "FixtureInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// quorlin databases, the real program, against the throwaway PostgreSQL server of the
// datalinks_postgres fixture: the databases its user may see, and why a listing failed.
namespace {
struct Outcome
{
    // Stays -1 when the program does not start, runs out of time or crashes, so comparing with 0
    // or 2 fails in those cases too.
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome runProgram(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // LANGUAGE can select a translation even when LC_ALL is set, and the tests compare English
    // messages.
    environment.remove(QStringLiteral("LANGUAGE"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORLIN_PROGRAM), arguments);
    Outcome outcome;
    if (!process.waitForStarted())
        return outcome;
    process.write(input);
    // Ends the program's input, so a read past the password sees end of file instead of waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to end, so that QProcess is not destroyed while it still
        // runs. Output is not collected on this path.
        process.waitForFinished();
        return outcome;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        outcome.exitCode = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}
} // namespace

class TestDatabasesPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = readFixtureInfo(qEnvironmentVariable("QUORLIN_PG_INFO"));
        // When this check fails in initTestCase, Qt Test runs none of the test functions.
        QVERIFY2(m_server.contains(QStringLiteral("port")), "the datalinks_postgres fixture did not start");
    }

    void listsWhatTheUserMaySee_data()
    {
        QTest::addColumn<bool>("json");
        QTest::newRow("one name a line") << false;
        QTest::newRow("--json") << true;
    }

    // template0 takes no connections, and quorlin_hidden none from this user: neither is listed.
    void listsWhatTheUserMaySee()
    {
        QFETCH(bool, json);
        QStringList arguments{QStringLiteral("databases"), QStringLiteral("--password-stdin"), connection()};
        // Index 1 is just after the subcommand: databases --json --password-stdin, then the
        // string.
        if (json)
            arguments.insert(1, QStringLiteral("--json"));
        const Outcome outcome = runProgram(arguments, m_server.value(QStringLiteral("password")).toUtf8() + '\n');
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.out + outcome.err));
        QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
        QStringList names;
        if (json) {
            const QJsonObject object = QJsonDocument::fromJson(outcome.out.toUtf8()).object();
            // Output that is not JSON parses to an empty object, whose missing success is
            // undefined and not true, so it fails here.
            QCOMPARE(object.value(u"success"), QJsonValue(true));
            for (const QJsonValue &name : object.value(u"databases").toArray())
                names.append(name.toString());
        } else {
            names = outcome.out.split(u'\n', Qt::SkipEmptyParts);
        }
        // Checks membership, not the whole list, so further databases on the server do no harm.
        QVERIFY2(names.contains(u"postgres") && names.contains(u"quorlin"), qPrintable(names.join(u',')));
        QVERIFY2(!names.contains(u"template0") && !names.contains(u"quorlin_hidden"), qPrintable(names.join(u',')));
        QVERIFY(!outcome.out.contains(m_server.value(QStringLiteral("password"))));
    }

    // A failure names its layer, as test names it, and lists nothing.
    void saysWhyItCannotList_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("cause");
        // An empty port means the fixture's own, so the server is reached and refuses the
        // password; the next row replaces it with port 1.
        QTest::newRow("a wrong password") << QString() << QByteArray("wrong\n") << "logon-refused";
        QTest::newRow("nothing listens") << "1" << QByteArray("wrong\n") << "refused";
    }

    void saysWhyItCannotList()
    {
        QFETCH(QString, port);
        QFETCH(QByteArray, password);
        QFETCH(QString, cause);
        const QString string = connection(port);
        const Outcome text = runProgram({QStringLiteral("databases"), QStringLiteral("--password-stdin"),
                                         QStringLiteral("--timeout"), QStringLiteral("5"), string},
                                        password);
        QCOMPARE(text.exitCode, 2);
        QVERIFY2(text.out.isEmpty(), qPrintable(text.out));
        QVERIFY2(text.err.startsWith(u"The databases cannot be listed: "), qPrintable(text.err));

        const Outcome json = runProgram({QStringLiteral("databases"), QStringLiteral("--json"),
                                         QStringLiteral("--password-stdin"), QStringLiteral("--timeout"),
                                         QStringLiteral("5"), string},
                                        password);
        QCOMPARE(json.exitCode, 2);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(u"success"), QJsonValue(false));
        QCOMPARE(object.value(u"cause"), QJsonValue(cause));
        // A missing key would be undefined, for which isNull() is false: databases must be present
        // and null.
        QVERIFY(object.value(u"databases").isNull());
    }

private:
    QString connection(const QString &port = {}) const
    {
        // The password is left out, as it goes through standard input. One arg() call fills all
        // three places in a single pass, so a value containing %2 is not expanded again.
        return QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;Database=%2;Username=%3")
            .arg(port.isEmpty() ? m_server.value(QStringLiteral("port")) : port,
                 m_server.value(QStringLiteral("database")), m_server.value(QStringLiteral("user")));
    }

    QMap<QString, QString> m_server;
};

QTEST_GUILESS_MAIN(TestDatabasesPostgres)
#include "tst_databases_postgres.moc"
