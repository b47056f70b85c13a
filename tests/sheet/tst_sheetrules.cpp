/*
 * Checks the rules that turn a connection string into the sheet's settings and back again, without
 * creating a sheet. Properties are written in the tables as '|'-separated keyword=value text;
 * propertiesFrom() makes a list of it, the rule under test runs, and textOf() turns the result
 * back into text to compare. Values therefore appear bare, without the braces or quotes that a
 * real connection string needs. The remaining tests cover the data-link directory, which depends
 * on the environment, and the explanations given for drivers' error messages.
 */
#include "PropertyText.h"
#include "SheetRules.h"
#include "XdgDataDirs.h"

#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

// Lets a DriverFamily be stored in a QVariant, which the test table with a family column needs.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(datalinks::DriverFamily)

class tst_SheetRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it added. Renaming one of a pair means renaming the other.
    void odbcProvider_data();
    void odbcProvider();
    void mapsOdbcProviderProperties_data();
    void mapsOdbcProviderProperties();
    void presetsFromString_data();
    void presetsFromString();
    void presetsFromDataLinkFileReference();
    void findsUserAndPasswordKeywords_data();
    void findsUserAndPasswordKeywords();
    void writesPasswordOnlyWhenAskedAndAllowed_data();
    void writesPasswordOnlyWhenAskedAndAllowed();
    void leavesOutLibpqSecretsWithThePassword_data();
    void leavesOutLibpqSecretsWithThePassword();
    void putsConnectionKeywordsFirst();
    void renamesInPlace();
    void dataLinkFileStringReadsBack_data();
    void dataLinkFileStringReadsBack();
    void dataLinkDirectoryFollowsCommonFiles_data();
    void dataLinkDirectoryFollowsCommonFiles();
    void explainsConnectionFailures_data();
    void explainsConnectionFailures();
};

void tst_SheetRules::odbcProvider_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<bool>("odbc");
    QTest::newRow("bare name") << "MSDASQL" << true;
    QTest::newRow("versioned") << "MSDASQL.1" << true;
    // Surrounding blanks and case don't count in a provider name.
    QTest::newRow("lower case, blanks") << " msdasql.1 " << true;
    QTest::newRow("SQL Server provider") << "SQLOLEDB" << false;
    // The name must end there or go on with a version, as in "MSDASQL.1"; a plain prefix
    // comparison would wrongly accept this row.
    QTest::newRow("name as a prefix only") << "MSDASQLX" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_SheetRules::odbcProvider()
{
    QFETCH(QString, provider);
    QCOMPARE(isOdbcProvider(provider), fetched<bool>("odbc"));
}

void tst_SheetRules::mapsOdbcProviderProperties_data()
{
    QTest::addColumn<QString>("oleDb");
    QTest::addColumn<QString>("odbc");
    // A plain int carries the three states of the optional that the mapping fills in, so that "not
    // given" can be told from False.
    QTest::addColumn<int>("persist"); // -1 not given, 0 False, 1 True
    QTest::addColumn<bool>("noted");

    // The contents of Extended Properties lead the result although they come last in the input;
    // the mapped properties follow. The value "s;e" stays bare, as quoting is left to the writer.
    QTest::newRow("the five properties")
        << "Provider=MSDASQL.1|Data Source=pg|User ID=joe|Password=s;e|Initial Catalog=sales|Extended Properties=SSLmode=require"
        << "SSLmode=require|DSN=pg|UID=joe|PWD=s;e|DATABASE=sales" << -1 << false;
    QTest::newRow("keywords in another case") << "provider=msdasql|data source=pg|user id=joe"
                                              << "DSN=pg|UID=joe" << -1 << false;
    // UID=ann is replaced where it stands by the explicit User ID, so the result has one UID and
    // DSN keeps its place in front.
    QTest::newRow("explicit property wins over Extended Properties")
        << "Provider=MSDASQL|Extended Properties=DSN=old;UID=ann|User ID=joe" << "DSN=old|UID=joe" << -1 << false;
    // The braces are removed on reading, and the semicolon inside {a;b} belongs to the value
    // instead of ending it.
    QTest::newRow("braced values in Extended Properties")
        << "Provider=MSDASQL|Extended Properties=DRIVER={SQLite3};Database={a;b}" << "DRIVER=SQLite3|Database=a;b"
        << -1 << false;
    QTest::newRow("unknown OLE DB properties kept") << "Provider=MSDASQL|Mode=Read|Connect Timeout=5"
                                                    << "Mode=Read|Connect Timeout=5" << -1 << false;
    QTest::newRow("Persist Security Info True") << "Provider=MSDASQL|Persist Security Info=True|Data Source=pg"
                                                << "DSN=pg" << 1 << false;
    QTest::newRow("Persist Security Info False") << "Provider=MSDASQL|Persist Security Info=false"
                                                 << "" << 0 << false;
    // The brace is never closed, so the text can't be split. It stays under its own keyword, the
    // note reports it, and Data Source is still mapped to DSN.
    QTest::newRow("Extended Properties that is no ODBC string is kept whole")
        << "Provider=MSDASQL|Extended Properties=DRIVER={SQLite3|Data Source=pg"
        << "Extended Properties=DRIVER={SQLite3|DSN=pg" << -1 << true;
}

