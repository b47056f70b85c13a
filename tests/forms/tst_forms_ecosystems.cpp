/*
 * Checks that connection strings written from ConnectionSettings come back with the same user,
 * password, host, port and database when other programs read them. initTestCase prepares roles,
 * accounts and one awkwardly named database, then sends the written URLs in one batch to a Python
 * process and one to a Java process, and stores what they report in maps keyed by the URL text.
 * The SQLAlchemy and JDBC tests write the same settings again and look the text up, so writing
 * must give the same result both times. The libpq test uses no stored answers and connects while
 * it runs.
 */
#include "Forms.h"
#include "JdbcUrl.h"
#include "SqlAlchemyUrl.h"
#include "FormsTestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <libpq-fe.h>

using namespace datalinks;

// The forms as their ecosystems read them: SQLAlchemy's make_url and a login through psycopg2,
// the JDBC drivers' own URL parsers and logins through PostgreSQL's and MariaDB's, and logins with
// both libpq forms, through libpq itself and through psql (which gets the string without the
// password on its command line, and the password from a password file). The servers are the
// throwaway ones pg-start.sh and mariadb-start.sh start on loopback; each hostile value gets a
// role (an account on MariaDB) of its own whose name and password hold it.
class TestFormsEcosystems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the data functions, so addRows can build rows from the logins and
    // parse cases filled in here. A failure here keeps the test functions from running.
    void initTestCase();
    void sqlalchemyReadsWhatWeWrite_data();
    void sqlalchemyReadsWhatWeWrite();
    void jdbcDriversReadWhatWeWrite_data();
    void jdbcDriversReadWhatWeWrite();
    void libpqLogsInWithWhatWeWrite_data();
    void libpqLogsInWithWhatWeWrite();

private:
    // A name and password that exist on one of the servers. The password is a plain string here,
    // though it is optional in ConnectionSettings, so settings made from a Login have a password
    // set.
    struct Login
    {
        QString user;
        QString password;
    };
    ConnectionSettings loginSettings(const Login &login) const;
    ConnectionSettings mariaDbLoginSettings(const Login &login) const;
    void createMariaDbAccounts();
    QString runPsql(const QStringList &connection, const QString &script, QString *error,
                    const QString &passwordFile = {}) const;
    void runSqlAlchemy();
    void runJdbc();
    void addRows(bool withMariaDb);

    // Read from the PostgreSQL fixture's info file. The keys used are "port" and "dir".
    QMap<QString, QString> m_info;
    QString m_database;
    QList<Login> m_logins;
    // Read from the MariaDB fixture's info file. The keys used are "plain_port", "database" and
    // "dir".
    QMap<QString, QString> m_mariaDbInfo;
    QList<Login> m_mariaDbLogins;
    // Every text written, and what the real parser made of it.
    QStringList m_sqlalchemyUrls;
    QMap<QString, QJsonObject> m_sqlalchemyRead;
    // In the order the URLs were sent to the Java process. Answers are matched to URLs by
    // position, so this list and the input must grow together.
    QStringList m_jdbcUrls;
    // For one URL, the properties the driver reported. An empty optional means the driver had no
    // such property, which is different from an empty string.
    QMap<QString, QMap<QString, std::optional<QString>>> m_jdbcRead;
    // Label and settings for cases that are parsed without logging in. They are stored with the
    // PostgreSQL family, and the MariaDB variants are made by copying them and changing the
    // family.
    QList<std::pair<QByteArray, ConnectionSettings>> m_parseCases;
};

