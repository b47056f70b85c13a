#include "AdoConEd.h"
#include "DataLinkService.h"
#include "DataLinkSheet.h"
#include "DataLinkSource.h"
#include "DialogScript.h"
#include "PropertyText.h"
#include "SheetControls.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

Q_DECLARE_METATYPE(HRESULT)

namespace {
const QString sheetData = QStringLiteral(QUORLIN_SHEET_DATA);

struct Service
{
    std::shared_ptr<IDataInitialize> data;
    std::shared_ptr<IDBPromptInitialize> prompt;
};

Service createService()
{
    UnknownPtr instance;
    if (FAILED(CoCreateInstance(CLSID_DataLinks, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                &instance)))
        return {};
    return {std::dynamic_pointer_cast<IDataInitialize>(instance),
            std::dynamic_pointer_cast<IDBPromptInitialize>(instance)};
}

UnknownPtr dataSourceFor(const Service &service, const QString &text)
{
    UnknownPtr source;
    service.data->GetDataSource(nullptr, CLSCTX_INPROC_SERVER, text, IID_IUnknown, &source);
    return source;
}

QString initializationStringOf(const Service &service, const UnknownPtr &source, bool includePassword)
{
    std::optional<QString> text;
    service.data->GetInitializationString(source, includePassword, &text);
    return text.value_or(QStringLiteral("<none>"));
}

QString fileNameEditText(QFileDialog &dialog)
{
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text() : QStringLiteral("<no file name field>");
}
} // namespace

class tst_DataLinkService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registersBothInterfaces();
    void getDataSource_data();
    void getDataSource();
    void getInitializationString_data();
    void getInitializationString();
    void refusesForeignDataSources();
    void promptDataSourceOkReplacesDataSource();
    void promptDataSourceCancelKeepsDataSource();
    void unparsableStringOpensEmptySheetWithReason();
    void promptFileName_data();
    void promptFileName();
    void promptFileNameCancel();
    void editorBuildThroughRealService();
    void editorBrowseThroughRealService();
};

void tst_DataLinkService::initTestCase()
{
    registerDataLinkService();
}

void tst_DataLinkService::registersBothInterfaces()
{
    const Service service = createService();
    QVERIFY(service.data);
    QVERIFY(service.prompt);
    // Each creation is a new instance, as COM's would be.
    QVERIFY(createService().data != service.data);
}

void tst_DataLinkService::getDataSource_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("aggregate");
    QTest::addColumn<QUuid>("iid");
    QTest::addColumn<HRESULT>("expected");
    QTest::addColumn<QString>("properties");

    QTest::newRow("ODBC string") << "DRIVER={SQLite3};Database=/tmp/a.db" << false << IID_IUnknown << S_OK
                                 << "DRIVER=SQLite3|Database=/tmp/a.db";
    QTest::newRow("OLE DB string of the ODBC provider") << "Provider=MSDASQL;Data Source=UserPg;User ID=joe" << false
                                                        << IID_IUnknown << S_OK << "DSN=UserPg|UID=joe";
    QTest::newRow("data-link file") << "File Name=" + sheetData + "/links/sample.udl" << false << IID_IUnknown
                                    << S_OK << "DRIVER=SQLite3|Database=/tmp/quorlin-sample.db";
    QTest::newRow("unparsable") << "DRIVER={SQLite3" << false << IID_IUnknown << E_FAIL << "";
    QTest::newRow("missing data-link file") << "File Name=/nonexistent/x.udl" << false << IID_IUnknown << E_FAIL << "";
    QTest::newRow("another interface") << "DSN=x" << false << IID_IDataInitialize << E_NOINTERFACE << "";
    QTest::newRow("aggregation") << "DSN=x" << true << IID_IUnknown << E_NOTIMPL << "";
}

void tst_DataLinkService::getDataSource()
{
    QFETCH(bool, aggregate);
    QFETCH(QUuid, iid);
    const Service service = createService();
    DataLinkService outer;
    UnknownPtr source = std::make_shared<DataLinkSource>(DataLinkSettings{});
    const HRESULT hr = service.data->GetDataSource(aggregate ? &outer : nullptr, CLSCTX_INPROC_SERVER,
                                                   fetched<QString>("text"), iid, &source);
    QCOMPARE(hr, fetched<HRESULT>("expected"));
    const auto made = std::dynamic_pointer_cast<DataLinkSource>(source);
    QCOMPARE(bool(made), SUCCEEDED(hr));
    if (made)
        QCOMPARE(textOf(made->settings().properties), fetched<QString>("properties"));
}

void tst_DataLinkService::getInitializationString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("includePassword");
    QTest::addColumn<QString>("expected");

    QTest::newRow("with password") << "DSN=UserPg;UID=joe;PWD={a;b}" << true << "DSN=UserPg;UID=joe;PWD={a;b}";
    QTest::newRow("without password") << "DSN=UserPg;UID=joe;PWD={a;b}" << false << "DSN=UserPg;UID=joe";
    QTest::newRow("OLE DB that does not persist the password")
        << "Provider=MSDASQL;Persist Security Info=False;Data Source=UserPg;Password=x" << true << "DSN=UserPg";
    QTest::newRow("DSN moved first, unknown keyword kept") << "Zork=1;DSN=UserPg" << true << "DSN=UserPg;Zork=1";
}