void tst_SheetRules::mapsOdbcProviderProperties()
{
    QFETCH(QString, oleDb);
    std::optional<bool> given;
    QString note;
    const PropertyList odbc = mapOdbcProviderProperties(propertiesFrom(oleDb), &given, &note);
    QCOMPARE(textOf(odbc), fetched<QString>("odbc"));
    QFETCH(int, persist);
    // Folds the optional into the table's code: empty gives -1, false gives 0 and true gives 1.
    QCOMPARE(given.has_value() ? int(*given) : -1, persist);
    QCOMPARE(!note.isEmpty(), fetched<bool>("noted"));
}

void tst_SheetRules::presetsFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<bool>("allowSavingPassword");

    QTest::newRow("empty") << "" << true << "" << false;
    QTest::newRow("blanks only") << "   " << true << "" << false;
    QTest::newRow("ODBC without password") << "DRIVER={SQLite3};Database=/tmp/a.db" << true
                                           << "DRIVER=SQLite3|Database=/tmp/a.db" << false;
    // A password in the string turns saving on, since whoever supplied the string already keeps it
    // there.
    QTest::newRow("ODBC with password allows saving it") << "DSN=pg;UID=joe;PWD={p;w}" << true
                                                         << "DSN=pg|UID=joe|PWD=p;w" << true;
    // What counts is that the keyword is present, not that it has a value.
    QTest::newRow("ODBC blank password counts as one") << "DSN=pg;PWD=" << true << "DSN=pg|PWD=" << true;
    QTest::newRow("OLE DB for the ODBC provider")
        << "Provider=MSDASQL.1;Data Source=pg;User ID=joe;Password=\"a;b\";Initial Catalog=sales;"
           "Extended Properties=\"SSLmode=require\""
        << true << "SSLmode=require|DSN=pg|UID=joe|PWD=a;b|DATABASE=sales" << true;
    // The explicit False wins over the presence of a password, but only for the flag: PWD=x is
    // still in the settings for the sheet to use.
    QTest::newRow("Persist Security Info False overrides a password")
        << "Provider=MSDASQL;Password=x;Persist Security Info=False" << true << "PWD=x" << false;
    // Another provider's keywords are not translated: Data Source stays as it is and does not
    // become DSN.
    QTest::newRow("OLE DB for another provider is shown as it is")
        << "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=db" << true
        << "Provider=SQLOLEDB|Data Source=srv|Initial Catalog=db" << false;
    // Text that can't be read gives no properties at all, not the part before the error.
    QTest::newRow("unterminated brace") << "DRIVER={SQLite3;Database=x" << false << "" << false;
    QTest::newRow("unterminated quote") << "Provider=MSDASQL;Password=\"abc" << false << "" << false;
}