namespace {

const QString loopback = QStringLiteral("127.0.0.1");

// Quotes a name for PostgreSQL by doubling the double quotes inside it, so a"b becomes "a""b".
// This also keeps upper case and leading spaces as they are.
QString sqlIdentifier(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Doubles single quotes only, so a'b becomes 'a''b'. Backslashes pass through untouched, which is
// right as long as standard_conforming_strings is on, PostgreSQL's default.
QString sqlLiteral(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A MariaDB string literal: the server reads backslashes as escapes unless told otherwise.
QString mariaDbLiteral(QString text)
{
    // Backslashes have to be doubled first. In the other order the backslash put before a quote
    // would itself be doubled, and the quote would end the literal. A value a\'b comes out as
    // 'a\\\'b'.
    return u'\'' + text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\'';
}

// The key=value lines a fixture's start script writes.
bool readInfo(const QString &path, QMap<QString, QString> *info)
{
    // Returns false for an empty path, which is what an unset environment variable gives, and for
    // a file that cannot be opened. It does not check that particular keys are there.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Splits at the first '=', so a value may contain more of them. Lines without '=' or with
        // nothing before it are skipped, which also covers the empty piece after the last newline.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            info->insert(QString::fromUtf8(line.first(eq)), QString::fromUtf8(line.sliced(eq + 1)));
    }
    return true;
}

// Tells the "login" rows from the "parse" rows that addRows labels. Only the former have an
// account behind them.
bool login(const QString &text) { return text.startsWith(u"login"); }

} // namespace

// Base settings for a PostgreSQL case. The parse cases start from this too and replace one field,
// so the host, port and remaining fields stay ordinary.
ConnectionSettings TestFormsEcosystems::loginSettings(const Login &login) const
{
    ConnectionSettings s;
    s.family = DriverFamily::PostgreSQL;
    s.hosts = {{loopback, m_info.value(QStringLiteral("port"))}};
    s.database = m_database;
    s.user = login.user;
    s.password = login.password;
    return s;
}

ConnectionSettings TestFormsEcosystems::mariaDbLoginSettings(const Login &login) const
{
    ConnectionSettings s;
    s.family = DriverFamily::MariaDB;
    // The server without TLS: Connector/J asks for none unless told to.
    s.hosts = {{loopback, m_mariaDbInfo.value(QStringLiteral("plain_port"))}};
    s.database = m_mariaDbInfo.value(QStringLiteral("database"));
    s.user = login.user;
    s.password = login.password;
    return s;
}

// Fills m_mariaDbLogins and creates the matching accounts in one client run. The QVERIFY checks
// leave only this function when they fail, so the caller has to ask whether the test has failed.
void TestFormsEcosystems::createMariaDbAccounts()
{
    QString sql;
    int i = 0;
    for (const auto &[name, value] : formstest::hostileValues()) {
        // MariaDB keeps account names in utf8mb3, which has no room beyond the Basic Multilingual
        // Plane (an emoji would be stored as '?'); the password still holds the whole value.
        QString user = QStringLiteral("qf%1 ").arg(++i);
        // Both halves of a surrogate pair are dropped, so an emoji vanishes from the name
        // completely. The running number in front still keeps names distinct when two values
        // differ only in such characters.
        for (qsizetype k = 0; k < value.size(); ++k) {
            if (value.at(k).isSurrogate())
                continue;
            user += value.at(k);
        }
        const Login l{user, value};
        m_mariaDbLogins.append(l);
        // The host part matches the loopback address that mariaDbLoginSettings connects to.
        const QString account = mariaDbLiteral(l.user) + QStringLiteral("@'127.0.0.1'");
        // The three strings go in through a single arg call, which replaces the markers in one
        // pass. With chained calls, a "%2" inside a hostile name would be taken for a marker.
        // Dropping first lets the test run again on a server that still has the accounts.
        sql += QStringLiteral("DROP USER IF EXISTS %1;\nCREATE USER %1 IDENTIFIED BY %2;\n"
                              "GRANT ALL ON `%3`.* TO %1;\n")
                   .arg(account, mariaDbLiteral(l.password), m_mariaDbInfo.value(QStringLiteral("database")));
    }
    // As the server's root through its socket, which needs no password; the statements (and the
    // passwords in them) go on stdin.
    QProcess client;
    // The client accepts --no-defaults only as its first argument. The utf8mb4 character set is
    // needed because the statements are sent as UTF-8 and the passwords may hold characters of
    // four bytes.
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"),
                  QStringLiteral("--socket=") + m_mariaDbInfo.value(QStringLiteral("dir")) + QStringLiteral("/plain.sock"),
                  QStringLiteral("--user=root"), QStringLiteral("--default-character-set=utf8mb4"),
                  QStringLiteral("--batch")});
    QVERIFY2(client.waitForStarted(), "The mariadb client did not start.");
    client.write(sql.toUtf8());
    // End of input is what makes the client finish. Without it the wait below would run into its
    // timeout.
    client.closeWriteChannel();
    QVERIFY(client.waitForFinished(60000));
    // Only the error's number and line: the server's text may quote the statement, password and all.
    const QByteArray error = client.readAllStandardError();
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0,
             error.first(error.contains(':') ? error.indexOf(':') : error.size()).constData());
}

