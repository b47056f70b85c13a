// Where a password must never be: in an error text or warning, on the connection-test child's
// command line or in its environment (read from /proc while the child waits on a server that
// never answers), or in any file but a data-link file saved with "Allow saving password". And the
// child, which holds the password, can neither dump core nor be read by another user. The same
// holds for every other secret of the one list (SecretKeys.h), in every form's vocabulary: convert
// and Copy as write them only when asked to.

#include "ChildProcesses.h"
#include "ConnectionString.h"
#include "ConnectionTest.h"
#include "ConvertRun.h"
#include "CopyAs.h"
#include "DataLinkFile.h"
#include "DataLinkService.h"
#include "DriverKeywords.h"
#include "Forms.h"
#include "LoopbackServer.h"
#include "OdbcCatalogue.h"
#include "SecretKeys.h"
#include "Secrets.h"
#include "SheetRules.h"

#include <QDateTime>
#include <QDirIterator>
#include <QScopeGuard>
#include <QSet>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::DriverFamily)

namespace {

const char *familyName(DriverFamily family)
{
    switch (family) {
    case DriverFamily::Generic: return "unknown driver";
    case DriverFamily::PostgreSQL: return "psqlODBC";
    case DriverFamily::MariaDB: return "MariaDB";
    case DriverFamily::SQLite: return "SQLite";
    case DriverFamily::FreeTDS: return "FreeTDS";
    }
    return "?";
}

constexpr DriverFamily allFamilies[] = {DriverFamily::Generic, DriverFamily::PostgreSQL, DriverFamily::MariaDB,
                                        DriverFamily::SQLite, DriverFamily::FreeTDS};

// The files in a folder (and, when deep, in its subfolders) written since a time that hold any
// of the forms.
QStringList filesHolding(const QString &folder, bool deep, const QList<QByteArray> &forms, const QDateTime &since)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QFileInfo info(it.nextFileInfo());
        if (info.lastModified() < since || info.size() > 64 * 1024 * 1024 || info.isSymLink())
            continue;
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly) && containsAny(file.readAll(), forms))
            found.append(info.absoluteFilePath());
    }
    return found;
}

// A secret plain enough that every form writes it as it is, unique to the run.
QString plainSecret()
{
    return QStringLiteral("Zq9Secret%1q").arg(QCoreApplication::applicationPid());
}

} // namespace

class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void childHoldsThePasswordOnlyInItsMemory();
    void errorTextsNeverQuoteThePassword_data();
    void errorTextsNeverQuoteThePassword();
    void savedStringsHoldThePasswordOnlyWhenAllowed();
    void everySecretKeywordIsLeftOutUnlessAllowed_data();
    void everySecretKeywordIsLeftOutUnlessAllowed();
    void failedTestMessageIsScrubbed();
    void driverTablesMarkNoSecretOutsideTheList();
    void convertWritesSecretsOnlyWhenAsked_data();
    void convertWritesSecretsOnlyWhenAsked();
    void copyAsWritesSecretsOnlyWhenAllowed_data();
    void copyAsWritesSecretsOnlyWhenAllowed();
    void noFileHoldsThePassword();

private:
    QTemporaryDir m_home;
    QDateTime m_start;
    QString m_allowedFile;
};