void tst_SheetRules::presetsFromString()
{
    QFETCH(QString, text);
    // The family comes from a callback. A fixed answer keeps the rows independent of how a family
    // would be worked out from the properties.
    const SheetPreset preset = presetFromString(text, [](const PropertyList &) { return DriverFamily::Generic; });
    QFETCH(bool, ok);
    QCOMPARE(preset.ok, ok);
    QCOMPARE(textOf(preset.settings.properties), fetched<QString>("properties"));
    QCOMPARE(preset.settings.allowSavingPassword, fetched<bool>("allowSavingPassword"));
    if (!ok)
        QVERIFY2(!preset.note.isEmpty(), "an unreadable string must say why");
}

void tst_SheetRules::presetsFromDataLinkFileReference()
{
    // QUORLIN_SHEET_DATA has to be a string literal from the build, because it is joined to the
    // path at compile time.
    const QString udl = QStringLiteral(QUORLIN_SHEET_DATA "/links/sample.udl");
    QVERIFY(!udl.isEmpty());
    // Answers SQLite where the other tests answer Generic, so the check on the family below shows
    // that the callback's answer reached the settings.
    const auto family = [](const PropertyList &) { return DriverFamily::SQLite; };

    SheetPreset preset = presetFromString(QStringLiteral("File Name=%1").arg(udl), family);
    QVERIFY2(preset.ok, qPrintable(preset.note));
    QCOMPARE(textOf(preset.settings.properties), QStringLiteral("DRIVER=SQLite3|Database=/tmp/quorlin-sample.db"));
    QCOMPARE(preset.settings.family, DriverFamily::SQLite);

    // For a file that can't be read the result is not ok, and the note has to name the file so the
    // user knows which one was meant.
    preset = presetFromString(QStringLiteral("File Name=/nonexistent/missing.udl"), family);
    QVERIFY(!preset.ok);
    QVERIFY2(preset.note.contains(QStringLiteral("missing.udl")), qPrintable(preset.note));
}

void tst_SheetRules::findsUserAndPasswordKeywords_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    QTest::newRow("generic, empty") << "" << DriverFamily::Generic << "UID" << "PWD";
    // With no user or password property in the list, the family decides which names a new one
    // gets.
    QTest::newRow("PostgreSQL, empty: its own names") << "" << DriverFamily::PostgreSQL << "Username" << "Password";
    // A keyword already in the list comes before the family's own name; otherwise an edit would
    // add Username beside UID.
    QTest::newRow("PostgreSQL, aliases present are kept") << "UID=a|PWD=b" << DriverFamily::PostgreSQL << "UID"
                                                          << "PWD";
    // A family without such keywords falls back to the generic pair.
    QTest::newRow("SQLite has no user keyword") << "" << DriverFamily::SQLite << "UID" << "PWD";
    // The list's own spelling is returned, so "uid" is not changed to "UID".
    QTest::newRow("FreeTDS, lower case present") << "uid=a|pwd=b" << DriverFamily::FreeTDS << "uid" << "pwd";
}

void tst_SheetRules::findsUserAndPasswordKeywords()
{
    const PropertyList properties = propertiesFrom(fetched<QString>("properties"));
    QFETCH(DriverFamily, family);
    QCOMPARE(userKeyword(properties, family), fetched<QString>("user"));
    QCOMPARE(passwordKeyword(properties, family), fetched<QString>("password"));
}

void tst_SheetRules::writesPasswordOnlyWhenAskedAndAllowed_data()
{
    QTest::addColumn<bool>("includePassword");
    QTest::addColumn<bool>("allowSaving");
    QTest::addColumn<QString>("expected");

    // The password is written only if the caller asks for it and the settings allow it; either one
    // being false drops PWD and leaves the rest alone.
    QTest::newRow("asked and allowed") << true << true << "DSN=pg;UID=joe;PWD=s3cret;Mystery=1";
    QTest::newRow("asked, not allowed") << true << false << "DSN=pg;UID=joe;Mystery=1";
    QTest::newRow("allowed, not asked") << false << true << "DSN=pg;UID=joe;Mystery=1";
    QTest::newRow("neither") << false << false << "DSN=pg;UID=joe;Mystery=1";
}