// Runs a script through psql and returns its trimmed standard output, with standard error in
// *error. The exit status is not passed on, so callers judge by the two texts. Trimming cannot
// damage the login answers, which begin with "qf" and end with the "é" of the database name.
QString TestFormsEcosystems::runPsql(const QStringList &connection, const QString &script, QString *error,
                                     const QString &passwordFile) const
{
    QProcess psql;
    if (!passwordFile.isEmpty()) {
        // Starts from the system environment because setProcessEnvironment replaces the whole
        // environment, and a set holding PGPASSFILE alone would lose PATH and the rest.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSFILE"), passwordFile);
        psql.setProcessEnvironment(environment);
    }
    // -X skips the user's psqlrc, and -q, -t and -A reduce the output to bare values. The script
    // is read from stdin with "-f -", which keeps the role passwords in it off the command line.
    psql.start(QStringLiteral("psql"), QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-t"),
                                                   QStringLiteral("-A"), QStringLiteral("-v"),
                                                   QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"),
                                                   QStringLiteral("-")}
                                           + connection);
    psql.write(script.toUtf8());
    psql.closeWriteChannel();
    psql.waitForFinished(60000);
    *error = QString::fromUtf8(psql.readAllStandardError());
    return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}

void TestFormsEcosystems::initTestCase()
{
    if (!readInfo(qEnvironmentVariable("QUORLIN_PG_INFO"), &m_info))
        QFAIL("The PostgreSQL fixture did not start (no QUORLIN_PG_INFO file).");
    if (!readInfo(qEnvironmentVariable("QUORLIN_MARIADB_INFO"), &m_mariaDbInfo))
        QFAIL("The MariaDB fixture did not start (no QUORLIN_MARIADB_INFO file).");
    // A database whose name holds what every URL form reserves (but '?', which SQLAlchemy cannot carry).
    m_database = QStringLiteral(" qf db @:/#%[];{}='\"+&\\ é");
    // psql sends the statements from its input one at a time. That matters because PostgreSQL
    // refuses CREATE DATABASE and DROP DATABASE inside a transaction block.
    QString sql = QStringLiteral("DROP DATABASE IF EXISTS %1;\nCREATE DATABASE %1;\n").arg(sqlIdentifier(m_database));
    int i = 0;
    for (const auto &[name, value] : formstest::hostileValues()) {
        // The number is filled in before the value, so percent signs in the value are never
        // searched for markers. The prefix makes role names unique and gives even an empty value a
        // usable name.
        const Login l{QStringLiteral("qf%1 %2").arg(++i).arg(value), value};
        m_logins.append(l);
        // The roles need no grant: PostgreSQL lets PUBLIC connect to a new database by default.
        sql += QStringLiteral("DROP ROLE IF EXISTS %1;\nCREATE ROLE %1 LOGIN PASSWORD %2;\n")
                   .arg(sqlIdentifier(l.user), sqlLiteral(l.password));
    }
    QString error;
    // The fixture's directory is passed as the host, since libpq takes a host that begins with a
    // slash as the directory of a Unix socket.
    const QStringList superuser = {QStringLiteral("-h"), m_info.value(QStringLiteral("dir")), QStringLiteral("-p"),
                                   m_info.value(QStringLiteral("port")), QStringLiteral("-U"), QStringLiteral("postgres"),
                                   QStringLiteral("-d"), QStringLiteral("postgres")};
    runPsql(superuser, sql, &error);
    // Looks for "ERROR" rather than for empty output, because IF EXISTS prints a notice on stderr
    // for everything it does not find.
    QVERIFY2(!error.contains(u"ERROR"), qPrintable(error));
    createMariaDbAccounts();
    // A QVERIFY that fails in createMariaDbAccounts returns only from there. Without this check
    // the batches would run against missing accounts.
    if (QTest::currentTestFailed())
        return;

    // Parse-only cases: each hostile value in each field, with the server's details around it.
    const QList<std::pair<QByteArray, QString>> values = [] {
        QList<std::pair<QByteArray, QString>> list;
        for (const auto &[name, value] : formstest::hostileValues())
            list.append({name, value});
        return list;
    }();
    for (const auto &[name, value] : values) {
        // Each value gives three cases, with the settings rebuilt in between so that only one
        // field is hostile at a time. For the user case, the password stays "p" and the database
        // stays m_database.
        ConnectionSettings s = loginSettings({QStringLiteral("u"), QStringLiteral("p")});
        s.user = value;
        m_parseCases.append({"user " + name, s});
        s = loginSettings({QStringLiteral("u"), QStringLiteral("p")});
        s.password = value;
        m_parseCases.append({"password " + name, s});
        s = loginSettings({QStringLiteral("u"), QStringLiteral("p")});
        s.database = value;
        m_parseCases.append({"database " + name, s});
    }
    runSqlAlchemy();
    runJdbc();
}

