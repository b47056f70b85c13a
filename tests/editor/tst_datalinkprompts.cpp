// The two data-link prompts, driven through a fake service: every path, without a window.
#include "AdoConEd.h"
#include "ApplicationHandler.h"
#include "DataLinkInterfaces.h"
#include "Exceptions.h"
#include "TConnEditForm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {
// What the fake service was asked, and what it answers.
struct Script
{
    // The defaults describe a service that has both interfaces and succeeds, so a test sets just
    // what should differ.
    HRESULT createResult = S_OK;
    bool offersDataInitialize = true;
    bool offersPromptInitialize = true;
    HRESULT getDataSourceResult = S_OK;
    HRESULT promptResult = S_OK;
    // No value stands for a service that has no string to give, which is not the same as an empty
    // string.
    std::optional<QString> initializationString;
    QString selectedFile;

    // Counts attempts to create the service, including those that fail.
    int instances = 0;
    QStringList calls;
    QString givenInitString;
    bool dataSourceHandedToPrompt = false;
    bool includePassword = false;
    // Optional, so that "no directory" can be told from an empty one.
    std::optional<QString> givenDirectory;
    QString givenFile;
    QWidget *givenParent = nullptr;
};
// Global because the registered factory builds the fakes itself and a test never holds them. It is
// the one channel in both directions: answers go in before the call, and records are read after
// it.
Script script;

// Has no interface beyond IUnknown. It serves as the data source and also as a service object that
// offers neither of the two interfaces.
struct FakeDataSource : IUnknown
{
};

struct FakeDataInitialize : IDataInitialize
{
    // The source is filled in on success alone, so after a failure the prompt receives an empty
    // pointer.
    HRESULT GetDataSource(IUnknown *, unsigned, const QString &text, const QUuid &, UnknownPtr *source) override
    {
        script.calls << "GetDataSource";
        script.givenInitString = text;
        if (SUCCEEDED(script.getDataSourceResult))
            *source = std::make_shared<FakeDataSource>();
        return script.getDataSourceResult;
    }
    // Fails exactly when the script holds no string, and still clears the caller's text in that
    // case.
    HRESULT GetInitializationString(const UnknownPtr &, bool includePassword, std::optional<QString> *text) override
    {
        script.calls << "GetInitializationString";
        script.includePassword = includePassword;
        *text = script.initializationString;
        return text->has_value() ? S_OK : E_FAIL;
    }
};

struct FakePrompt : IDBPromptInitialize
{
    // The source is an in and out argument. On entry it shows whether the data source made from
    // the initial text was passed on; the fake leaves it as it is.
    HRESULT PromptDataSource(IUnknown *, QWidget *parent, unsigned options, const QUuid &, UnknownPtr *source) override
    {
        script.calls << "PromptDataSource";
        script.givenParent = parent;
        script.dataSourceHandedToPrompt = bool(*source);
        // Other options are refused, so a caller that asked for another kind of prompt would fail
        // the rows that expect a new string.
        if (options != DBPROMPTOPTIONS_PROPERTYSHEET)
            return E_INVALIDARG;
        return script.promptResult;
    }
    // The selected file is written on success alone; after a cancel the caller has nothing new to
    // take.
    HRESULT PromptFileName(QWidget *parent, unsigned, const std::optional<QString> &directory, const QString &file,
                           QString *selected) override
    {
        script.calls << "PromptFileName";
        script.givenParent = parent;
        script.givenDirectory = directory;
        script.givenFile = file;
        if (SUCCEEDED(script.promptResult))
            *selected = script.selectedFile;
        return script.promptResult;
    }
};

// One object that answers to both interfaces, as the default script asks for.
struct FullService : FakeDataInitialize, FakePrompt
{
};

void registerFake()
{
    // The factory reads the script when it is called and not when it is registered, so a test may
    // change the answers between two calls.
    registerClass(CLSID_DataLinks, [](UnknownPtr *instance) -> HRESULT {
        ++script.instances;
        if (FAILED(script.createResult))
            return script.createResult;
        // The two flags choose the object's type, because an interface is missing when the type
        // does not derive from it.
        if (script.offersDataInitialize && script.offersPromptInitialize)
            *instance = std::make_shared<FullService>();
        else if (script.offersDataInitialize)
            *instance = std::make_shared<FakeDataInitialize>();
        else if (script.offersPromptInitialize)
            *instance = std::make_shared<FakePrompt>();
        else
            *instance = std::make_shared<FakeDataSource>();
        return S_OK;
    });
}

struct RecordingReporter : ErrorReporter
{
    QStringList texts;
    void showError(const QString &, const QString &text) override { texts << text; }
};
} // namespace