void tst_SheetRules::writesPasswordOnlyWhenAskedAndAllowed()
{
    QFETCH(bool, includePassword);
    QFETCH(bool, allowSaving);
    // DSN is deliberately last here and first in the expected text, so this also checks that
    // writing puts it in front. The unknown keyword Mystery has to survive.
    const DataLinkSettings settings{propertiesFrom(QStringLiteral("UID=joe|PWD=s3cret|Mystery=1|DSN=pg")),
                                    DriverFamily::Generic, allowSaving};
    const DriverWriteResult written = initializationString(settings, includePassword);
    QCOMPARE(written.text, fetched<QString>("expected"));
    QVERIFY(written.warnings.isEmpty());
}

void tst_SheetRules::putsConnectionKeywordsFirst()
{
    // DSN goes before DRIVER even when the list has them the other way round. Case is ignored in
    // finding them and their spelling is kept, while a and b hold their order.
    QCOMPARE(textOf(connectionKeywordsFirst(propertiesFrom(QStringLiteral("a=1|Driver=x|b=2|dsn=y")))),
             QStringLiteral("dsn=y|Driver=x|a=1|b=2"));
    QCOMPARE(textOf(connectionKeywordsFirst(propertiesFrom(QStringLiteral("a=1|b=2")))), QStringLiteral("a=1|b=2"));
}

void tst_SheetRules::renamesInPlace()
{
    const PropertyList list = propertiesFrom(QStringLiteral("a=1|b=2|c=3"));
    QCOMPARE(textOf(renamedProperty(list, 1, QStringLiteral("B2"))), QStringLiteral("a=1|B2=2|c=3"));
    // Index 5 is past the end of a three-item list, so the list comes back unchanged.
    QCOMPARE(textOf(renamedProperty(list, 5, QStringLiteral("x"))), QStringLiteral("a=1|b=2|c=3"));

    QCOMPARE(textOf(withPropertyAt(list, 1, QStringLiteral("n"), QStringLiteral("9"))), QStringLiteral("a=1|n=9|b=2|c=3"));
    QCOMPARE(textOf(withPropertyAt(list, 0, QStringLiteral("n"), QStringLiteral("9"))), QStringLiteral("n=9|a=1|b=2|c=3"));
    // For an insertion, an index past the end means append, unlike the rename above.
    QCOMPARE(textOf(withPropertyAt(list, 7, QStringLiteral("n"), QStringLiteral("9"))), QStringLiteral("a=1|b=2|c=3|n=9"));
    // The keyword already exists as "c", so its value is replaced where it stands. The index 0 is
    // ignored, the old spelling stays and no duplicate appears.
    QCOMPARE(textOf(withPropertyAt(list, 0, QStringLiteral("C"), QStringLiteral("9"))), QStringLiteral("a=1|b=2|c=9"));
}

void tst_SheetRules::dataLinkFileStringReadsBack_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<bool>("allowSaving");
    QTest::addColumn<QString>("readBack");

    // The quote and the semicolon both have meaning in an OLE DB string, so this password comes
    // back whole only if writing and reading agree on the quoting.
    QTest::newRow("password allowed") << "DRIVER=SQLite3|Database=/tmp/a b.db|PWD=p\"w;x" << true
                                      << "DRIVER=SQLite3|Database=/tmp/a b.db|PWD=p\"w;x";
    QTest::newRow("password not allowed") << "DRIVER=SQLite3|Database=/tmp/a.db|PWD=pw" << false
                                          << "DRIVER=SQLite3|Database=/tmp/a.db";
    // Here the braces are part of the value itself, so writing has to protect them from being
    // taken for ODBC quoting when the string is read back.
    QTest::newRow("data source name and an unknown keyword") << "DSN=pg|Zork={x}" << false << "DSN=pg|Zork={x}";
}