// Sends one JSON object per line to the Python script and expects one JSON line back for each, in
// the same order.
void TestFormsEcosystems::runSqlAlchemy()
{
    QByteArray input;
    const auto add = [&](const ConnectionSettings &s, bool withLogin) {
        // WriteOptions{true} puts the password in the text. The test must use the same options, or
        // its lookup key would differ.
        const FormText text = writeSqlAlchemyUrl(s, WriteOptions{true});
        if (text.text.isEmpty())
            return;
        m_sqlalchemyUrls.append(text.text);
        // Compact JSON stays on one line, as a newline inside a value is written as an escape. A
        // line therefore stands for exactly one URL.
        input += QJsonDocument(QJsonObject{{"url", text.text}, {"login", withLogin}}).toJson(QJsonDocument::Compact)
            + '\n';
    };
    for (const Login &l : m_logins)
        add(loginSettings(l), true);
    for (const auto &[name, s] : m_parseCases)
        add(s, false);
    QProcess python;
    python.start(qEnvironmentVariable("QUORLIN_FORMS_PYTHON"), {qEnvironmentVariable("QUORLIN_FORMS_SQLALCHEMY")});
    python.write(input);
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(120000));
    const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
    // Makes sure lines.at(i) below stays in range. Three answers that each end in a newline split
    // into four pieces, the last one empty.
    QVERIFY2(lines.size() > m_sqlalchemyUrls.size() - 1, python.readAllStandardError().constData());
    for (qsizetype i = 0; i < m_sqlalchemyUrls.size(); ++i)
        m_sqlalchemyRead.insert(m_sqlalchemyUrls.at(i), QJsonDocument::fromJson(lines.at(i)).object());
}

