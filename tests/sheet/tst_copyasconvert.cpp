// "Copy as" and `quorlin convert --to FORM` are one path: for the same settings and form they give
// the same text, byte for byte, or both give none. The sheet's settings are read as the data-link
// service reads a string (the fixture catalogue decides the family, as in the program); convert
// gets the string the sheet itself writes for them, with --with-password exactly when the user
// allowed saving the password.
#include "ConvertRun.h"
#include "CopyAs.h"
#include "ExitCode.h"
#include "Forms.h"
#include "OdbcCatalogue.h"
#include "SheetRules.h"

#include <QTest>

#include <algorithm>

using namespace datalinks;

class TestCopyAsConvert : public QObject
{
    Q_OBJECT

private slots:
    void copyAsWritesWhatConvertWrites_data();
    void copyAsWritesWhatConvertWrites();
};

// Each family the sheet knows, a data source of each kind the fixture catalogue has, a driver
// installed nowhere, and another OLE DB provider's properties; each with settings that some forms
// cannot carry (driver keywords, TLS settings, pqopt, a value only braces can hold), through
// every form in the list, the password saved and not.
void TestCopyAsConvert::copyAsWritesWhatConvertWrites_data()
{
    QTest::addColumn<QString>("pasted"); // what the sheet was preset from
    QTest::addColumn<QString>("formId");
    QTest::addColumn<bool>("allowSaving");

    const QList<std::pair<const char *, QString>> cases = {
        {"PostgreSQL",
         "DRIVER={PostgreSQL Unicode};Servername=db.example.com;Port=5433;Database=app;Username=bob;"
         "Password={p@ss;word};SSLmode=verify-full;UseDeclareFetch=1;"
         "pqopt={sslrootcert=/etc/ca.pem application_name=billing}"},
        {"PostgreSQL, the ANSI driver as named", "DRIVER={PostgreSQL ANSI};Servername=h;Database=d;Username=u;Password=pw"},
        {"MariaDB",
         "DRIVER={MariaDB Unicode};SERVER=db;PORT=3307;DATABASE=shop;UID=ann;PWD=s3cr3t;SSLVERIFY=1;CHARSET=utf8mb4"},
        {"FreeTDS", "DRIVER={FreeTDS};Server=sql.example.com;Port=1433;Database=Sales;UID=sa;PWD={p;w};TDS_Version=7.4"},
        {"SQLite", "DRIVER={SQLite3};Database=/srv/app.db;Timeout=1000"},
        {"PostgreSQL data source", "DSN=UserPg;Username=bob;Password=pw;Database=app"},
        {"SQLite data source", "DSN=SystemSqlite;Timeout=500"},
        {"file data source", "FILEDSN=/etc/odbc/sales.dsn;UID=u;PWD=pw"},
        {"a driver installed nowhere", "DRIVER={Acme ODBC 9};SERVER=h;UID=u;PWD=pw;Flavour={a;b}"},
        {"another OLE DB provider", "Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=pw"},
    };
    for (const auto &[name, pasted] : cases) {
        for (const Form &form : forms()) {
            for (const bool allowSaving : {false, true}) {
                QTest::addRow("%s, %s, password %s", name, qPrintable(form.id), allowSaving ? "saved" : "not saved")
                    << pasted << form.id << allowSaving;
            }
        }
    }
}

void TestCopyAsConvert::copyAsWritesWhatConvertWrites()
{
    QFETCH(QString, pasted);
    QFETCH(QString, formId);
    QFETCH(bool, allowSaving);
    const SheetPreset preset = presetFromString(pasted, familyForProperties);
    QVERIFY2(preset.ok, qPrintable(preset.note));
    DataLinkSettings settings = preset.settings;
    settings.allowSavingPassword = allowSaving;
    const Form *form = findForm(formId);
    QVERIFY(form);

    // What the sheet hands back on OK, in the syntax it writes (OLE DB for another provider).
    const QString sheetString = initializationString(settings, /*includePassword=*/true).text;
    const QString from =
        parseConnectionString(sheetString).syntax == Syntax::OleDb ? QStringLiteral("oledb") : QStringLiteral("odbc");
    QStringList arguments{QStringLiteral("--from"), from, QStringLiteral("--to"), formId};
    if (allowSaving)
        arguments.append(QStringLiteral("--with-password"));
    const ConvertRun refusingWeaker = runConvert(arguments + QStringList{sheetString});
    const ConvertRun converted = runConvert(arguments + QStringList{QStringLiteral("--allow-weaker-security"), sheetString});

    const QList<const Form *> offeredForms = copyAsForms(settings.family);
    const Form *copiedForm = form;
    if (!offeredForms.contains(form) && formSupports(*form, settings.family)) {
        // The generic .NET form: Copy as offers the family's own .NET provider in its place, the
        // one .NET form it offers, and that one must write exactly what convert writes.
        QList<const Form *> providers;
        std::copy_if(offeredForms.begin(), offeredForms.end(), std::back_inserter(providers),
                     [](const Form *offered) { return offered->id.startsWith(u"dotnet-"); });
        QCOMPARE(form->id, QStringLiteral("dotnet"));
        QCOMPARE(providers.size(), 1);
        copiedForm = providers.constFirst();
    } else if (!offeredForms.contains(form)) {
        QCOMPARE(converted.exitCode, int(cli::Failure));
        QCOMPARE(converted.out, QString());
        return;
    }
    const CopyAsText copied = copyAsText(settings, *copiedForm);
    // convert ends its text with a line end; the clipboard gets none.
    QCOMPARE(converted.out, copied.text.isEmpty() ? QString() : copied.text + u'\n');
    QCOMPARE(converted.exitCode, int(copied.text.isEmpty() ? cli::Failure : cli::Success));
    // What Copy as asks before copying, convert refuses without --allow-weaker-security.
    const bool weaker = !copied.text.isEmpty() && !copied.weakened.isEmpty();
    QCOMPARE(refusingWeaker.out, weaker ? QString() : converted.out);
    QCOMPARE(refusingWeaker.exitCode, weaker ? int(cli::Failure) : converted.exitCode);
}

QTEST_GUILESS_MAIN(TestCopyAsConvert)
#include "tst_copyasconvert.moc"