void tst_SheetRules::dataLinkFileStringReadsBack()
{
    QFETCH(bool, allowSaving);
    const DataLinkSettings settings{propertiesFrom(fetched<QString>("properties")), DriverFamily::Generic, allowSaving};
    const QString text = dataLinkFileString(settings);
    // The settings are ODBC ones, so the file's string has to name the ODBC provider; that is what
    // makes presetFromString() map the keywords back.
    QVERIFY2(text.startsWith(QStringLiteral("Provider=MSDASQL.1;")), qPrintable(text));
    const SheetPreset preset = presetFromString(text, [](const PropertyList &) { return DriverFamily::Generic; });
    QVERIFY2(preset.ok, qPrintable(preset.note));
    QCOMPARE(textOf(preset.settings.properties), fetched<QString>("readBack"));
    // The flag has to survive the trip as well as the properties.
    QCOMPARE(preset.settings.allowSavingPassword, allowSaving);
}

// The rows come from the shared support header, which supplies the xdgDataDirs and commonFiles
// columns fetched below.
void tst_SheetRules::dataLinkDirectoryFollowsCommonFiles_data() { addXdgDataDirsRows(); }

void tst_SheetRules::dataLinkDirectoryFollowsCommonFiles()
{
    QFETCH(QByteArray, xdgDataDirs);
    QFETCH(QString, commonFiles);
    QString directory;
    {
        // The override lives only around the one call, so it is gone before the result is
        // compared.
        const ScopedXdgDataDirs dirs(xdgDataDirs);
        directory = dataLinkDirectory();
    }
    // An empty commonFiles column means that no directory is expected. Otherwise the fixed
    // subfolders are appended to it.
    QCOMPARE(directory, commonFiles.isEmpty() ? QString() : commonFiles + QStringLiteral("/System/OLE DB/Data Links"));
}

