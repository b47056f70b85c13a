#include "CopyAs.h"
#include "DataLinkSheet.h"
#include "DialogRunner.h"
#include "SheetRules.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace datalinks;

// The sheet's "Copy as" button: its menu, its preview, and what reaches the clipboard.
class TestCopyAs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiesTheChosenForm_data();
    void copiesTheChosenForm();
    void offersTheFormsOfTheDriver();
    void namesWhatTheFormLeavesOut();
    void copiesNothingWhenTheFormCannotSayIt();
    void previewFollowsTheSheet();
    void copiesWhatConnectsLessSafelyOnlyWhenConfirmed_data();
    void copiesWhatConnectsLessSafelyOnlyWhenConfirmed();

private:
    // Chooses the form from the sheet's menu, as a click would.
    void choose(DataLinkSheet &sheet, const QString &formId);
    QStringList m_clipboard;
};

namespace {

DataLinkSettings postgres(bool allowSaving, PropertyList extra = {})
{
    DataLinkSettings settings;
    settings.family = DriverFamily::PostgreSQL;
    settings.allowSavingPassword = allowSaving;
    settings.properties = {{"DRIVER", "PostgreSQL Unicode"}, {"Servername", "db.example.com"}, {"Port", "5433"},
                           {"Database", "app"},           {"Username", "bob"},            {"Password", "p@ss word"}};
    for (const Property &p : extra)
        settings.properties.set(p.keyword, p.value);
    return settings;
}

// Answers every dialog with one button, and notes which dialogs were asked.
class AnsweringRunner : public DialogRunner
{
public:
    explicit AnsweringRunner(int answer)
        : m_answer(answer)
    {
    }
    int run(QDialog &dialog) override
    {
        asked.append(dialog.objectName());
        return m_answer;
    }
    QStringList asked;

private:
    int m_answer;
};

} // namespace

void TestCopyAs::init()
{
    m_clipboard.clear();
    setClipboardWriter([this](const QString &text) { m_clipboard.append(text); });
}

void TestCopyAs::cleanup()
{
    setClipboardWriter(nullptr);
}

void TestCopyAs::choose(DataLinkSheet &sheet, const QString &formId)
{
    auto *button = sheet.findChild<QPushButton *>(QStringLiteral("CopyAsButton"));
    QVERIFY(button && button->menu());
    emit button->menu()->aboutToShow();
    auto *action = button->menu()->findChild<QAction *>(QStringLiteral("CopyAs_") + formId);
    QVERIFY2(action, qPrintable(formId));
    action->trigger();
}

void TestCopyAs::copiesTheChosenForm_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<bool>("allowSaving");
    QTest::addColumn<QString>("expected");

    QTest::newRow("libpq URI without the password")
        << "libpq-uri" << false << "postgresql://bob@db.example.com:5433/app";
    QTest::newRow("libpq URI with the password, encoded")
        << "libpq-uri" << true << "postgresql://bob:p%40ss%20word@db.example.com:5433/app";
    QTest::newRow("libpq keywords") << "libpq-keywords" << true
                                    << "host=db.example.com port=5433 dbname=app user=bob password='p@ss word'";
    QTest::newRow("JDBC") << "jdbc" << false << "jdbc:postgresql://db.example.com:5433/app?user=bob";
    QTest::newRow("SQLAlchemy") << "sqlalchemy" << true
                                << "postgresql+psycopg2://bob:p%40ss%20word@db.example.com:5433/app";
    QTest::newRow(".NET, Npgsql") << "dotnet-npgsql" << false << "Host=db.example.com;Port=5433;Database=app;Username=bob";
    QTest::newRow("ODBC: the sheet's own string")
        << "odbc" << false << "DRIVER=PostgreSQL Unicode;Servername=db.example.com;Port=5433;Database=app;Username=bob";
}

void TestCopyAs::copiesTheChosenForm()
{
    QFETCH(QString, formId);
    QFETCH(bool, allowSaving);
    QFETCH(QString, expected);
    DataLinkSheet sheet;
    sheet.preset(postgres(allowSaving));
    choose(sheet, formId);
    QCOMPARE(m_clipboard, QStringList{expected});
    QCOMPARE(sheet.findChild<QPlainTextEdit *>(QStringLiteral("CopyAsPreview"))->toPlainText(), expected);
    QVERIFY(sheet.findChild<QLabel *>(QStringLiteral("CopyAsNote"))->text().startsWith(u"Copied as a "));
}

void TestCopyAs::offersTheFormsOfTheDriver()
{
    DataLinkSheet sheet;
    const auto offered = [&sheet] {
        auto *menu = sheet.findChild<QPushButton *>(QStringLiteral("CopyAsButton"))->menu();
        emit menu->aboutToShow();
        QStringList names;
        for (const QAction *action : menu->actions())
            names << action->objectName();
        return names;
    };
    sheet.preset(postgres(false));
    QCOMPARE(offered(), (QStringList{"CopyAs_odbc", "CopyAs_oledb", "CopyAs_libpq-uri", "CopyAs_libpq-keywords",
                                     "CopyAs_jdbc", "CopyAs_sqlalchemy", "CopyAs_dotnet-npgsql"}));
    DataLinkSettings sqlite;
    sqlite.family = DriverFamily::SQLite;
    sqlite.properties = {{"DRIVER", "SQLite3"}, {"Database", "/srv/app.db"}};
    sheet.preset(sqlite);
    QCOMPARE(offered(),
             (QStringList{"CopyAs_odbc", "CopyAs_oledb", "CopyAs_jdbc", "CopyAs_sqlalchemy", "CopyAs_dotnet-sqlite"}));
}