// Sends "login" or "parse" and the URL to the Java program, then decodes its answer lines by
// position. Parse cases go in twice, once for each family.
void TestFormsEcosystems::runJdbc()
{
    QByteArray input;
    const auto add = [&](const ConnectionSettings &s, bool withLogin) {
        const FormText text = writeJdbcUrl(s, WriteOptions{true});
        // A URL that leaves something out is not sent. The test returns early for the same
        // settings, so it does not look for an answer.
        if (text.text.isEmpty() || !text.leftOut.isEmpty())
            return;
        m_jdbcUrls.append(text.text);
        // Base64 keeps spaces and line breaks in a URL from upsetting the one-line, two-word
        // format.
        input += (withLogin ? "login " : "parse ") + text.text.toUtf8().toBase64() + '\n';
    };
    for (const Login &l : m_logins)
        add(loginSettings(l), true);
    for (const Login &l : m_mariaDbLogins)
        add(mariaDbLoginSettings(l), true);
    for (const auto &[name, s] : m_parseCases) {
        add(s, false);
        ConnectionSettings mariaDb = s;
        // The port is still PostgreSQL's, which does no harm because these URLs are only parsed.
        mariaDb.family = DriverFamily::MariaDB;
        add(mariaDb, false);
    }
    QProcess java;
    java.start(qEnvironmentVariable("QUORLIN_FORMS_JAVA"),
               {QStringLiteral("-cp"), qEnvironmentVariable("QUORLIN_FORMS_JDBC_CLASSPATH"), QStringLiteral("CheckJdbc")});
    java.write(input);
    java.closeWriteChannel();
    QVERIFY(java.waitForFinished(120000));
    const QList<QByteArray> lines = java.readAllStandardOutput().split('\n');
    QVERIFY2(lines.size() > m_jdbcUrls.size() - 1, java.readAllStandardError().constData());
    for (qsizetype i = 0; i < m_jdbcUrls.size(); ++i) {
        QMap<QString, std::optional<QString>> read;
        for (const QByteArray &pair : lines.at(i).split(' ')) {
            // The first '=' ends the key; later ones are base64 padding. "user=dQ==" gives the key
            // "user" and the value "dQ==", which decodes to "u". A lone "-" stands for null and
            // cannot be confused with data, since '-' is not in the standard base64 alphabet.
            const qsizetype eq = pair.indexOf('=');
            const QByteArray value = pair.sliced(eq + 1);
            read.insert(QString::fromUtf8(pair.first(eq)),
                        value == "-" ? std::nullopt : std::optional(QString::fromUtf8(QByteArray::fromBase64(value))));
        }
        m_jdbcRead.insert(m_jdbcUrls.at(i), read);
    }
}

// Builds the rows from the same lists the batches were made from. withMariaDb must be false for
// SQLAlchemy, because runSqlAlchemy sends no MariaDB settings and such rows would find no answer.
void TestFormsEcosystems::addRows(bool withMariaDb)
{
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<QString>("kind");
    for (const Login &l : m_logins)
        QTest::addRow("login as %s", qPrintable(l.user)) << loginSettings(l) << QStringLiteral("login");
    if (withMariaDb) {
        for (const Login &l : m_mariaDbLogins)
            QTest::addRow("MariaDB, login as %s", qPrintable(l.user)) << mariaDbLoginSettings(l)
                                                                      << QStringLiteral("login");
    }
    for (const auto &[name, s] : m_parseCases) {
        QTest::addRow("PostgreSQL, %s", name.constData()) << s << QStringLiteral("parse");
        if (withMariaDb) {
            ConnectionSettings mariaDb = s;
            mariaDb.family = DriverFamily::MariaDB;
            QTest::addRow("MariaDB, %s", name.constData()) << mariaDb << QStringLiteral("parse");
        }
    }
}

void TestFormsEcosystems::sqlalchemyReadsWhatWeWrite_data() { addRows(false); }