void TestSecrets::initTestCase()
{
    m_start = QDateTime::currentDateTime().addSecs(-1);
    // Everything the program or a driver might write for this user lands here, to be searched:
    // its home, configuration, cache, data and state folders, its runtime folder and its
    // temporary folder.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(name, QFile::encodeName(m_home.path()));
    for (const auto &[name, folder] : {std::pair{"XDG_RUNTIME_DIR", "runtime"}, std::pair{"TMPDIR", "tmp"}}) {
        QVERIFY(QDir(m_home.path()).mkdir(folder));
        QVERIFY(QFile::setPermissions(m_home.filePath(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv(name, QFile::encodeName(m_home.filePath(folder)));
    }
    QCOMPARE(QDir::tempPath(), m_home.filePath("tmp"));
    QVERIFY(QFileInfo(ConnectionTest::defaultHelperProgram()).isExecutable());
    // The driver manager keeps the configuration folder it reads first for the life of the
    // process: read it now, so that this process keeps the fixture's when a test points the
    // child elsewhere.
    QVERIFY(!datalinks::installedDrivers().isEmpty());
}

void TestSecrets::childHoldsThePasswordOnlyInItsMemory()
{
    const LoopbackServer server(LoopbackServer::Mode::NeverAnswers);
    QVERIFY(server.port() > 0);

    // As root, /proc shows every process as root's, dumpable or not. So the child then runs as
    // "nobody" (through setpriv), from a copy of the helper that nobody may run: a dumpable
    // process's /proc files belong to its user, a non-dumpable one's to root.
    // Outside the test's private folders, which nobody may enter.
    QTemporaryDir programs(QStringLiteral("/tmp/quorlin-helper-XXXXXX"));
    QVERIFY(QFile::setPermissions(programs.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadOther | QFile::ExeOther));
    const QString helper = programs.filePath("quorlin-odbc-test");
    QVERIFY(QFile::copy(ConnectionTest::defaultHelperProgram(), helper));
    QString program = helper;
    const bool root = ::geteuid() == 0;
    const QByteArray odbcSysIni = qgetenv("ODBCSYSINI");
    const auto restore = qScopeGuard([&] { qputenv("ODBCSYSINI", odbcSysIni); });
    if (root) {
        program = programs.filePath("as-nobody");
        QFile wrapper(program);
        QVERIFY(wrapper.open(QIODevice::WriteOnly));
        wrapper.write("#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups \"" + QFile::encodeName(helper)
                      + "\" \"$@\"\n");
        wrapper.close();
        QVERIFY(wrapper.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        // The driver manager's configuration must be readable to nobody too.
        QFile::copy(qEnvironmentVariable("ODBCSYSINI") + "/odbcinst.ini", programs.filePath("odbcinst.ini"));
        QFile::setPermissions(programs.filePath("odbcinst.ini"), QFile::ReadOwner | QFile::ReadOther);
        qputenv("ODBCSYSINI", QFile::encodeName(programs.path()));
    }

    const QString password = specialPassword();
    ConnectionTest test;
    test.setHelperProgram(program);
    QSignalSpy finished(&test, &ConnectionTest::finished);
    test.start({{"DRIVER", "PostgreSQL Unicode"},
                {"Server", "127.0.0.1"},
                {"Port", QString::number(server.port())},
                {"UID", "quorlin"},
                {"PWD", password}},
               20);
    qint64 child = 0;
    // Connected to the server: the child has read the password and now waits.
    QVERIFY(waitUntil(
        [&] {
            const QList<qint64> children = childrenRunning(helper);
            child = children.value(0);
            return child != 0 && server.connectionCount() > 0;
        },
        10000));
    QVERIFY(finished.isEmpty());

    const QList<QByteArray> forms = leakedForms(password);
    const QByteArray commandLine = readProcFile(child, "cmdline");
    QVERIFY(commandLine.contains("--login-timeout"));
    QVERIFY2(!containsAny(commandLine, forms), commandLine.constData());
    const QByteArray environment = readProcFile(child, "environ");
    QVERIFY(environment.contains("PATH="));
    QVERIFY(!containsAny(environment, forms));

    const QByteArray limits = readProcFile(child, "limits");
    const qsizetype core = limits.indexOf("Max core file size");
    QVERIFY(core >= 0);
    const QList<QByteArray> fields = limits.mid(core, limits.indexOf('\n', core) - core).simplified().split(' ');
    QCOMPARE(fields.value(4), QByteArray("0")); // soft limit
    QCOMPARE(fields.value(5), QByteArray("0")); // hard limit

    const QByteArray status = readProcFile(child, "status");
    const qsizetype uidLine = status.indexOf("\nUid:");
    const uint childUid = status.mid(uidLine + 5, 12).simplified().split(' ').value(0).toUInt();
    QCOMPARE(childUid, root ? 65534u : uint(::getuid()));
    struct stat owner;
    QCOMPARE(::stat(QStringLiteral("/proc/%1/status").arg(child).toLocal8Bit().constData(), &owner), 0);
    QVERIFY2(owner.st_uid == 0, "the connection-test child is dumpable");

    test.cancel();
    QCOMPARE(finished.size(), 1);
    QVERIFY(waitUntil([&] { return childrenRunning(helper).isEmpty(); }, 3000));
}

void TestSecrets::errorTextsNeverQuoteThePassword_data()
{
    QTest::addColumn<QString>("text");
    const QString password = specialPassword().trimmed();
    QString braced = password;
    braced.replace("}", "}}");
    QTest::newRow("ODBC brace left open") << "DRIVER=x;PWD={" + braced;
    QTest::newRow("ODBC text after the brace") << "DRIVER=x;PWD={" + braced + "}tail";
    QTest::newRow("OLE DB quote left open") << "Provider=MSDASQL;Password=\"" + password;
    QTest::newRow("password in a keyword's place") << "DRIVER=x;" + password;
    QTest::newRow("data-link file that cannot be read") << "File Name=/nonexistent/x.udl;Password=" + password;
}

// Parse errors, the sheet's note about a string it cannot read, and the connection test's
// refusal of a value the driver cannot take: none of them quotes the password.
void TestSecrets::errorTextsNeverQuoteThePassword()
{
    QFETCH(QString, text);
    const QList<QByteArray> forms = leakedForms(specialPassword());
    const ParseResult parsed = resolveDataLinkFileReference(text);
    QVERIFY(!parsed.ok);
    QVERIFY2(!containsAny(parsed.error.toUtf8(), forms), qPrintable(parsed.error));

    DataLinkService service;
    UnknownPtr source;
    QCOMPARE(service.GetDataSource(nullptr, 1, text, IID_IUnknown, &source), E_FAIL);
    // The note waits for the sheet; an empty prompt would show it. It is built from the same
    // error, so checking the error above covers what the sheet shows.
    const SheetPreset preset = presetFromString(text, nullptr);
    QVERIFY(!containsAny(preset.note.toUtf8(), forms));

    // A password the driver cannot receive is refused by name, never by value.
    const QString unsendable = specialPassword() + QChar(0);
    const TestResult refused = testConnection({{"DRIVER", "PostgreSQL Unicode"}, {"PWD", unsendable}}, 1);
    QCOMPARE(refused.status, TestResult::Status::Failure);
    QVERIFY2(refused.message.contains("PWD"), qPrintable(refused.message));
    QVERIFY(!containsAny(refused.message.toUtf8(), forms));
}

// What the sheet gives back and what it saves carry the password only with "Allow saving
// password"; a data-link file saved so is the one place the password may be written.
void TestSecrets::savedStringsHoldThePasswordOnlyWhenAllowed()
{
    const QString password = specialPassword();
    const QList<QByteArray> forms = leakedForms(password);
    DataLinkSettings settings{{{"DRIVER", "PostgreSQL Unicode"}, {"UID", "quorlin"}, {"PWD", password}},
                              DriverFamily::PostgreSQL,
                              false};
    QVERIFY(!containsAny(initializationString(settings, true).text.toUtf8(), forms));
    const QString refused = m_home.filePath("not-allowed.udl");
    QVERIFY(writeDataLinkFile(refused, dataLinkFileString(settings)).ok());
    QFile file(refused);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!containsAny(file.readAll(), forms));

    settings.allowSavingPassword = true;
    QCOMPARE(parseOdbc(initializationString(settings, true).text).properties.value(u"PWD"), password);
    m_allowedFile = m_home.filePath("allowed.udl");
    QVERIFY(writeDataLinkFile(m_allowedFile, dataLinkFileString(settings)).ok());
    const DataLinkReadResult read = readDataLinkFile(m_allowedFile);
    QVERIFY(read.ok);
    const SheetPreset reread = presetFromString(read.initString, nullptr);
    QVERIFY(reread.ok);
    QCOMPARE(reread.settings.properties.value(u"PWD"), password);
    // Private to its owner, since it holds a password.
    QCOMPARE(QFile::permissions(m_allowedFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

void TestSecrets::everySecretKeywordIsLeftOutUnlessAllowed_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("keyword");
    // Every keyword any driver's table marks as a secret, for its own driver and for a driver
    // the program does not know (which may take any family's keywords).
    int secrets = 0;
    QSet<QString> forUnknownDriver;
    for (const DriverFamily family : allFamilies) {
        for (const KeywordInfo &info : keywordsFor(family)) {
            if (info.kind != KeywordKind::Password)
                continue;
            ++secrets;
            if (family == DriverFamily::Generic)
                forUnknownDriver.insert(info.keyword.toUpper());
            QTest::addRow("%s: %s", familyName(family), qPrintable(info.keyword)) << family << info.keyword;
            if (family != DriverFamily::Generic && !forUnknownDriver.contains(info.keyword.toUpper())) {
                forUnknownDriver.insert(info.keyword.toUpper());
                QTest::addRow("%s: %s", familyName(DriverFamily::Generic), qPrintable(info.keyword))
                    << DriverFamily::Generic << info.keyword;
            }
        }
    }
    // More than the password itself: the point of the table is the others (key passwords...).
    QVERIFY(secrets > int(std::size(allFamilies)));
    // And every ODBC name of the one list, for each driver: a driver's own secret is left out
    // under any other driver too, where it is an unknown keyword the sheet still carries.
    for (const SecretName &name : secretNames()) {
        if (name.vocabulary != KeyVocabulary::Odbc)
            continue;
        for (const DriverFamily family : allFamilies) {
            QTest::addRow("%s: %s (the list)", familyName(family), qPrintable(name.name.toString()))
                << family << name.name.toString();
        }
    }
}

// With "Allow saving password" off, the string given back and the data-link file saved leave
// out every secret and keep the rest; with it on, the secret is there (so the input reaches them).
void TestSecrets::everySecretKeywordIsLeftOutUnlessAllowed()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, keyword);
    // Plain, so that every driver can take it as it is.
    const QString secret = QStringLiteral("s3cret-q%1z").arg(QCoreApplication::applicationPid());
    const QList<QByteArray> forms = leakedForms(secret);
    DataLinkSettings settings{{{"DRIVER", "Driver"}, {"UID", "quorlin"}, {keyword, secret}}, family, false};
    QTemporaryDir folder;
    const auto saved = [&](const QString &name) {
        const QString path = folder.filePath(name);
        QFile file(path);
        return writeDataLinkFile(path, dataLinkFileString(settings)).ok() && file.open(QIODevice::ReadOnly)
            ? file.readAll()
            : QByteArray();
    };

    const QString text = initializationString(settings, true).text;
    const PropertyList kept = parseOdbc(text).properties;
    QStringList keywords;
    for (const Property &p : kept)
        keywords.append(p.keyword);
    QVERIFY2(!containsAny(text.toUtf8(), forms), qPrintable(keywords.join(u';')));
    QVERIFY(!kept.contains(keyword));
    QCOMPARE(kept.value(u"UID"), QStringLiteral("quorlin"));
    const QByteArray refused = saved("not-allowed.udl");
    QVERIFY(refused.startsWith("\xFF\xFE"));
    QVERIFY(!containsAny(refused, forms));

    settings.allowSavingPassword = true;
    QCOMPARE(parseOdbc(initializationString(settings, true).text).properties.value(keyword), secret);
    QVERIFY(containsAny(saved("allowed.udl"), forms));
}

// A server that quotes the password in its refusal: the message the connection test gives
// shows the refusal and not the password.
void TestSecrets::failedTestMessageIsScrubbed()
{
    const QString password = specialPassword();
    const LoopbackServer server(LoopbackServer::Mode::RefusesQuotingPassword);
    QVERIFY(server.port() > 0);
    const TestResult refused = testConnection({{"DRIVER", "PostgreSQL Unicode"},
                                               {"Server", "127.0.0.1"},
                                               {"Port", QString::number(server.port())},
                                               {"UID", "quorlin"},
                                               {"PWD", password},
                                               {"SSLmode", "disable"}},
                                              5);
    QCOMPARE(QString::fromUtf8(server.receivedPassword()), password);
    QCOMPARE(refused.status, TestResult::Status::Failure);
    // Checked first, so that a failure never prints the password.
    QVERIFY2(!containsAny(refused.message.toUtf8(), leakedForms(password)), "the message quotes the password");
    QVERIFY2(refused.message.contains("password authentication failed"), qPrintable(refused.message));
    QVERIFY2(refused.message.contains("with password \"****\""), qPrintable(refused.message));
}

// The sheet's tables mark the secrets it masks; the one list must hold each of them, so that
// what the sheet masks is also what every other path leaves out.
void TestSecrets::driverTablesMarkNoSecretOutsideTheList()
{
    for (const DriverFamily family : allFamilies) {
        for (const KeywordInfo &info : keywordsFor(family)) {
            if (info.kind == KeywordKind::Password || info.role == KeywordRole::Password)
                QVERIFY2(isSecretKey(KeyVocabulary::Odbc, info.keyword),
                         qPrintable(QStringLiteral("%1: %2").arg(familyName(family), info.keyword)));
        }
    }
}

void TestSecrets::convertWritesSecretsOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("name"); // as stderr names it; empty for the password itself
    QTest::addColumn<bool>("carried"); // whether the target form can carry it at all

    // A string of each form with one secret (%1), its name, and the forms that can carry it
    // (empty: every form that can be written for the database).
    struct Source
    {
        const char *form;
        const char *text;
        const char *name;
        QStringList carriedBy;
    };
    const QStringList libpq{"libpq-uri", "libpq-keywords", "sqlalchemy"};
    // psqlODBC hands pqopt to libpq: ODBC and OLE DB carry libpq's secrets there.
    const QStringList libpqOrPqopt{"libpq-uri", "libpq-keywords", "sqlalchemy", "odbc", "oledb"};
    const QStringList jdbc{"jdbc"};
    const QStringList odbc{"odbc", "oledb"};
    const Source sources[] = {
        {"libpq-uri", "postgresql://u:%1@h/d", "", {}},
        {"libpq-uri", "postgresql://u@h/d?sslpassword=%1", "sslpassword", libpqOrPqopt},
        {"libpq-uri", "postgresql://u@h/d?scram_client_key=%1", "scram_client_key", libpqOrPqopt},
        {"libpq-keywords", "host=h user=u password=%1", "", {}},
        {"libpq-keywords", "host=h user=u sslpassword=%1 sslmode=verify-full", "sslpassword", libpqOrPqopt},
        {"libpq-keywords", "host=h scram_server_key=%1", "scram_server_key", libpqOrPqopt},
        {"sqlalchemy", "postgresql+psycopg2://u@h/d?password=%1", "password", libpqOrPqopt},
        {"sqlalchemy", "mysql+pymysql://u:%1@h/d", "", {}},
        {"sqlalchemy", "mysql+pymysql://u@h/d?password=%1", "password", {"sqlalchemy"}},
        {"sqlalchemy", "mysql+pymysql://u@h/d?passwd=%1", "passwd", {"sqlalchemy"}},
        {"sqlalchemy", "mysql+pymysql://u@h/d?ssl_key_password=%1", "ssl_key_password", {"sqlalchemy"}},
        {"mysql-uri", "mysql://u:%1@h/d", "", {}},
        {"mysql-uri", "mysql://u@h/d?password=%1", "password", {"mysql-uri"}},
        {"jdbc", "jdbc:postgresql://h/d?user=u&password=%1", "", {}},
        {"jdbc", "jdbc:postgresql://h/d?user=u&sslpassword=%1", "sslpassword", jdbc},
        {"jdbc", "jdbc:mariadb://h/d?keyPassword=%1", "keyPassword", jdbc},
        {"jdbc", "jdbc:mariadb://h/d?keyStorePassword=%1", "keyStorePassword", jdbc},
        {"jdbc", "jdbc:mariadb://h/d?trustStorePassword=%1", "trustStorePassword", jdbc},
        {"jdbc", "jdbc:sqlserver://h;keyStoreSecret=%1", "keyStoreSecret", jdbc},
        {"jdbc", "jdbc:sqlserver://h;clientKeyPassword=%1", "clientKeyPassword", jdbc},
        {"odbc", "DRIVER={FreeTDS};Server=h;UID=u;PWD=%1", "", {}},
        {"odbc", "DRIVER={MariaDB Unicode};SERVER=h;TLSKEYPWD=%1", "TLSKEYPWD", odbc},
        // SQLAlchemy carries a server without a database in odbc_connect, keywords and all.
        {"odbc", "DRIVER={FreeTDS};Server=h;KeyStoreSecret=%1", "KeyStoreSecret", {"odbc", "oledb", "sqlalchemy"}},
        {"odbc", "DRIVER={SQLite3};Database=/tmp/x.db;PASSWORD=%1", "PASSWORD", odbc},
        {"odbc", "DRIVER={PostgreSQL Unicode};Servername=h;pqopt={sslmode=require password=%1}", "password in pqopt",
         odbc},
        // libpq's settings in pqopt are libpq's, for every libpq form; psqlODBC's own (the
        // password above) stay in it.
        {"odbc", "DRIVER={PostgreSQL Unicode};Servername=h;pqopt={sslpassword='%1'}", "sslpassword in pqopt",
         {"odbc", "oledb", "libpq-uri", "libpq-keywords", "sqlalchemy"}},
        {"oledb", "Provider=MSDASQL.1;User ID=u;Password=%1;Extended Properties=\"DRIVER={FreeTDS};Server=h\"", "", {}},
        {"oledb", "Provider=MSDASQL.1;Extended Properties=\"DRIVER={MariaDB Unicode};SERVER=h;TLSKEYPWD=%1\"",
         "TLSKEYPWD", odbc},
        {"dotnet", "Host=h;Username=u;Password=%1", "", {}},
    };
    for (const Source &source : sources) {
        const QString text = QString::fromLatin1(source.text).arg(plainSecret());
        const FormResult read = findForm(QString::fromLatin1(source.form))->read(text);
        QVERIFY2(read.ok, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(source.text), read.error)));
        const QString name = QString::fromLatin1(source.name);
        for (const Form &to : forms()) {
            if (!formSupports(to, read.settings.family))
                continue;
            const bool carried = source.carriedBy.isEmpty() || source.carriedBy.contains(to.id);
            const bool inPqopt = carried && !name.isEmpty() && odbc.contains(to.id)
                && !odbc.contains(QString::fromLatin1(source.form));
            const QString outOfPqopt = name.endsWith(u" in pqopt") && !odbc.contains(to.id) ? name.chopped(9) : name;
            QTest::addRow("%s -> %s", qPrintable(QString::fromLatin1(source.text).arg(QStringLiteral("S"))), qPrintable(to.id))
                << text << to.id << (inPqopt ? name + QStringLiteral(" in pqopt") : outOfPqopt) << carried;
        }
    }
}

