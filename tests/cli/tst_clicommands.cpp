#include "Commands.h"
#include "ConvertCommand.h"
#include "DatabasesCommand.h"
#include "DriversCommand.h"
#include "ExitCode.h"
#include "HostileFiles.h"
#include "TerminalText.h"
#include "StandardInput.h"
#include "TestCommand.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <optional>

namespace {
const QString helpers = QStringLiteral(QUORLIN_HELPERS);

// A command run on buffers: what it wrote, and what it gave back.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(cli::Command &command, const QStringList &arguments, QIODevice &in)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    cli::CommandStreams streams{outStream, errStream, in};
    Run result;
    result.exitCode = command.execute(arguments, streams);
    outStream.flush();
    errStream.flush();
    result.out = out;
    result.err = err;
    return result;
}

Run run(cli::Command &command, const QStringList &arguments, const QByteArray &input = {})
{
    QByteArray inputBytes = input;
    QBuffer in(&inputBytes);
    in.open(QIODevice::ReadOnly);
    return run(command, arguments, in);
}

// Standard input as the program passes it: not open when it was closed when the program started.
Run runOnInput(cli::Command &command, const QStringList &arguments, const std::optional<QByteArray> &input)
{
    if (input)
        return run(command, arguments, *input);
    QBuffer closed;
    return run(command, arguments, closed);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Any character a terminal would act on rather than show; line feeds end the lines.
bool hasRawControl(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c != u'\n' && (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c == QChar(0x202E));
    });
}
} // namespace

class TestCliCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every command answers -h and --help with its own usage, whatever else is given, and does
    // nothing else: no connection tried, nothing converted, nothing read from the input.
    void everyCommandTakesHelp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        for (const auto &command : cli::commands()) {
            const QByteArray name = command->name().toUtf8();
            QTest::addRow("%s --help", name.constData()) << command->name() << QStringList{"--help"};
            QTest::addRow("%s -h", name.constData()) << command->name() << QStringList{"-h"};
        }
        QTest::newRow("test, --help after a string")
            << "test" << QStringList{"--password-stdin", "DRIVER={Ghost}", "--help"};
        QTest::newRow("convert, --help with a form") << "convert" << QStringList{"--to", "jdbc", "-h", "DSN=x"};
    }

    void everyCommandTakesHelp()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        cli::Command *found = cli::findCommand(command);
        QVERIFY(found);
        // Input that a command would refuse, and a password it would read: neither is touched.
        QByteArray input("s3cr3t\n");
        QBuffer in(&input);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const Run result = run(*found, arguments, in);
        QCOMPARE(result.exitCode, int(cli::Success));
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        QCOMPARE(in.pos(), 0);
        const QStringList lines = result.out.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Usage: quorlin %1 %2").arg(command, found->synopsis()).trimmed());
        QVERIFY2(result.out.contains(u"\n  -h, --help            show this help and exit\n"), qPrintable(result.out));
        // Each option it takes, at the start of a line of its own.
        for (const cli::CommandOption &option : found->options()) {
            const QString entry = QStringLiteral("\n      --") + option.option.names().constLast();
            QVERIFY2(result.out.contains(entry), qPrintable(entry + u'\n' + result.out));
        }
    }

    // databases: one name a line, as the server gave them, none able to act on a terminal or to
    // pass for two names; with --json, the names as they are.
    void databasesListsOneNameALine()
    {
        cli::DatabasesCommand command;
        command.setHelperProgram(helpers + QStringLiteral("/lists.sh"));
        const QString server = QStringLiteral("DRIVER={PostgreSQL Unicode};Server=localhost;Database=shop");
        const Run text = run(command, {server});
        QCOMPARE(text.exitCode, int(cli::Success));
        QVERIFY2(text.err.isEmpty(), qPrintable(text.err));
        QCOMPARE(text.out, QStringLiteral("shop\n\\x1b]0;owned\\x07x\ntwo\\x0alines\nsales\n"));

        const Run json = run(command, {QStringLiteral("--json"), server});
        QCOMPARE(json.exitCode, int(cli::Success));
        QCOMPARE(json.out.count(u'\n'), 1);
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(object.value(u"success"), QJsonValue(true));
        QCOMPARE(object.value(u"status"), QJsonValue(QStringLiteral("success")));
        QCOMPARE(object.value(u"databases").toArray(),
                 QJsonArray({QStringLiteral("shop"), QStringLiteral("\x1b]0;owned\x07x"), QStringLiteral("two\nlines"),
                             QStringLiteral("sales")}));
        QVERIFY(!hasRawControl(json.out.trimmed()));
    }

    // A listing that fails says why on the error stream, as test says it, and prints no name; exit 2.
    void databasesSaysWhyItCannotList_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("json");
        QTest::addColumn<QString>("errHas");
        QTest::addColumn<QString>("cause"); // of the JSON object

        const QString pg = QStringLiteral("DRIVER={PostgreSQL Unicode};Server=localhost;UID=u;PWD=pw1");
        const QString sqlite = QStringLiteral("DRIVER={SQLite3};Database=/tmp/shop.db");
        QTest::newRow("SQLite, a single file") << QString() << sqlite << false << "single file" << QString();
        QTest::newRow("SQLite, a single file, JSON") << QString() << sqlite << true << QString() << "unknown";
        QTest::newRow("a refused log-on") << "/spy.sh" << pg << false << "[SQLSTATE 28000] Login failed" << QString();
        QTest::newRow("a refused log-on, JSON") << "/spy.sh" << pg << true << QString() << "logon-refused";
    }

    void databasesSaysWhyItCannotList()
    {
        QFETCH(QString, helper);
        QFETCH(QString, connection);
        QFETCH(bool, json);
        QFETCH(QString, errHas);
        QFETCH(QString, cause);
        qputenv("QUORLIN_SPY_OUT", m_dir.filePath(QStringLiteral("listing")).toUtf8());
        cli::DatabasesCommand command;
        if (!helper.isEmpty())
            command.setHelperProgram(helpers + helper);
        const Run result = run(command, json ? QStringList{QStringLiteral("--json"), connection} : QStringList{connection});
        QCOMPARE(result.exitCode, int(cli::ConnectionFailed));
        QVERIFY2(!result.out.contains(u"pw1") && !result.err.contains(u"pw1"), qPrintable(result.out + result.err));
        if (!json) {
            QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
            QVERIFY2(result.err.startsWith(u"The databases cannot be listed: "), qPrintable(result.err));
            QVERIFY2(result.err.contains(errHas), qPrintable(result.err));
            return;
        }
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(object.value(u"success"), QJsonValue(false));
        QCOMPARE(object.value(u"cause"), QJsonValue(cause));
        QVERIFY(object.contains(u"databases"));
        QVERIFY(object.value(u"databases").isNull());
        QVERIFY(!object.value(u"message").toString().isEmpty());
    }

    // The verdict of a real connection through the real helper, and the exit code scripts test.
    void testGivesTheVerdict_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("verdict");

        QTest::newRow("SQLite on a file that is there") << QStringLiteral("DRIVER={SQLite3};Database=%1") << int(cli::Success)
                                                        << QStringLiteral("Test connection succeeded.");
        QTest::newRow("the same as an OLE DB string for the ODBC provider")
            << QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DRIVER={SQLite3};Database=%1\"")
            << int(cli::Success) << QStringLiteral("Test connection succeeded.");
        QTest::newRow("a driver whose library is missing")
            << QStringLiteral("DRIVER={Ghost};Database=%1") << int(cli::ConnectionFailed)
            << QStringLiteral("Test connection failed");
    }

    void testGivesTheVerdict()
    {
        QFETCH(QString, connection);
        QFETCH(int, exitCode);
        QFETCH(QString, verdict);

        const QString database = m_dir.filePath(QStringLiteral("there.db"));
        QFile touch(database);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();

        cli::TestCommand command;
        const Run result = run(command, {connection.arg(database)});
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.out.startsWith(verdict), qPrintable(result.out));
        QVERIFY(result.out.endsWith(u'\n'));
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    }

    // The verdict is the whole test's: a warning that comes with a success is shown with it, and
    // a driver that ends badly after connecting has not passed.
    void testJudgesTheWholeTest_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");

        QTest::newRow("a success") << "ok" << int(cli::Success) << "Test connection succeeded.\n";
        QTest::newRow("a success with information")
            << "info-ok" << int(cli::Success)
            << "Test connection succeeded.\nThe driver said: [SQLSTATE 01000] [Fake][Server] Changed database "
               "context to 'sales'.\n";
        QTest::newRow("a crash closing the connection")
            << "crash-disconnect" << int(cli::ConnectionFailed)
            << "Test connection failed: The connection test stopped unexpectedly: the driver crashed, or the test "
               "was killed.\n";
        QTest::newRow("a crash unloading the driver")
            << "crash-unload" << int(cli::ConnectionFailed)
            << "Test connection failed: The connection was made, but the driver crashed while closing it.\n";
        QTest::newRow("exit code 3 unloading the driver")
            << "exit-unload" << int(cli::ConnectionFailed)
            << "Test connection failed: The connection was made, but the driver failed while closing it (the test "
               "ended with exit code 3).\n";
    }

    void testJudgesTheWholeTest()
    {
        QFETCH(QString, mode);
        QFETCH(int, exitCode);
        QFETCH(QString, out);

        cli::TestCommand command;
        const Run result =
            run(command, {QStringLiteral("DRIVER={%1};MODE=%2").arg(QStringLiteral(QUORLIN_FAKE_DRIVER), mode)});
        QCOMPARE(result.out, out);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    }

    // After the verdict, what the connection was, as the driver named it: its values arrive
    // whole, a line break and "name=value" in one of them included, and make up no other line.
    void testPrintsWhatTheConnectionWas()
    {
        cli::TestCommand command;
        const Run result =
            run(command, {QStringLiteral("DRIVER={%1};MODE=facts-ok").arg(QStringLiteral(QUORLIN_FAKE_DRIVER))});
        QCOMPARE(result.exitCode, int(cli::Success));
        QStringList lines = result.out.split(u'\n');
        QCOMPARE(lines.takeLast(), QString());
        QVERIFY2(lines.size() == 7, qPrintable(result.out));
        QVERIFY2(QRegularExpression(QStringLiteral("^Log-on took \\d+ ms$")).match(lines.takeLast()).hasMatch(),
                 qPrintable(result.out));
        QCOMPARE(lines, (QStringList{"Test connection succeeded.", "Server: FakeDB 01.02.0003",
                                     "Driver: libfake.so 00.07.0000", "Database: sales",
                                     "User: ali\\ce\\x0adbms_name=Evil", "Encryption: unknown (the driver does not say)"}));
    }

    // --json: one object for scripts, with the verdict, the driver's words, the layer of a
    // failure and the facts of a success; never the password, not even where the driver echoed it.
    void testJsonForScripts_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("key"); // a key path "a.b" into the object
        QTest::addColumn<QJsonValue>("value");

        QTest::newRow("facts arrive whole") << "MODE=facts-ok" << int(cli::Success) << "facts.user"
                                            << QJsonValue(QStringLiteral("ali\\ce\ndbms_name=Evil"));
        QTest::newRow("the server's name") << "MODE=facts-ok" << int(cli::Success) << "facts.dbms_name"
                                           << QJsonValue(QStringLiteral("FakeDB"));
        QTest::newRow("encryption unknown is null") << "MODE=facts-ok" << int(cli::Success) << "facts.encrypted"
                                                    << QJsonValue();
        QTest::newRow("a success") << "MODE=ok" << int(cli::Success) << "success" << QJsonValue(true);
        QTest::newRow("a refused log-on, by its SQLSTATE")
            << "MODE=refuse;STATE=28000;NATIVE=7" << int(cli::ConnectionFailed) << "cause"
            << QJsonValue(QStringLiteral("logon-refused"));
        QTest::newRow("a missing database, by its SQLSTATE")
            << "MODE=refuse;STATE=3D000" << int(cli::ConnectionFailed) << "cause"
            << QJsonValue(QStringLiteral("database-unavailable"));
        QTest::newRow("a failure's SQLSTATE") << "MODE=refuse;STATE=08001" << int(cli::ConnectionFailed) << "sqlstate"
                                              << QJsonValue(QStringLiteral("08001"));
        QTest::newRow("a layer not known") << "MODE=refuse;STATE=HY000" << int(cli::ConnectionFailed) << "cause"
                                           << QJsonValue(QStringLiteral("unknown"));
        QTest::newRow("the password the driver echoed, masked")
            << "MODE=info-echo" << int(cli::Success) << "success" << QJsonValue(true);
    }

    void testJsonForScripts()
    {
        QFETCH(QString, settings);
        QFETCH(int, exitCode);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        // No semicolon in it: the fake driver's own reading of the string would cut it there.
        const QString password = QStringLiteral("pw-7Qx2");
        cli::TestCommand command;
        const Run result = run(command, {QStringLiteral("--json"),
                                         QStringLiteral("DRIVER={%1};%2;PWD={%3}")
                                             .arg(QStringLiteral(QUORLIN_FAKE_DRIVER), settings, password)});
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        QVERIFY2(!result.out.contains(QLatin1String("pw-7Qx")), qPrintable(result.out));
        QCOMPARE(result.out.count(u'\n'), 1);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
        QVERIFY2(document.isObject(), qPrintable(error.errorString() + u'\n' + result.out));
        QJsonValue found = document.object();
        for (const QString &part : key.split(u'.'))
            found = found.toObject().value(part);
        QCOMPARE(found, value);
        QCOMPARE(document.object().value(QLatin1String("success")).toBool(), exitCode == int(cli::Success));
    }

    // What test refuses before it starts anything: nothing on the output, a sentence on errors.
    void testRefusesWhatItCannotUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");

        QTest::newRow("no string") << QStringList() << QByteArray() << int(cli::UsageError);
        QTest::newRow("two strings") << QStringList{"DSN=a", "DSN=b"} << QByteArray() << int(cli::UsageError);
        QTest::newRow("an unknown option") << QStringList{"--frobnicate", "DSN=a"} << QByteArray() << int(cli::UsageError);
        QTest::newRow("a timeout of 0") << QStringList{"--timeout", "0", "DSN=a"} << QByteArray() << int(cli::UsageError);
        QTest::newRow("a timeout that is no number")
            << QStringList{"--timeout", "soon", "DSN=a"} << QByteArray() << int(cli::UsageError);
        QTest::newRow("a timeout of more than an hour")
            << QStringList{"--timeout=3601", "DSN=a"} << QByteArray() << int(cli::UsageError);
        QTest::newRow("a string that cannot be read")
            << QStringList{"DRIVER={SQLite3;Database=x"} << QByteArray() << int(cli::Failure);
        QTest::newRow("an empty string") << QStringList{""} << QByteArray() << int(cli::Failure);
        QTest::newRow("--password-stdin on an empty input")
            << QStringList{"--password-stdin", "DSN=a"} << QByteArray() << int(cli::Failure);
    }

    void testRefusesWhatItCannotUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);

        // Nothing may reach the helper: the spy would leave its record.
        const QString spyOut = m_dir.filePath(QStringLiteral("refused"));
        qputenv("QUORLIN_SPY_OUT", spyOut.toUtf8());
        cli::TestCommand command;
        command.setHelperProgram(helpers + QStringLiteral("/spy.sh"));
        const Run result = run(command, arguments, input);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
        QVERIFY(!result.err.trimmed().isEmpty());
        QVERIFY(!QFile::exists(spyOut + QStringLiteral(".stdin")));
    }

    // The password from standard input reaches the helper on its input, takes the place of one
    // in the string, and appears nowhere else: not in the helper's arguments or environment,
    // not in the verdict (the spy echoes its whole input back as the driver's message).
    void testTakesThePasswordFromInput_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("password");

        QTest::newRow("a line") << QStringLiteral("DRIVER={PostgreSQL Unicode};Server=localhost;UID=u")
                                << QByteArray("s3cr3t-one\n") << QStringLiteral("s3cr3t-one");
        QTest::newRow("a line, then empty lines") << QStringLiteral("DRIVER={PostgreSQL Unicode};UID=u")
                                                  << QByteArray("s3cr3t-five\n\r\n\n") << QStringLiteral("s3cr3t-five");
        QTest::newRow("a byte-order mark and text beyond ASCII, kept")
            << QStringLiteral("DRIVER={PostgreSQL Unicode};UID=u") << QByteArray("\xEF\xBB\xBFs3cr3t-\xC3\xA9\xF0\x9F\x98\x80\n")
            << QStringLiteral("\uFEFFs3cr3t-\u00E9\U0001F600");
        QTest::newRow("a line without its end") << QStringLiteral("DRIVER={PostgreSQL Unicode};UID=u")
                                                << QByteArray("s3cr3t-two") << QStringLiteral("s3cr3t-two");
        QTest::newRow("a Windows line end") << QStringLiteral("DRIVER={PostgreSQL Unicode};UID=u")
                                            << QByteArray("s3cr3t-three\r\n") << QStringLiteral("s3cr3t-three");
        QTest::newRow("replacing the string's own")
            << QStringLiteral("DRIVER={PostgreSQL Unicode};UID=u;PWD=old-s3cr3t") << QByteArray("s3cr3t-four\n")
            << QStringLiteral("s3cr3t-four");
        QTest::newRow("with a semicolon and a brace") << QStringLiteral("DRIVER={PostgreSQL Unicode};UID=u")
                                                      << QByteArray("s3;cr}3t\n") << QStringLiteral("s3;cr}3t");
    }

    void testTakesThePasswordFromInput()
    {
        QFETCH(QString, connection);
        QFETCH(QByteArray, input);
        QFETCH(QString, password);

        const QString spyOut = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        qputenv("QUORLIN_SPY_OUT", spyOut.toUtf8());
        cli::TestCommand command;
        command.setHelperProgram(helpers + QStringLiteral("/spy.sh"));
        const Run result = run(command, {QStringLiteral("--password-stdin"), connection}, input);

        QCOMPARE(result.exitCode, int(cli::ConnectionFailed));
        const QByteArray given = readAll(spyOut + QStringLiteral(".stdin"));
        QVERIFY2(given.contains(password.toUtf8()) || given.contains(QString(password).replace(QStringLiteral("}"), QStringLiteral("}}")).toUtf8()),
                 given.constData());
        QVERIFY(!given.contains("old-s3cr3t"));
        QVERIFY(!readAll(spyOut + QStringLiteral(".args")).contains("s3"));
        QVERIFY(!readAll(spyOut + QStringLiteral(".env")).contains(password.toUtf8()));
        QVERIFY2(!result.out.contains(password) && !result.err.contains(password), qPrintable(result.out + result.err));
        QVERIFY2(result.out.contains(QStringLiteral("****")), qPrintable(result.out));
    }

    // The password is taken whole or refused, never sent changed, cut or guessed: the reason is
    // said, the helper is not started, and the input never shows.
    void testRefusesAPasswordItCannotTakeWhole_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("input"); // nothing: standard input closed
        QTest::addColumn<QString>("said");

        QTest::newRow("standard input closed") << std::optional<QByteArray>() << "closed";
        QTest::newRow("nothing at all") << std::optional(QByteArray()) << "empty";
        QTest::newRow("a second line") << std::optional(QByteArray("Zq9-first\nZq9-second\n")) << "more than one line";
        QTest::newRow("a second line without its end") << std::optional(QByteArray("Zq9\nx")) << "more than one line";
        QTest::newRow("a NUL in the line") << std::optional(QByteArray("Zq9\0rest\n", 9)) << "NUL";
        QTest::newRow("NULs without end, as /dev/zero gives") << std::optional(QByteArray(1 << 20, '\0')) << "NUL";
        QTest::newRow("a byte that is not UTF-8") << std::optional(QByteArray("Zq9\xFF\n")) << "UTF-8";
        QTest::newRow("an overlong ';'") << std::optional(QByteArray("Zq9\xC0\xBBx\n")) << "UTF-8";
        QTest::newRow("a surrogate in UTF-8") << std::optional(QByteArray("Zq9\xED\xA0\x80\n")) << "UTF-8";
        QTest::newRow("a sequence cut off at the end") << std::optional(QByteArray("Zq9\xE2\x82")) << "UTF-8";
        QTest::newRow("no line end within 64 KiB")
            << std::optional(QByteArray("Zq9") + QByteArray(cli::longestInputLine, 'x') + '\n') << "line end";
    }

    void testRefusesAPasswordItCannotTakeWhole()
    {
        QFETCH(std::optional<QByteArray>, input);
        QFETCH(QString, said);

        const QString spyOut = m_dir.filePath(QStringLiteral("refused-password"));
        qputenv("QUORLIN_SPY_OUT", spyOut.toUtf8());
        cli::TestCommand command;
        command.setHelperProgram(helpers + QStringLiteral("/spy.sh"));
        const Run result =
            runOnInput(command, {QStringLiteral("--password-stdin"), QStringLiteral("DRIVER={SQLite3};Database=x")}, input);
        QCOMPARE(result.exitCode, int(cli::Failure));
        QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
        QVERIFY2(result.err.contains(said) && result.err.contains(QStringLiteral("Nothing was tried")),
                 qPrintable(result.err));
        QVERIFY2(!result.err.contains(QStringLiteral("Zq9")), qPrintable(result.err));
        QVERIFY(!QFile::exists(spyOut + QStringLiteral(".stdin")));
    }

    // The catalogue of the fixture: each driver with its state, then user and system data sources.
    void driversListsTheCatalogue()
    {
        cli::DriversCommand command;
        const Run result = run(command, {});
        QCOMPARE(result.exitCode, int(cli::Success));
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
        const QStringList expected{
            QStringLiteral("^Drivers:$"),
            QStringLiteral("^  SQLite3 +ready: /\\S+libsqlite3odbc\\.so$"),
            QStringLiteral("^  PostgreSQL Unicode +ready: /\\S+psqlodbcw\\.so$"),
            QStringLiteral("^  Ghost +missing: .+$"),
            QStringLiteral("^Data sources:$"),
            QStringLiteral("^  UserPg +user +PostgreSQL Unicode$"),
            QStringLiteral("^  SystemSqlite +system +SQLite3$"),
        };
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(QRegularExpression(expected.at(i)).match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
    }

    // convert writes the string in the form asked for, the password only when asked to, and
    // names on the error stream (never with a value) what the form leaves out.
    void convertWritesTheFormAskedFor_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");     // exactly, line end included
        QTest::addColumn<QStringList>("said"); // each on the error stream

        const QString pg = QStringLiteral("DRIVER={PostgreSQL Unicode};Server=db.example.org;Port=5433;Database=sales;UID=alice;PWD=s3cr3t");
        QTest::newRow("ODBC to a libpq URI, without the password")
            << QStringList{"--to", "libpq-uri", pg} << int(cli::Success)
            << "postgresql://alice@db.example.org:5433/sales\n" << QStringList{"--with-password"};
        QTest::newRow("ODBC to a libpq URI, with the password")
            << QStringList{"--with-password", "--to=libpq-uri", pg} << int(cli::Success)
            << "postgresql://alice:s3cr3t@db.example.org:5433/sales\n" << QStringList();
        QTest::newRow("a URI is recognised and written as ODBC")
            << QStringList{"--to", "odbc", "postgresql://bob@h:5432/db"} << int(cli::Success)
            << "DRIVER=PostgreSQL Unicode;Servername=h;Port=5432;Database=db;Username=bob\n" << QStringList();
        QTest::newRow("--from says what the text is")
            << QStringList{"--from", "libpq-keywords", "--to", "libpq-uri", "host=h dbname=d"} << int(cli::Success)
            << "postgresql://h/d\n" << QStringList();
        const QString sqlClient = QStringLiteral("Server=tcp:sql.example.com,1500;Database=d;User ID=u");
        QTest::newRow(".NET: read by the provider named")
            << QStringList{"--from", "dotnet-sqlclient", "--to", "jdbc", sqlClient} << int(cli::Success)
            << "jdbc:sqlserver://sql.example.com:1500;databaseName=d;user=u\n" << QStringList();
        QTest::newRow(".NET: keys that do not tell the provider, refused")
            << QStringList{"--from", "dotnet", "--to", "jdbc", sqlClient} << int(cli::Failure) << QString()
            << QStringList{"do not tell which .NET provider"};
        QTest::newRow(".NET: a provider's form for another database")
            << QStringList{"--to", "dotnet-npgsql", "mysql://u@h/d"} << int(cli::Failure) << QString()
            << QStringList{".NET connection string (Npgsql)"};
        QTest::newRow("a form that says nothing for the database")
            << QStringList{"--to", "mysql-uri", "postgresql://bob@h/db"} << int(cli::Failure) << QString()
            << QStringList{"MySQL URI", "PostgreSQL"};
        QTest::newRow("a string that cannot be read, where")
            << QStringList{"--to", "jdbc", "DRIVER={SQLite3;x"} << int(cli::Failure) << QString()
            << QStringList{"character 8"};
        QTest::newRow("a %00 in a URI, refused, not carried")
            << QStringList{"--to", "sqlalchemy", "postgresql://u@h/d?application_name=a%00b"} << int(cli::Failure)
            << QString() << QStringList{"NUL", "character 38"};
        // A loss that weakens security stops the conversion, naming the setting, unless the user
        // drops it explicitly; one that does not is named and the text written.
        const QString verified = QStringLiteral("postgresql://h/d?sslmode=verify-full");
        QTest::newRow("verification the target cannot require: refused")
            << QStringList{"--to", "odbc", "--from", "jdbc", "jdbc:sqlserver://h;encrypt=true"} << int(cli::Failure)
            << QString() << QStringList{"Weaker security: TLS mode verify-full", "--allow-weaker-security"};
        QTest::newRow("verification the target cannot require: dropped when allowed")
            << QStringList{"--allow-weaker-security", "--to", "odbc", "jdbc:sqlserver://h;encrypt=true"}
            << int(cli::Success) << "DRIVER=FreeTDS;Server=h;Encryption=require;\n"
            << QStringList{"Left out: TLS mode verify-full"};
        QTest::newRow("TLS required where the target has no TLS: refused")
            << QStringList{"--to", "sqlalchemy", "mysql://u@h/d?ssl-mode=REQUIRED"} << int(cli::Failure) << QString()
            << QStringList{"TLS mode require", "clear text"};
        QTest::newRow("a client key file the target cannot name: refused")
            << QStringList{"--to", "jdbc", "DRIVER={MariaDB Unicode};SERVER=h;SSLKEY=/etc/k.pem"} << int(cli::Failure)
            << QString() << QStringList{"Client key file"};
        QTest::newRow("a CA file carried to SQLAlchemy's MySQL dialects")
            << QStringList{"--to", "sqlalchemy", "DRIVER={MariaDB Unicode};SERVER=h;SSLCA=/etc/ca.pem"} << int(cli::Success)
            << "mysql+pymysql://h/?ssl_ca=%2Fetc%2Fca.pem\n" << QStringList();
        QTest::newRow("the same settings carried over")
            << QStringList{"--to", "dotnet", verified + "&sslrootcert=/etc/ca.pem"} << int(cli::Success)
            << "Host=h;Database=d;SSL Mode=VerifyFull;Root Certificate=/etc/ca.pem\n" << QStringList();
        QTest::newRow("a preference the target cannot say: named, written")
            << QStringList{"--to", "jdbc", "mysql://u@h/d?ssl-mode=PREFERRED"} << int(cli::Success)
            << "jdbc:mariadb://h/d?user=u\n" << QStringList{"Left out: TLS mode prefer"};
        QTest::newRow("an unknown form") << QStringList{"--to", "yaml", "DSN=x"} << int(cli::UsageError) << QString()
                                         << QStringList{"yaml", "--to list"};
        QTest::newRow("an unknown source form") << QStringList{"--from", "xml", "--to", "odbc", "DSN=x"}
                                                << int(cli::UsageError) << QString() << QStringList{"xml"};
        QTest::newRow("no target form") << QStringList{"DSN=x"} << int(cli::UsageError) << QString()
                                        << QStringList{"--to"};
        QTest::newRow("no string") << QStringList{"--to", "odbc"} << int(cli::UsageError) << QString()
                                   << QStringList{"one connection string"};
        QTest::newRow("two strings") << QStringList{"--to", "odbc", "DSN=a", "DSN=b"} << int(cli::UsageError)
                                     << QString() << QStringList{"one connection string"};
    }

    void convertWritesTheFormAskedFor()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QStringList, said);

        cli::ConvertCommand command;
        const Run result = run(command, arguments);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, out);
        for (const QString &part : said)
            QVERIFY2(result.err.contains(part), qPrintable(result.err));
        if (said.isEmpty())
            QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        QVERIFY2(!result.err.contains(QStringLiteral("s3cr3t")), qPrintable(result.err));
    }

    // "-" takes the string from standard input, whole and unchanged, beyond the command line's
    // limit; what cannot be taken so is refused with the reason, and nothing is written.
    void convertReadsTheStringFromInput_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("input"); // nothing: standard input closed
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // exactly
        QTest::addColumn<QString>("said"); // on the error stream; empty: nothing

        const QByteArray pg = "DRIVER={PostgreSQL Unicode};Server=h;Database=d;UID=alice;PWD=s3cr3t";
        const QString pgUri = QStringLiteral("postgresql://alice:s3cr3t@h/d\n");
        QTest::newRow("a line") << std::optional(pg + '\n') << int(cli::Success) << pgUri << QString();
        QTest::newRow("without a line end") << std::optional(pg) << int(cli::Success) << pgUri << QString();
        QTest::newRow("a Windows line end") << std::optional(pg + "\r\n") << int(cli::Success) << pgUri << QString();
        const QByteArray longName(200 * 1024, 'n');
        QTest::newRow("longer than a command line may be")
            << std::optional("DRIVER={SQLite3};Database=/" + longName) << int(cli::Success)
            << QString::fromLatin1("jdbc:sqlite:/" + longName + '\n') << QString();
        QTest::newRow("standard input closed") << std::optional<QByteArray>() << int(cli::Failure) << QString()
                                               << "closed";
        QTest::newRow("nothing at all") << std::optional(QByteArray()) << int(cli::Failure) << QString() << "empty";
        QTest::newRow("a NUL") << std::optional(pg + '\0' + "x") << int(cli::Failure) << QString() << "NUL";
        QTest::newRow("a byte that is not UTF-8")
            << std::optional(pg + "\xFF") << int(cli::Failure) << QString() << "UTF-8";
        QTest::newRow("more than 1 MiB") << std::optional(QByteArray(cli::longestInputText + 1, 'x')) << int(cli::Failure)
                                         << QString() << "more than";
    }

    void convertReadsTheStringFromInput()
    {
        QFETCH(std::optional<QByteArray>, input);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, said);

        cli::ConvertCommand command;
        const QString target = out.startsWith(u"jdbc") ? QStringLiteral("jdbc") : QStringLiteral("libpq-uri");
        const Run result =
            runOnInput(command, {QStringLiteral("--with-password"), QStringLiteral("--to"), target, QStringLiteral("-")},
                       input);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, out);
        if (said.isEmpty())
            QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        else
            QVERIFY2(result.err.contains(said), qPrintable(result.err));
        QVERIFY2(!result.err.contains(QStringLiteral("s3cr3t")), qPrintable(result.err));
    }

    // Every form the sheet's "Copy as" offers, by its id.
    void convertListsTheForms()
    {
        cli::ConvertCommand command;
        const Run result = run(command, {QStringLiteral("--to"), QStringLiteral("list")});
        QCOMPARE(result.exitCode, int(cli::Success));
        QStringList ids;
        for (const QString &line : result.out.split(u'\n', Qt::SkipEmptyParts))
            ids.append(line.section(u' ', 0, 0));
        QCOMPARE(ids, (QStringList{"odbc", "oledb", "libpq-uri", "libpq-keywords", "mysql-uri", "jdbc", "jdbc-mysql", "sqlalchemy", "dotnet",
                                   "dotnet-npgsql", "dotnet-mysqlconnector", "dotnet-sqlclient", "dotnet-sqlite"}));
    }

    // Text from driver lists and drivers is shown, never obeyed: each control character escaped.
    void terminalTextIsEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepLineBreaks");
        QTest::addColumn<QString>("shown");

        QTest::newRow("plain text, accents and CJK unchanged") << QStringLiteral("Pilote é 驱动 /usr/lib/x.so") << false
                                                               << QStringLiteral("Pilote é 驱动 /usr/lib/x.so");
        QTest::newRow("a colour sequence") << QStringLiteral("a\x1b[31mred") << false << QStringLiteral("a\\x1b[31mred");
        QTest::newRow("a window title set, ended by BEL")
            << QStringLiteral("\x1b]0;owned\x07") << false << QStringLiteral("\\x1b]0;owned\\x07");
        QTest::newRow("a carriage return that would overwrite the line")
            << QStringLiteral("evil\rgood") << false << QStringLiteral("evil\\x0dgood");
        QTest::newRow("DEL and the one-byte CSI of C1") << QString::fromUtf16(u"a\u007fb\u009bc") << false
                                                        << QStringLiteral("a\\x7fb\\x9bc");
        QTest::newRow("a right-to-left override and a line separator")
            << QString::fromUtf16(u"abc\u202Efdp.exe\u2028x") << false << QStringLiteral("abc\\u202efdp.exe\\u2028x");
        QTest::newRow("line breaks escaped in a one-line field") << QStringLiteral("a\nb\tc") << false
                                                                 << QStringLiteral("a\\x0ab\\x09c");
        QTest::newRow("line breaks kept in a message, other controls not")
            << QStringLiteral("a\nb\tc\x1b") << true << QStringLiteral("a\nb\tc\\x1b");
    }

    void terminalTextIsEscaped()
    {
        QFETCH(QString, text);
        QFETCH(bool, keepLineBreaks);
        QFETCH(QString, shown);
        QCOMPARE(cli::terminalSafe(text, keepLineBreaks ? cli::LineBreaks::Keep : cli::LineBreaks::Escape), shown);
    }

    // Driver names, library paths and reasons come from files anyone may write, and the
    // libraries' own messages from the loader: drivers shows each escaped.
    void driversShowsControlCharactersEscaped()
    {
        const QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString copied = home.filePath(QStringLiteral("lib\x1b]0;title\x07odbc.so"));
        // A copy, not a link: the loader would take a link for the library it already holds.
        QVERIFY(QFile::copy(QStringLiteral(QUORLIN_ODBC_DRIVER_DIR "/libsqlite3odbc.so"), copied));
        const QString fifoPath = home.filePath(QStringLiteral("fifo\r\x1b[2K.so"));
        const WatchedFifo fifo(fifoPath);
        QVERIFY(fifo.made());
        QVERIFY(writeFile(home.filePath(QStringLiteral(".odbcinst.ini")),
                          "[Red\x1b[31m Driver]\nDriver=" + QFile::encodeName(copied) + "\n[Bell\x07]\nDriver="
                              + QFile::encodeName(fifoPath) + "\n"));
        const ScopedEnvironment homeDir("HOME", QFile::encodeName(home.path()));

        cli::DriversCommand command;
        const Run result = run(command, {});
        QCOMPARE(result.exitCode, int(cli::Success));
        QVERIFY2(!hasRawControl(result.out) && !hasRawControl(result.err), qPrintable(result.out + result.err));
        const QStringList lines = result.out.split(u'\n');
        const auto line = [&lines](const QString &start) {
            const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.startsWith(start); });
            return found == lines.cend() ? QString() : *found;
        };
        const QString red = line(QStringLiteral("  Red\\x1b[31m Driver  "));
        QVERIFY2(red.contains(QStringLiteral("ready: ")) && red.endsWith(QStringLiteral("/lib\\x1b]0;title\\x07odbc.so")),
                 qPrintable(result.out));
        const QString bell = line(QStringLiteral("  Bell\\x07 "));
        QVERIFY2(bell.contains(QStringLiteral("missing: ")) && bell.contains(QStringLiteral("/fifo\\x0d\\x1b[2K.so is not")),
                 qPrintable(result.out));
        QVERIFY(!fifo.wasOpened());
    }

    // A list unixODBC would wait on for ever is not read, and drivers says so; what it could
    // read it still lists.
    void driversSaysWhatItCouldNotRead()
    {
        const QTemporaryDir home;
        QVERIFY(home.isValid());
        const WatchedFifo fifo(home.filePath(QStringLiteral(".odbcinst.ini")));
        QVERIFY(fifo.made());
        const ScopedEnvironment homeDir("HOME", QFile::encodeName(home.path()));

        cli::DriversCommand command;
        const Run result = run(command, {});
        QCOMPARE(result.exitCode, int(cli::Failure));
        QVERIFY2(result.out.contains(QStringLiteral("  SQLite3 ")), qPrintable(result.out));
        QVERIFY2(result.err.contains(home.filePath(QStringLiteral(".odbcinst.ini"))), qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("not a regular file")), qPrintable(result.err));
        QVERIFY(!fifo.wasOpened());
    }

    // test looks at the one driver it uses: no other driver's library is loaded (one here
    // leaves a file behind whenever it is), and its own, when it is a FIFO, is refused at once
    // without starting the helper. A driver's message reaches the terminal escaped.
    void testChecksOnlyItsOwnDriver_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("spy");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("verdict");

        QTest::newRow("other drivers' libraries are not loaded") << QStringLiteral("DRIVER={SQLite3};Database=%1") << false
                                                            << int(cli::Success) << QStringLiteral("Test connection succeeded.");
        QTest::newRow("its own library is a FIFO") << QStringLiteral("DRIVER={Blocked};Database=%1") << true
                                                   << int(cli::ConnectionFailed) << QStringLiteral("not a regular file");
        QTest::newRow("the FIFO named as the library itself") << QStringLiteral("DRIVER={%2};Database=%1") << true
                                                              << int(cli::ConnectionFailed)
                                                              << QStringLiteral("not a regular file");
        QTest::newRow("the driver manager's message, escaped")
            << QStringLiteral("DRIVER={/nonexistent/\x1b[2J.so};Database=%1") << false << int(cli::ConnectionFailed)
            << QStringLiteral("/nonexistent/\\x1b[2J.so");
    }

    void testChecksOnlyItsOwnDriver()
    {
        QFETCH(QString, connection);
        QFETCH(bool, spy);
        QFETCH(int, exitCode);
        QFETCH(QString, verdict);

        const QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString fifoPath = home.filePath(QStringLiteral("libblocked.so"));
        const WatchedFifo fifo(fifoPath);
        QVERIFY(fifo.made());
        QVERIFY(writeFile(home.filePath(QStringLiteral(".odbcinst.ini")),
                          "[Blocked]\nDriver=" + QFile::encodeName(fifoPath) + "\n[Tells When Loaded]\nDriver="
                              QUORLIN_FORKS_ON_LOAD "\n"));
        const QString database = home.filePath(QStringLiteral("there.db"));
        QVERIFY(writeFile(database, {}));
        const ScopedEnvironment homeDir("HOME", QFile::encodeName(home.path()));
        const QString loadedRecord = home.filePath(QStringLiteral("loaded"));
        QVERIFY(QDir().mkdir(loadedRecord));
        const ScopedEnvironment tellsWhenLoaded("QUORLIN_FIXTURE_PIDS", QFile::encodeName(loadedRecord));
        const QString spyOut = home.filePath(QStringLiteral("spy"));
        const ScopedEnvironment spyRecord("QUORLIN_SPY_OUT", QFile::encodeName(spyOut));

        cli::TestCommand command;
        if (spy)
            command.setHelperProgram(helpers + QStringLiteral("/spy.sh"));
        QElapsedTimer clock;
        clock.start();
        const Run result = run(command, {connection.arg(database).replace(QStringLiteral("%2"), fifoPath)});
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.out.contains(verdict), qPrintable(result.out));
        QVERIFY2(!hasRawControl(result.out) && !hasRawControl(result.err), qPrintable(result.out + result.err));
        QVERIFY(!fifo.wasOpened());
        QVERIFY(QDir(loadedRecord).isEmpty());
        if (spy) {
            QVERIFY(!QFile::exists(spyOut + QStringLiteral(".stdin")));
            QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        }
    }

    void driversTakesNoArguments()
    {
        cli::DriversCommand command;
        const Run result = run(command, {QStringLiteral("--all")});
        QCOMPARE(result.exitCode, int(cli::UsageError));
        QVERIFY(result.out.isEmpty());
        QVERIFY(!result.err.isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