// The drivers' messages as the live tests saw them (psqlODBC 13 with libpq 15, Connector/ODBC
// 3.1.15), and what the sheet says they mean.
void tst_SheetRules::explainsConnectionFailures_data()
{
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("verdict"); // a fragment; empty: no verdict

    // Fragments shared by the rows of both drivers, so that the same cause has to get the same
    // explanation whichever driver reports it.
    const QString untrusted = QStringLiteral("certificate was not trusted");
    const QString misnamed = QStringLiteral("another host name");
    const QString noTls = QStringLiteral("does not offer TLS");
    QTest::newRow("libpq, another CA")
        << "08001" << R"(connection to server at "localhost" (127.0.0.1), port 5 failed: SSL error: certificate verify failed)"
        << untrusted;
    // The message speaks of a certificate, as the untrusted case does, but the cause is the name.
    // The two have to be told apart, since the user would fix them differently.
    QTest::newRow("libpq, name mismatch: not called untrusted")
        << "08001"
        << R"(connection to server at "127.0.0.1", port 5 failed: server certificate for "localhost" (and 1 other name) does not match host name "127.0.0.1")"
        << misnamed;
    QTest::newRow("libpq, no TLS") << "08001" << "server does not support SSL, but SSL was required" << noTls;
    QTest::newRow("libpq, CA file missing")
        << "08001" << R"(root certificate file "/root/.postgresql/root.crt" does not exist)" << "CA certificate file";
    QTest::newRow("libpq, key missing")
        << "08001" << R"(certificate present, but not private key file "/k")" << "key file";
    // The state is the same 08001 as in the rows above, so the message text has to decide.
    QTest::newRow("libpq, wrong password")
        << "08001" << R"(FATAL:  password authentication failed for user "q")" << "refused the user name or the password";
    QTest::newRow("libpq, refused")
        << "08001" << R"(connection to server at "127.0.0.1", port 5 failed: Connection refused)" << "Nothing accepts";
    QTest::newRow("MariaDB, another CA")
        << "S1000" << "[ma-3.1.15]TLS/SSL error: self-signed certificate in certificate chain" << untrusted;
    QTest::newRow("MariaDB, name mismatch")
        << "S1000" << "[ma-3.1.15]TLS/SSL error: Validation of SSL server certificate failed" << misnamed;
    QTest::newRow("MariaDB, no TLS")
        << "S1000" << "[ma-3.1.15]TLS/SSL error: SSL is required, but the server does not support it" << noTls;
    QTest::newRow("MariaDB, wrong password")
        << "28000" << "[ma-3.1.15]Access denied for user 'q'@'127.0.0.1' (using password: YES)"
        << "refused the user name or the password";
    // The message gives only a number in place of "Connection refused", yet it has to lead to the
    // same verdict as libpq's wording.
    QTest::newRow("MariaDB, refused, reported as EINPROGRESS")
        << "S1000" << "[ma-3.1.15]Can't connect to server on '127.0.0.1' (115)" << "Nothing accepts";
    QTest::newRow("MariaDB, silent server")
        << "S1000"
        << "[ma-3.1.15]Lost connection to server at 'handshake: reading initial communication packet', system error: 110"
        << "did not answer";
    // The message says nothing useful in this row and the next, so the verdict has to come from
    // the SQLSTATE.
    QTest::newRow("SQLSTATE alone: login timeout") << "HYT00" << "something" << "did not answer";
    QTest::newRow("SQLSTATE alone: authorization") << "28P01" << "something" << "refused";
    QTest::newRow("unknown: no verdict") << "HY000" << "The driver gave up" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_SheetRules::explainsConnectionFailures()
{
    QFETCH(QString, sqlState);
    QFETCH(QString, message);
    QFETCH(QString, verdict);
    const QString explained = explainConnectionFailure(sqlState, message);
    // Needs its own branch: contains() is true for an empty fragment, so the check below would
    // pass whatever explanation came back.
    if (verdict.isEmpty())
        QCOMPARE(explained, QString());
    else
        QVERIFY2(explained.contains(verdict), qPrintable(explained));
}

void tst_SheetRules::leavesOutLibpqSecretsWithThePassword_data()
{
    QTest::addColumn<QString>("properties"); // '|'-separated
    QTest::addColumn<QString>("expected");

    // Secrets are removed at two levels: the Password property goes, and inside pqopt both
    // password and the quoted sslpassword go, blank included. The sslrootcert parameter stays.
    QTest::newRow("password and key password inside pqopt")
        << "Username=joe|pqopt=sslrootcert=/ca.crt password=s3cret sslpassword='k p'|Password=x"
        << "Username=joe|pqopt=sslrootcert=/ca.crt";
    QTest::newRow("under pqopt's short name")
        << "D5=password=s3cret keepalives=1" << "D5=keepalives=1";
    // Once its only parameter is removed pqopt would be empty, so the whole property is dropped.
    QTest::newRow("nothing else in pqopt: it goes") << "pqopt=password=s3cret|Database=d" << "Database=d";
    // With no secret to take out the value is not rebuilt, so its uneven spacing is still there.
    QTest::newRow("no secret: untouched, spacing and all") << "pqopt=sslcert = /c   sslkey=/k" << "pqopt=sslcert = /c   sslkey=/k";
    QTest::newRow("not a parameter list: as it was") << "pqopt=password='open" << "pqopt=password='open";
}

void tst_SheetRules::leavesOutLibpqSecretsWithThePassword()
{
    QFETCH(QString, properties);
    QFETCH(QString, expected);
    // Compares the lists themselves, not their text, so keywords, values and order all have to
    // match.
    QCOMPARE(withoutPasswords(propertiesFrom(properties), DriverFamily::PostgreSQL), propertiesFrom(expected));
    // Other families have no pqopt: a keyword of that name is any other.
    const PropertyList other = propertiesFrom(QStringLiteral("pqopt=password=s3cret"));
    // The same text that loses its password under PostgreSQL has to come back unchanged for
    // MariaDB.
    QCOMPARE(withoutPasswords(other, DriverFamily::MariaDB), other);
}

// No widgets are used here, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(tst_SheetRules)
#include "tst_sheetrules.moc"