// convert without --with-password never writes a secret, and names each it leaves out; with it,
// each secret the target form can carry is written. Neither ever shows one on stderr.
void TestSecrets::convertWritesSecretsOnlyWhenAsked()
{
    QFETCH(QString, text);
    QFETCH(QString, to);
    QFETCH(QString, name);
    QFETCH(bool, carried);
    const QString secret = plainSecret();

    const ConvertRun without = runConvert({QStringLiteral("--to"), to, text});
    QVERIFY2(!without.out.contains(secret), qPrintable(without.out));
    QVERIFY2(!without.err.contains(secret), qPrintable(without.err));
    QCOMPARE(without.exitCode, 0);
    if (carried) {
        const QString said = name.isEmpty() ? QStringLiteral("The password is left out; --with-password writes it.")
                                            : QStringLiteral("The secret %1 is left out; --with-password writes it.").arg(name);
        QVERIFY2(without.err.contains(said), qPrintable(without.err));
    }

    const ConvertRun with = runConvert({QStringLiteral("--to"), to, QStringLiteral("--with-password"), text});
    QVERIFY2(!with.err.contains(secret), qPrintable(with.err));
    QCOMPARE(with.exitCode, 0);
    QCOMPARE(with.out.contains(secret), carried);
}

void TestSecrets::copyAsWritesSecretsOnlyWhenAllowed_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("server"); // the driver's keyword for its server, given "h"
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");   // %1: the secret
    QTest::addColumn<QString>("without"); // the value with the secret taken out; empty: no keyword
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("carried"); // whether the form can say the secret at all

    // As in convert's table above: psqlODBC's own settings in pqopt (its password) stay in pqopt,
    // which only ODBC and OLE DB carry; libpq's (sslpassword) go to every libpq form too.
    const QStringList odbc{"odbc", "oledb"};
    struct Secret
    {
        const char *driver;
        DriverFamily family;
        const char *server;
        const char *keyword;
        const char *value;
        const char *without;
        QStringList carriedBy; // empty: every form Copy as offers
    };
    const Secret secrets[] = {
        {"PostgreSQL Unicode", DriverFamily::PostgreSQL, "Servername", "Password", "%1", "", {}},
        {"PostgreSQL Unicode", DriverFamily::PostgreSQL, "Servername", "pqopt", "sslmode=require password=%1",
         "sslmode=require", odbc},
        {"PostgreSQL Unicode", DriverFamily::PostgreSQL, "Servername", "pqopt", "sslpassword=%1 sslkey=/k.pem",
         "sslkey=/k.pem", {"odbc", "oledb", "libpq-uri", "libpq-keywords", "sqlalchemy"}},
        {"MariaDB Unicode", DriverFamily::MariaDB, "SERVER", "PWD", "%1", "", {}},
        {"MariaDB Unicode", DriverFamily::MariaDB, "SERVER", "TLSKEYPWD", "%1", "", odbc},
        // SQLAlchemy carries a server without a database in odbc_connect, keywords and all.
        {"FreeTDS", DriverFamily::FreeTDS, "Server", "KeyStoreSecret", "%1", "", {"odbc", "oledb", "sqlalchemy"}},
        {"FreeTDS", DriverFamily::FreeTDS, "Server", "PWD", "%1", "", {}},
    };
    for (const Secret &secret : secrets) {
        for (const Form *form : copyAsForms(secret.family)) {
            QTest::addRow("%s %s [%s] -> %s", secret.driver, secret.keyword, secret.value, qPrintable(form->id))
                << QString::fromLatin1(secret.driver) << secret.family << QString::fromLatin1(secret.server)
                << QString::fromLatin1(secret.keyword) << QString::fromLatin1(secret.value)
                << QString::fromLatin1(secret.without) << form->id
                << (secret.carriedBy.isEmpty() || secret.carriedBy.contains(form->id));
        }
    }
}