void tst_DataLinkService::getInitializationString()
{
    const Service service = createService();
    const UnknownPtr source = dataSourceFor(service, fetched<QString>("text"));
    QVERIFY(source);
    QCOMPARE(initializationStringOf(service, source, fetched<bool>("includePassword")), fetched<QString>("expected"));
}

void tst_DataLinkService::refusesForeignDataSources()
{
    const Service service = createService();
    std::optional<QString> text = QStringLiteral("stale");
    QCOMPARE(service.data->GetInitializationString(nullptr, true, &text), E_INVALIDARG);
    QVERIFY(!text);
    QCOMPARE(service.data->GetInitializationString(std::make_shared<DataLinkService>(), true, &text), E_INVALIDARG);
    UnknownPtr foreign = std::make_shared<DataLinkService>();
    DialogScript script;
    QCOMPARE(service.prompt->PromptDataSource(nullptr, nullptr, DBPROMPTOPTIONS_PROPERTYSHEET, IID_IUnknown, &foreign),
             E_INVALIDARG);
    QVERIFY(script.titles.isEmpty());
}

void tst_DataLinkService::promptDataSourceOkReplacesDataSource()
{
    const Service service = createService();
    UnknownPtr source = dataSourceFor(service, QStringLiteral("DRIVER=PostgreSQL Unicode;Servername=db"));
    const UnknownPtr before = source;
    QWidget parent;
    DialogScript script;
    QWidget *sheetParent = nullptr;
    script.then([&](QDialog &dialog) {
        auto &sheet = dynamic_cast<DataLinkSheet &>(dialog);
        sheetParent = sheet.parentWidget();
        [&] { QCOMPARE(control<QLineEdit>(sheet, "UserName")->text(), QString()); }();
        QTest::keyClicks(control<QLineEdit>(sheet, "UserName"), QStringLiteral("joe"));
        QTest::keyClicks(control<QLineEdit>(sheet, "Password"), QStringLiteral("pw"));
        QTest::mouseClick(control<QCheckBox>(sheet, "AllowSavingPassword"), Qt::LeftButton);
        control<QDialogButtonBox>(sheet, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
        return sheet.result();
    });
    QCOMPARE(service.prompt->PromptDataSource(nullptr, &parent, DBPROMPTOPTIONS_PROPERTYSHEET, IID_IUnknown, &source),
             S_OK);
    QCOMPARE(script.titles, QStringList{QStringLiteral("Data Link Properties")});
    QCOMPARE(sheetParent, &parent);
    QVERIFY(source != before);
    QCOMPARE(initializationStringOf(service, source, true),
             QStringLiteral("DRIVER=PostgreSQL Unicode;Servername=db;Username=joe;Password=pw"));
    QCOMPARE(initializationStringOf(service, source, false),
             QStringLiteral("DRIVER=PostgreSQL Unicode;Servername=db;Username=joe"));
}

void tst_DataLinkService::promptDataSourceCancelKeepsDataSource()
{
    const Service service = createService();
    UnknownPtr source = dataSourceFor(service, QStringLiteral("DSN=UserPg"));
    const UnknownPtr before = source;
    DialogScript script;
    script.then([](QDialog &dialog) {
        auto &sheet = dynamic_cast<DataLinkSheet &>(dialog);
        QTest::keyClicks(control<QLineEdit>(sheet, "UserName"), QStringLiteral("joe"));
        control<QDialogButtonBox>(sheet, "ButtonBox")->button(QDialogButtonBox::Cancel)->click();
        return sheet.result();
    });
    QCOMPARE(service.prompt->PromptDataSource(nullptr, nullptr, DBPROMPTOPTIONS_PROPERTYSHEET, IID_IUnknown, &source),
             DB_E_CANCELED);
    QCOMPARE(source, before);
    QCOMPARE(initializationStringOf(service, source, true), QStringLiteral("DSN=UserPg"));
}

void tst_DataLinkService::unparsableStringOpensEmptySheetWithReason()
{
    // As the editor does it: one instance reads the string, another prompts.
    const Service reader = createService();
    UnknownPtr source;
    QCOMPARE(reader.data->GetDataSource(nullptr, CLSCTX_INPROC_SERVER, QStringLiteral("DRIVER={SQLite3;Database=x"),
                                        IID_IUnknown, &source),
             E_FAIL);
    QVERIFY(!source);

    DialogScript script;
    QString reason;
    int rows = -1;
    const auto look = [&](QDialog &dialog) {
        auto &sheet = dynamic_cast<DataLinkSheet &>(dialog);
        reason = control<QLabel>(sheet, "ParseError")->isVisibleTo(&sheet) ? control<QLabel>(sheet, "ParseError")->text() : QString();
        rows = control<QTableView>(sheet, "AllGrid")->model()->rowCount();
        return int(QDialog::Rejected);
    };
    script.then(look).then(look);
    const Service prompter = createService();
    QCOMPARE(prompter.prompt->PromptDataSource(nullptr, nullptr, DBPROMPTOPTIONS_PROPERTYSHEET, IID_IUnknown, &source),
             DB_E_CANCELED);
    QVERIFY2(reason.startsWith(QStringLiteral("The connection string cannot be read: ")), qPrintable(reason));
    QVERIFY(reason.size() > 40);
    QCOMPARE(rows, 0);

    // The reason belongs to that string only: the next empty sheet shows none.
    QCOMPARE(prompter.prompt->PromptDataSource(nullptr, nullptr, DBPROMPTOPTIONS_PROPERTYSHEET, IID_IUnknown, &source),
             DB_E_CANCELED);
    QCOMPARE(reason, QString());
}

void tst_DataLinkService::promptFileName_data()
{
    QTest::addColumn<bool>("withDirectory");
    QTest::newRow("given directory") << true;
    QTest::newRow("no directory: the dialog's default") << false;
}

void tst_DataLinkService::promptFileName()
{
    QFETCH(bool, withDirectory);
    const QString links = sheetData + QStringLiteral("/links/");
    const QString chosen = links + QStringLiteral("sample.udl");
    const Service service = createService();
    DialogScript script;
    QString directory, defaultDirectory, fileName, title;
    QStringList filters;
    bool native = true;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QWidget parent;
    QWidget *dialogParent = nullptr;
    script.then([&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters();
        native = !files.testOption(QFileDialog::DontUseNativeDialog);
        mode = files.fileMode();
        directory = files.directory().absolutePath();
        defaultDirectory = QFileDialog().directory().absolutePath();
        fileName = fileNameEditText(files);
        dialogParent = files.parentWidget();
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    QString selected;
    const std::optional<QString> start = withDirectory ? std::optional(links) : std::nullopt;
    QCOMPARE(service.prompt->PromptFileName(&parent, DBPROMPTOPTIONS_NONE, start, QStringLiteral("*.udl"), &selected),
             S_OK);
    QCOMPARE(selected, chosen);
    QCOMPARE(title, QStringLiteral("Select Data Link File"));
    QCOMPARE(filters, (QStringList{QStringLiteral("Data Link Files (*.udl)"), QStringLiteral("All Files (*)")}));
    QVERIFY(!native);
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(fileName, QStringLiteral("*.udl"));
    QCOMPARE(dialogParent, &parent);
    if (withDirectory)
        QCOMPARE(directory + u'/', links);
    else
        QCOMPARE(directory, defaultDirectory);
}

void tst_DataLinkService::promptFileNameCancel()
{
    const Service service = createService();
    DialogScript script;
    script.then([](QDialog &) { return int(QDialog::Rejected); });
    QString selected = QStringLiteral("untouched");
    QCOMPARE(service.prompt->PromptFileName(nullptr, DBPROMPTOPTIONS_NONE, std::nullopt, QStringLiteral("*.udl"),
                                            &selected),
             DB_E_CANCELED);
    QCOMPARE(selected, QStringLiteral("untouched"));
}

void tst_DataLinkService::editorBuildThroughRealService()
{
    DialogScript script;
    script.then([](QDialog &dialog) {
        auto &sheet = dynamic_cast<DataLinkSheet &>(dialog);
        auto *database = qobject_cast<QLineEdit *>(sheet.fieldEditor(QStringLiteral("Database")));
        if (!database)
            return int(QDialog::Rejected);
        database->clear();
        QTest::keyClicks(database, QStringLiteral("/tmp/b.db"));
        control<QDialogButtonBox>(sheet, "ButtonBox")->button(QDialogButtonBox::Ok)->click();
        return sheet.result();
    });
    QCOMPARE(ShowDataLinkDialog(nullptr, QStringLiteral("DRIVER={SQLite3};Database=/tmp/a.db")),
             QStringLiteral("DRIVER=SQLite3;Database=/tmp/b.db"));

    // An unparsable string comes back unchanged on cancel.
    script.then([](QDialog &) { return int(QDialog::Rejected); });
    QCOMPARE(ShowDataLinkDialog(nullptr, QStringLiteral("DRIVER={x")), QStringLiteral("DRIVER={x"));
    QVERIFY(script.allAnswered());
}

void tst_DataLinkService::editorBrowseThroughRealService()
{
    DialogScript script;
    const QString chosen = sheetData + QStringLiteral("/links/sample.udl");
    QString directory;
    script.then([&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        directory = files.directory().absolutePath();
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    QCOMPARE(BrowseDataLinkFile(nullptr, sheetData + QStringLiteral("/odbc/elsewhere.udl")), chosen);
    QCOMPARE(directory, sheetData + QStringLiteral("/odbc"));
    QVERIFY(script.allAnswered());
}

QTEST_MAIN(tst_DataLinkService)
#include "tst_datalinkservice.moc"