// Compares the stored answer with the settings field by field. If no answer was stored, the lookup
// gives an empty object and the host comparison fails, so a gap in the batch does not pass
// unnoticed.
void TestFormsEcosystems::sqlalchemyReadsWhatWeWrite()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, kind);
    const FormText text = writeSqlAlchemyUrl(settings, WriteOptions{true});
    if (text.text.isEmpty()) {
        // Only a database name make_url cannot hold may keep a URL from being written.
        QCOMPARE(text.leftOut.value(0).name, QStringLiteral("Database"));
        return;
    }
    const QJsonObject read = m_sqlalchemyRead.value(text.text);
    QVERIFY2(!read.contains(QStringLiteral("error")), qPrintable(read.value(QStringLiteral("error")).toString()));
    QCOMPARE(read.value(QStringLiteral("username")).toString(), settings.user);
    QCOMPARE(read.value(QStringLiteral("password")).toString(), settings.password.value_or(QString()));
    QCOMPARE(read.value(QStringLiteral("host")).toString(), settings.hosts.constFirst().host);
    // The port arrives as a JSON number but is kept as text in the settings, so it is compared as
    // text.
    QCOMPARE(QString::number(read.value(QStringLiteral("port")).toInt()), settings.hosts.constFirst().port);
    QCOMPARE(read.value(QStringLiteral("database")).toString(), settings.database);
    if (login(kind)) {
        QVERIFY2(!read.contains(QStringLiteral("loginError")), qPrintable(read.value(QStringLiteral("loginError")).toString()));
        // The script reports a login as an array of two strings, user and then database.
        QCOMPARE(read.value(QStringLiteral("login")).toVariant().toStringList(), (QStringList{settings.user, settings.database}));
    }
}

void TestFormsEcosystems::jdbcDriversReadWhatWeWrite_data() { addRows(true); }

void TestFormsEcosystems::jdbcDriversReadWhatWeWrite()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, kind);
    const FormText text = writeJdbcUrl(settings, WriteOptions{true});
    // Leaving something out is accepted for MariaDB only. A PostgreSQL URL has to carry every
    // value.
    if (!text.leftOut.isEmpty()) {
        // MariaDB Connector/J decodes nothing: '&' and '?' are named rather than cut short.
        QCOMPARE(settings.family, DriverFamily::MariaDB);
        return;
    }
    const auto read = m_jdbcRead.value(text.text);
    QVERIFY2(!read.contains(QStringLiteral("error")), qPrintable(read.value(QStringLiteral("error")).value_or(QString())));
    const QString port = settings.hosts.constFirst().port;
    if (settings.family == DriverFamily::PostgreSQL) {
        // The values are optionals, so a property that is missing differs from one that is empty,
        // and a missing one fails even where the expected text is empty.
        QCOMPARE(read.value(QStringLiteral("PGHOST")), settings.hosts.constFirst().host);
        QCOMPARE(read.value(QStringLiteral("PGPORT")), port);
        QCOMPARE(read.value(QStringLiteral("PGDBNAME")), settings.database);
        QCOMPARE(read.value(QStringLiteral("user")), settings.user);
        QCOMPARE(read.value(QStringLiteral("password")), settings.password);
    } else {
        QCOMPARE(read.value(QStringLiteral("hosts")), settings.hosts.constFirst().host + u':' + port + u',');
        QCOMPARE(read.value(QStringLiteral("database")), settings.database);
        QCOMPARE(read.value(QStringLiteral("user")), settings.user);
        QCOMPARE(read.value(QStringLiteral("password")), settings.password);
    }
    if (login(kind)) {
        // A high surrogate marks a character beyond the Basic Multilingual Plane: U+1F600 is
        // stored as D83D DE00. The password can be dereferenced because login rows are built from
        // a Login.
        const bool beyondBmp = std::any_of(settings.password->begin(), settings.password->end(),
                                           [](QChar c) { return c.isHighSurrogate(); });
        // The expectation applies to the next check only, so it has to stand directly before the
        // loginError one. Abort ends the row there, and a login that unexpectedly succeeds is
        // reported as a failure.
        if (beyondBmp && settings.family == DriverFamily::PostgreSQL)
            QEXPECT_FAIL("", "pgjdbc 42.5's SCRAM login fails on a password that SASLprep leaves as it stands "
                             "(an emoji, unassigned in Unicode 3.2); libpq and psycopg2 log in.",
                         Abort);
        QVERIFY2(!read.contains(QStringLiteral("loginError")), qPrintable(read.value(QStringLiteral("loginError")).value_or(QString())));
        QCOMPARE(read.value(QStringLiteral("loginUser")), settings.user);
        QCOMPARE(read.value(QStringLiteral("loginDatabase")), settings.database);
    }
}