// Copy as gives a secret only with "Allow saving password", in every form, as the sheet's own
// string does. Refused, the form still says the rest of the connection, exactly as it says it
// for the same settings without the secret; allowed, every form that can say the secret does.
void TestSecrets::copyAsWritesSecretsOnlyWhenAllowed()
{
    QFETCH(QString, driver);
    QFETCH(DriverFamily, family);
    QFETCH(QString, server);
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(QString, without);
    QFETCH(QString, form);
    QFETCH(bool, carried);
    const QString secret = plainSecret();
    const PropertyList common{{"DRIVER", driver}, {server, "h"}, {"UID", "u"}};
    PropertyList withSecret = common;
    withSecret.set(keyword, value.arg(secret));
    PropertyList withoutSecret = common;
    if (!without.isEmpty())
        withoutSecret.set(keyword, without);
    const Form *target = findForm(form);
    QVERIFY(target);

    DataLinkSettings settings{withSecret, family, false};
    const CopyAsText refused = copyAsText(settings, *target);
    QVERIFY2(!refused.text.contains(secret), qPrintable(refused.text));
    QVERIFY(!refused.note.contains(secret));
    const CopyAsText plain = copyAsText(DataLinkSettings{withoutSecret, family, false}, *target);
    QVERIFY2(!plain.text.isEmpty(), qPrintable(plain.note));
    QCOMPARE(refused.text, plain.text);

    settings.allowSavingPassword = true;
    const CopyAsText allowed = copyAsText(settings, *target);
    QVERIFY(!allowed.note.contains(secret));
    QVERIFY2(allowed.text.contains(secret) == carried, qPrintable(allowed.text));
}