// The tests call the two prompt functions, or click the form's buttons, and then compare the
// returned text and the recorded calls with the script.
class TestDataLinkPrompts : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row as well as each plain test, so no answers or records carry over.
    void init()
    {
        script = Script();
        registerFake();
    }
    // An empty factory takes the fake out again, also after a failed test.
    void cleanup() { registerClass(CLSID_DataLinks, {}); }

    // Result codes travel as int columns. Rows that are cancelled or fail still give the service a
    // string, "x", which must not appear in the result.
    void showDataLinkDialog_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("getDataSourceResult");
        QTest::addColumn<int>("promptResult");
        QTest::addColumn<std::optional<QString>>("serviceText");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("calls");
        // The exact order matters: the data source is made before the prompt opens, and the string
        // is read after it closes.
        const QStringList full{"GetDataSource", "PromptDataSource", "GetInitializationString"};
        const QStringList noPreset{"PromptDataSource", "GetInitializationString"};
        QTest::newRow("empty initial: no data source asked")
            << "" << int(S_OK) << int(S_OK) << std::optional<QString>("DSN=new") << "DSN=new" << noPreset;
        QTest::newRow("preset from the initial text")
            << "DSN=old" << int(S_OK) << int(S_OK) << std::optional<QString>("DSN=new") << "DSN=new" << full;
        // Text the service cannot parse is no reason to stop: the sheet opens without a preset and
        // its answer is used.
        QTest::newRow("unparsable initial still opens the sheet")
            << "{{{" << int(E_FAIL) << int(S_OK) << std::optional<QString>("DSN=fresh") << "DSN=fresh" << full;
        QTest::newRow("no string from the service: empty")
            << "DSN=old" << int(S_OK) << int(S_OK) << std::optional<QString>() << "" << full;
        QTest::newRow("cancel keeps the initial text")
            << "DSN=old" << int(S_OK) << int(DB_E_CANCELED) << std::optional<QString>("x") << "DSN=old"
            << QStringList{"GetDataSource", "PromptDataSource"};
        QTest::newRow("any failure keeps the initial text")
            << "DSN=old" << int(S_OK) << int(E_FAIL) << std::optional<QString>("x") << "DSN=old"
            << QStringList{"GetDataSource", "PromptDataSource"};
        // S_FALSE is not S_OK but is no failure code either, so comparing with S_OK would wrongly
        // treat it as a cancel.
        QTest::newRow("S_FALSE counts as success")
            << "" << int(S_OK) << int(S_FALSE) << std::optional<QString>("DSN=s") << "DSN=s" << noPreset;
    }
    void showDataLinkDialog()
    {
        QFETCH(QString, initial);
        QFETCH(int, getDataSourceResult);
        QFETCH(int, promptResult);
        QFETCH(std::optional<QString>, serviceText);
        script.getDataSourceResult = getDataSourceResult;
        script.promptResult = promptResult;
        script.initializationString = serviceText;
        QWidget parent;
        QTEST(ShowDataLinkDialog(&parent, initial), "expected");
        QTEST(script.calls, "calls");
        QCOMPARE(script.givenParent, &parent);
        // The prompt gets a data source when there was initial text and the service could parse
        // it; otherwise it starts empty.
        QCOMPARE(script.dataSourceHandedToPrompt, !initial.isEmpty() && SUCCEEDED(getDataSourceResult));
        if (!initial.isEmpty())
            QCOMPARE(script.givenInitString, initial);
        // Asked just where the string was fetched; the flag keeps its default in the cancelled
        // rows.
        if (script.calls.contains("GetInitializationString"))
            QVERIFY(script.includePassword);
        // Holds in each row, even where no data source is asked for or the prompt is cancelled.
        QCOMPARE(script.instances, 2);
    }

    // The directory column is what the prompt receives: "/links/x.udl" gives "/links/" with its
    // separator, while a bare or empty name gives no value at all.
    void browseDataLinkFile_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("promptResult");
        QTest::addColumn<std::optional<QString>>("directory");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        QTest::newRow("empty: no directory") << "" << int(S_OK) << none << "/picked/x.udl";
        QTest::newRow("full path: its directory with separator")
            << "/links/x.udl" << int(S_OK) << std::optional<QString>("/links/") << "/picked/x.udl";
        QTest::newRow("bare name: no directory, not the data-link one") << "x.udl" << int(S_OK) << none << "/picked/x.udl";
        QTest::newRow("cancel keeps the text") << "/links/x.udl" << int(DB_E_CANCELED) << std::optional<QString>("/links/")
                                               << "/links/x.udl";
        QTest::newRow("failure keeps the text") << "x.udl" << int(E_FAIL) << none << "x.udl";
    }
    void browseDataLinkFile()
    {
        QFETCH(QString, initial);
        QFETCH(int, promptResult);
        script.promptResult = promptResult;
        script.selectedFile = "/picked/x.udl";
        QTEST(BrowseDataLinkFile(nullptr, initial), "expected");
        QTEST(script.givenDirectory, "directory");
        // The prompt gets the pattern and not the name from the initial text.
        QCOMPARE(script.givenFile, "*.udl");
    }

    // The steps build on one script, so their order counts. A service that cannot be created
    // raises EOleSysError, and one that lacks a needed interface raises EIntfCastError.
    void failuresRaise()
    {
        script.createResult = REGDB_E_CLASSNOTREG;
        QVERIFY_THROWS_EXCEPTION(EOleSysError, ShowDataLinkDialog(nullptr, "x"));
        // Caught by hand because the message is checked too.
        try {
            BrowseDataLinkFile(nullptr, "x");
            QFAIL("no exception");
        } catch (const EOleSysError &e) {
            QCOMPARE(e.message(), "Class not registered");
        }
        script.createResult = S_OK;
        // The object now has just the prompt interface, which is not enough for the connection
        // dialog.
        script.offersDataInitialize = false;
        QVERIFY_THROWS_EXCEPTION(EIntfCastError, ShowDataLinkDialog(nullptr, "x"));
        script.offersDataInitialize = true;
        // Now the prompt interface is the missing one, and both functions need it.
        script.offersPromptInitialize = false;
        QVERIFY_THROWS_EXCEPTION(EIntfCastError, ShowDataLinkDialog(nullptr, "x"));
        QVERIFY_THROWS_EXCEPTION(EIntfCastError, BrowseDataLinkFile(nullptr, "x"));
        // With no factory registered, creation itself fails, so the error is EOleSysError again.
        registerClass(CLSID_DataLinks, {});
        QVERIFY_THROWS_EXCEPTION(EOleSysError, BrowseDataLinkFile(nullptr, "x"));
    }

    // The buttons write the answer into their field and leave the source alone; a failure goes
    // to the application's handler, and the dialog stays open with the field as it was.
    void buttonsWriteBackIntoTheirField()
    {
        RecordingReporter reporter;
        setErrorReporter(&reporter);
        TConnEditForm form(nullptr, [] { return QStringLiteral("/nowhere"); });
        form.UseConnectionString->setChecked(true);
        form.ConnectionString->setText("DSN=old");
        script.initializationString = "DSN=built";
        form.Build->click();
        QCOMPARE(form.ConnectionString->text(), "DSN=built");
        QVERIFY(form.UseConnectionString->isChecked());

        // A cancel returns the text the prompt started from, which by now is "DSN=built".
        script.promptResult = DB_E_CANCELED;
        form.Build->click();
        QCOMPARE(form.ConnectionString->text(), "DSN=built");

        script.createResult = REGDB_E_CLASSNOTREG;
        form.Build->click();
        QCOMPARE(form.ConnectionString->text(), "DSN=built");
        // One message in total, so the cancel before it reported nothing. The handler's text ends
        // in a full stop that the exception's message does not have.
        QCOMPARE(reporter.texts, QStringList{"Class not registered."});

        // Brings the successful answers back after the failed creation. The factory stays
        // registered and reads the new script.
        script = Script();
        form.UseDataLinkFile->setChecked(true);
        form.DataLinkFile->setEditText("/links/a.udl");
        script.selectedFile = "/chosen/b.udl";
        form.Browse->click();
        QCOMPARE(form.DataLinkFile->currentText(), "/chosen/b.udl");
        // The starting directory comes from the text in the field, not from the form's own
        // directory lookup.
        QCOMPARE(script.givenDirectory.value_or(QString()), "/links/");
        QVERIFY(form.UseDataLinkFile->isChecked());

        // The object can still be created but has no prompt interface, so the click ends in the
        // handler and the field keeps its text.
        script.offersPromptInitialize = false;
        form.Browse->click();
        QCOMPARE(form.DataLinkFile->currentText(), "/chosen/b.udl");
        QCOMPARE(reporter.texts.last(), "Interface not supported.");
        // The reporter is a local object, so it must be unregistered before it goes out of scope.
        setErrorReporter(nullptr);
    }
};

// The form and the parent widget need a QApplication, though no prompt window opens.
QTEST_MAIN(TestDataLinkPrompts)
#include "tst_datalinkprompts.moc"