void TestCopyAs::namesWhatTheFormLeavesOut()
{
    DataLinkSheet sheet;
    sheet.preset(postgres(true, {{"UseDeclareFetch", "1"}}));
    choose(sheet, QStringLiteral("libpq-uri"));
    QCOMPARE(m_clipboard, QStringList{"postgresql://bob:p%40ss%20word@db.example.com:5433/app"});
    const QString note = sheet.findChild<QLabel *>(QStringLiteral("CopyAsNote"))->text();
    QCOMPARE(note, "Copied as a libpq URI, without what it cannot express: UseDeclareFetch.");
}

void TestCopyAs::copiesNothingWhenTheFormCannotSayIt()
{
    DataLinkSheet sheet;
    DataLinkSettings settings = postgres(true);
    settings.properties.set(QStringLiteral("Database"), QStringLiteral("what?"));
    sheet.preset(settings);
    choose(sheet, QStringLiteral("sqlalchemy"));
    QVERIFY(m_clipboard.isEmpty());
    QVERIFY(!sheet.findChild<QPlainTextEdit *>(QStringLiteral("CopyAsPreview"))->isVisibleTo(&sheet));
    const QString note = sheet.findChild<QLabel *>(QStringLiteral("CopyAsNote"))->text();
    QCOMPARE(note, "Nothing copied: a SQLAlchemy URL cannot express these settings (Database).");
    QVERIFY(!note.contains(u"what?"));
}

void TestCopyAs::previewFollowsTheSheet()
{
    DataLinkSheet sheet;
    sheet.preset(postgres(false));
    choose(sheet, QStringLiteral("jdbc"));
    auto *preview = sheet.findChild<QPlainTextEdit *>(QStringLiteral("CopyAsPreview"));
    auto *allowSaving = sheet.findChild<QCheckBox *>(QStringLiteral("AllowSavingPassword"));
    QVERIFY(allowSaving);
    allowSaving->setChecked(true);
    QCOMPARE(preview->toPlainText(), "jdbc:postgresql://db.example.com:5433/app?user=bob&password=p%40ss%20word");
    // Only choosing a form copies; a redraw does not.
    QCOMPARE(m_clipboard.size(), 1);
}

// A text that would connect less safely than the sheet's settings (here: TLS and the server's
// certificate required, which a SQLAlchemy URL for MySQL cannot say) is previewed with a warning
// and copied only when the user confirms; one that keeps them is copied without a question.
void TestCopyAs::copiesWhatConnectsLessSafelyOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("formId");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("copied"); // empty: nothing

    QTest::newRow("weaker, confirmed") << "sqlalchemy" << int(QMessageBox::Yes) << true << "mysql+pymysql://u@h/d";
    QTest::newRow("weaker, declined") << "sqlalchemy" << int(QMessageBox::No) << true << QString();
    QTest::newRow("as safe: no question") << "jdbc" << int(QMessageBox::No) << false
                                          << "jdbc:mariadb://h/d?user=u&useSsl=true";
}

void TestCopyAs::copiesWhatConnectsLessSafelyOnlyWhenConfirmed()
{
    QFETCH(QString, formId);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, copied);
    AnsweringRunner runner(answer);
    setDialogRunner(&runner);
    DataLinkSettings settings;
    settings.family = DriverFamily::MariaDB;
    settings.properties = {{"DRIVER", "MariaDB Unicode"}, {"SERVER", "h"}, {"DATABASE", "d"}, {"UID", "u"},
                           {"SSLVERIFY", "1"}};
    DataLinkSheet sheet;
    sheet.preset(settings);
    choose(sheet, formId);
    setDialogRunner(nullptr);
    QCOMPARE(runner.asked, asked ? QStringList{"CopyAsWeakerSecurity"} : QStringList());
    QCOMPARE(m_clipboard, copied.isEmpty() ? QStringList() : QStringList{copied});
    const QString note = sheet.findChild<QLabel *>(QStringLiteral("CopyAsNote"))->text();
    QCOMPARE(note.startsWith(u"Warning:"), asked);
    if (asked) {
        QVERIFY2(note.contains(u"TLS mode verify-full"), qPrintable(note));
        QCOMPARE(sheet.findChild<QPlainTextEdit *>(QStringLiteral("CopyAsPreview"))->toPlainText(),
                 QStringLiteral("mysql+pymysql://u@h/d"));
    }
}

QTEST_MAIN(TestCopyAs)
#include "tst_copyas.moc"