// Runs last: after every test above used the password (and a refused login went through the
// driver, with Debian's CommLog=1), no file written since the start holds it anywhere the
// program or a driver writes.
void TestSecrets::noFileHoldsThePassword()
{
    const QString password = specialPassword();
    {
        const LoopbackServer server(LoopbackServer::Mode::RefusesPassword);
        const TestResult refused = testConnection({{"DRIVER", "PostgreSQL Unicode"},
                                                   {"Server", "127.0.0.1"},
                                                   {"Port", QString::number(server.port())},
                                                   {"UID", "quorlin"},
                                                   {"PWD", password},
                                                   {"SSLmode", "disable"}},
                                                  5);
        QVERIFY2(refused.message.contains("password authentication failed"), qPrintable(refused.message));
        QCOMPARE(QString::fromUtf8(server.receivedPassword()), password);
    }

    // Where the program and the drivers write: the folders above (home, configuration, cache,
    // runtime and temporary folders, and the one files were saved to) with all they hold, the
    // working folder, and the folder psqlODBC writes its logs to, which is always /tmp.
    const QList<QPair<QString, bool>> searched{{m_home.path(), true}, {QDir::currentPath(), false},
                                               {QStringLiteral("/tmp"), false}};
    const QList<QByteArray> forms = leakedForms(password);
    // A marker planted in each of them, which the search must find: proof that it looks there
    // and would see a leak.
    QStringList planted;
    const auto removePlanted = qScopeGuard([&] {
        for (const QString &file : std::as_const(planted))
            QFile::remove(file);
    });
    for (const auto &[folder, deep] : searched) {
        QString path = folder + QStringLiteral("/quorlin-planted-%1").arg(QCoreApplication::applicationPid());
        if (deep) {
            QVERIFY(QDir(folder).mkpath(QStringLiteral("runtime/planted/deeper")));
            path = folder + QStringLiteral("/runtime/planted/deeper/marker");
        }
        QFile marker(path);
        QVERIFY2(marker.open(QIODevice::WriteOnly | QIODevice::NewOnly), qPrintable(path));
        marker.write(forms.value(2)); // as UTF-16, as a data-link file holds it
        planted.append(QFileInfo(path).absoluteFilePath());
    }

    QStringList found;
    for (const auto &[folder, deep] : searched)
        found += filesHolding(folder, deep, forms, m_start);
    for (const QString &marker : std::as_const(planted))
        QVERIFY2(found.removeAll(marker) == 1, qPrintable(marker));
    // The file saved with "Allow saving password" is the one place the password may be.
    QVERIFY2(found.removeAll(QFileInfo(m_allowedFile).absoluteFilePath()) == 1, qPrintable(m_allowedFile));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
}

QTEST_GUILESS_MAIN(TestSecrets)
#include "tst_secrets.moc"