void TestFormsEcosystems::libpqLogsInWithWhatWeWrite_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<ConnectionSettings>("settings");
    for (const char *formId : {"libpq-uri", "libpq-keywords"}) {
        for (const Login &l : m_logins)
            QTest::addRow("%s, login as %s", formId, qPrintable(l.user)) << QString::fromLatin1(formId) << loginSettings(l);
    }
}

// Logs in twice with the same settings, once inside this process and once through psql, and asks
// the server who is connected and to which database.
void TestFormsEcosystems::libpqLogsInWithWhatWeWrite()
{
    QFETCH(QString, formId);
    QFETCH(ConnectionSettings, settings);
    const Form *form = findForm(formId);
    // Character 31, the unit separator, marks where the user ends and the database begins. A space
    // would not do, as both names contain spaces.
    const QString expected = settings.user + QChar(31) + settings.database;

    // libpq, given the whole string.
    const FormText full = form->write(settings, WriteOptions{true});
    QVERIFY(full.leftOut.isEmpty());
    PGconn *connection = PQconnectdb(full.text.toUtf8().constData());
    const bool connected = PQstatus(connection) == CONNECTION_OK;
    QString answer;
    if (connected) {
        PGresult *result = PQexec(connection, "SELECT current_user || chr(31) || current_database()");
        answer = QString::fromUtf8(PQgetvalue(result, 0, 0));
        PQclear(result);
    }
    // The message belongs to the connection, so it is copied before PQfinish frees it. The checks
    // come after PQfinish because a failing one returns at once, and a connection that failed must
    // be finished too.
    const QString libpqError = QString::fromUtf8(PQerrorMessage(connection));
    PQfinish(connection);
    QVERIFY2(connected, qPrintable(libpqError));
    QCOMPARE(answer, expected);

    // psql, given the string without the password on its command line; the password in a file.
    const FormText withoutPassword = form->write(settings, WriteOptions{false});
    // QTemporaryFile creates the file for its owner only, which libpq requires before it will use
    // a password file. The file is removed when this object goes out of scope, after psql has
    // ended.
    QTemporaryFile passwordFile;
    QVERIFY(passwordFile.open());
    QString entry = *settings.password;
    // In a password file ':' separates fields and '\' escapes, so both need a backslash, with '\'
    // handled first. A password a:b\c is written as a\:b\\c.
    entry.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
    QString user = settings.user;
    user.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
    // The fields are host, port, database, user and password. Stars match anything, which avoids
    // escaping the database name as well.
    passwordFile.write((QStringLiteral("*:*:*:") + user + u':' + entry + u'\n').toUtf8());
    // Closing flushes the entry to disk, so psql can read it.
    passwordFile.close();
    QString error;
    // psql treats a -d value as a whole connection string when it contains '=' or starts with a
    // PostgreSQL URI scheme, so both forms can go in this way.
    const QString out = runPsql({QStringLiteral("-d"), withoutPassword.text},
                                QStringLiteral("SELECT current_user || chr(31) || current_database();\n"), &error,
                                passwordFile.fileName());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(out, expected);
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestFormsEcosystems)
#include "tst_forms_ecosystems.moc"
