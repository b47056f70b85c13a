/*
 * Drives the sheet's save button through its real dialogs and then looks at the files written, the
 * provider list and isql's output. Each test queues its answers in a DialogScript before clicking,
 * because the click returns only after the dialogs have been answered, and checks messages and
 * files afterwards. initTestCase points unixODBC at a temporary folder, which all tests share.
 * QTest runs the slots in the order they are declared, so data sources saved by one test are still
 * there for the next; the names and the before-and-after comparisons take that into account.
 */
#include "DataLinkSheet.h"
#include "DataSourceWriter.h"
#include "DialogScript.h"
#include "OdbcCatalogue.h"
#include "SaveDataSourceDialog.h"
#include "SheetControls.h"
#include "SheetRules.h"
#include "../datalinks/FixtureInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace datalinks;

// "Save as data source" on the sheet, into a throwaway ODBCSYSINI/ODBCINI: the name is asked
// (and asked again when odbc.ini cannot hold it), a data source of that name is replaced only
// when the user says so, the password is written only when saving it is allowed, and what was
// written lists after Refresh and connects in unixODBC's isql (SQLite, and the PostgreSQL
// server of the datalinks_postgres fixture).
class tst_SaveDataSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void asksAgainForANameOdbcIniCannotHold();
    void listsAfterRefreshAndConnects();
    void asksBeforeReplacing();
    void writesThePasswordOnlyWhenAllowed_data();
    void writesThePasswordOnlyWhenAllowed();
    void needsADriver();
    void savesForEveryoneWhenAllowed();
    void keepsPasswordsOutOfSystemDataSources_data();
    void keepsPasswordsOutOfSystemDataSources();
    void namesTheFileUnixOdbcReads();
    void saysWhyItFailedAndChangesNothing();

private:
    // Holds odbcinst.ini, both data source files and the SQLite databases; QTemporaryDir removes
    // the folder when the test object is destroyed.
    QTemporaryDir m_dir;
    // Connection values of the running PostgreSQL server, by key: port, database, user and
    // password.
    QMap<QString, QString> m_postgres;
};

namespace {

// Fills the sheet as a preset string would. It can be called again on the same sheet, as
// asksBeforeReplacing does to change the database between two saves.
void presetSheet(DataLinkSheet &sheet, const QString &text)
{
    const SheetPreset preset = presetFromString(text, familyForProperties);
    QVERIFY2(preset.ok, qPrintable(preset.note));
    sheet.preset(preset.settings, preset.note);
}

// An answer for the name dialog: types the name, keeps the user scope, clicks Save.
DialogScript::Answer name(const QString &text, QStringList *seen = nullptr)
{
    // The answer runs later, while the dialog is open, so the list behind seen has to outlive the
    // click. Another kind of dialog is rejected, which keeps a wrong order of dialogs from saving
    // anything.
    return [text, seen](QDialog &dialog) {
        auto *ask = qobject_cast<SaveDataSourceDialog *>(&dialog);
        if (!ask)
            return int(QDialog::Rejected);
        // Read before the field is overwritten, so the list gets what the dialog offered, not what
        // is typed here.
        if (seen)
            seen->append(ask->Name->text());
        ask->Name->setText(text);
        return int(QDialog::Accepted);
    };
}

DialogScript::Answer button(QMessageBox::StandardButton answer, QStringList *texts)
{
    // The dialog must be a QMessageBox, as the cast does not check it. The result is the standard
    // button's own value, which is what a message box returns, and not Accepted or Rejected.
    return [answer, texts](QDialog &dialog) {
        texts->append(static_cast<QMessageBox &>(dialog).text());
        return int(answer);
    };
}

// Connects to the data source with unixODBC's command line tool and runs one query, so a saved
// section is tried by a program that shares no state with the sheet. Error output is merged into
// the returned text, which lets callers search it for the reason of a failed login.
QString isql(const QString &dsn, int *exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("isql"), {QStringLiteral("-v"), QStringLiteral("-b"), dsn});
    process.write("SELECT 1\n");
    // End of input makes isql quit after the query; otherwise it would wait for more until the
    // timeout of 20 seconds.
    process.closeWriteChannel();
    process.waitForFinished(20000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// Keeps the nine permission bits. A file that cannot be examined gives 0, which fails both the
// comparison with 0600 and the test for the bit 0004.
unsigned modeOf(const QString &path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Reads the file afresh on each call, so two results can be compared to show that nothing was
// written. A file that does not exist yet reads as empty.
QByteArray userFile()
{
    QFile file(dataSourceFile(DataSourceScope::User));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data source's lines in the user's odbc.ini.
QByteArray userSection(const QString &name)
{
    const QByteArray text = userFile();
    const qsizetype start = text.indexOf('[' + name.toUtf8() + ']');
    if (start < 0)
        return {};
    // A section ends before the next line that starts with a bracket, or at the end of the file.
    // In "[A]\nx=1\n[B]", section A starts at 0 and the next header is found at 7, which gives
    // "[A]\nx=1".
    const qsizetype end = text.indexOf("\n[", start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

void tst_SaveDataSource::initTestCase()
{
    // Before any ODBC call: unixODBC settles where its files are once per process.
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::copy(QStringLiteral(QUORLIN_ODBCINST_INI), m_dir.filePath(QStringLiteral("odbcinst.ini"))));
    // ODBCSYSINI names a folder, where odbcinst.ini and the system's odbc.ini are looked up, while
    // ODBCINI names the user's file itself.
    qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
    qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("user-odbc.ini"))));
    m_postgres = readFixtureInfo(qEnvironmentVariable("QUORLIN_PG_INFO"));
    // A missing fixture file or port gives 0 here. When initTestCase fails, QTest runs none of the
    // tests.
    QVERIFY2(m_postgres.value(QStringLiteral("port")).toInt() > 0,
             "the PostgreSQL fixture did not start (see datalinks_postgres_start)");
}

void tst_SaveDataSource::asksAgainForANameOdbcIniCannotHold()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=%1").arg(m_dir.filePath(QStringLiteral("a.db"))));
    DialogScript script;
    QStringList messages;
    QStringList typed;
    // Four dialogs are expected from one click: the name, the complaint about the semicolon, the
    // name again, and the confirmation.
    script.then(name(QStringLiteral("bad;name"), &typed))
        .then(button(QMessageBox::Ok, &messages))
        .then(name(QStringLiteral("Good Name"), &typed))
        .then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY(script.allAnswered());
    QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u',')));
    QVERIFY2(messages.value(0).contains(QLatin1String("cannot contain")), qPrintable(messages.value(0)));
    // Asked again with what was typed, not with an empty field.
    QCOMPARE(typed, (QStringList{QString(), QStringLiteral("bad;name")}));
    QVERIFY2(messages.value(1).contains(QLatin1String("Good Name")), qPrintable(messages.value(1)));
    QVERIFY(!userFile().contains("bad"));
    QVERIFY(dataSourceExists(QStringLiteral("Good Name"), DataSourceScope::User));

    // Cancel writes nothing.
    const QByteArray before = userFile();
    // A single answer is queued, since cancelling the name dialog should bring up no message
    // afterwards.
    script.then([](QDialog &) { return int(QDialog::Rejected); });
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QCOMPARE(userFile(), before);
}

void tst_SaveDataSource::listsAfterRefreshAndConnects()
{
    // Nothing in this test creates the database itself, so the file's existence at the end shows
    // that the driver opened the path that was saved.
    const QString database = m_dir.filePath(QStringLiteral("listed.db"));
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=%1").arg(database));
    DialogScript script;
    QStringList messages;
    script.then(name(QStringLiteral("Listed"))).then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY2(messages.value(0).contains(dataSourceFile(DataSourceScope::User)), qPrintable(messages.value(0)));

    control<QRadioButton>(sheet, "UseDataSourceName")->click();
    control<QPushButton>(sheet, "RefreshButton")->click();
    // The search has to be recursive, because a plain findItems looks at top-level items only.
    const auto found = control<QTreeWidget>(sheet, "ProviderList")->findItems(QStringLiteral("Listed"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->text(1), QStringLiteral("User data source, driver SQLite3"));
    QVERIFY(control<QComboBox>(sheet, "DataSourceName")->findText(QStringLiteral("Listed")) >= 0);

    int exitCode = -1;
    const QString output = isql(QStringLiteral("Listed"), &exitCode);
    // isql prints results as a table, so "| 1" is the cell holding the answer to SELECT 1.
    QVERIFY2(exitCode == 0 && output.contains(QLatin1String("| 1")), qPrintable(output));
    QVERIFY(QFileInfo::exists(database));
}

void tst_SaveDataSource::asksBeforeReplacing()
{
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/tmp/first.db"));
    DialogScript script;
    QStringList messages;
    // The name is new, so the confirmation follows directly, without a question about replacing.
    script.then(name(QStringLiteral("Twice"))).then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    const QByteArray first = userFile();
    QVERIFY(first.contains("/tmp/first.db"));

    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/tmp/second.db"));
    // Another case of the same name is the same data source to unixODBC.
    script.then(name(QStringLiteral("TWICE"))).then(button(QMessageBox::No, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY2(messages.last().contains(QLatin1String("already exists")), qPrintable(messages.last()));
    QCOMPARE(userFile(), first);

    // Yes leads on to a second box, the confirmation, which is why this save needs three answers.
    script.then(name(QStringLiteral("Twice"))).then(button(QMessageBox::Yes, &messages)).then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY(script.allAnswered());
    QVERIFY(userFile().contains("/tmp/second.db"));
    QVERIFY(!userFile().contains("/tmp/first.db"));
}

void tst_SaveDataSource::writesThePasswordOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("dsn");
    // Each row saves under its own name, so the second never meets a section that the first wrote
    // with a password.
    QTest::newRow("allowed: isql connects with it") << true << "pg_with_password";
    QTest::newRow("not allowed: nowhere in the file") << false << "pg_without_password";
}

void tst_SaveDataSource::writesThePasswordOnlyWhenAllowed()
{
    QFETCH(bool, allowed);
    QFETCH(QString, dsn);
    const QString password = m_postgres.value(QStringLiteral("password"));
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;Database=%2;Username=%3")
                           .arg(m_postgres.value(QStringLiteral("port")), m_postgres.value(QStringLiteral("database")),
                                m_postgres.value(QStringLiteral("user"))));
    // The password is typed into its field and left out of the preset string, so the check box
    // alone decides what happens to it.
    control<QLineEdit>(sheet, "Password")->setText(password);
    // Clicks only when the state differs, so the box ends as the row asks whatever the sheet
    // started with.
    if (control<QCheckBox>(sheet, "AllowSavingPassword")->isChecked() != allowed)
        control<QCheckBox>(sheet, "AllowSavingPassword")->click();
    DialogScript script;
    QStringList messages;
    QString note;
    script.then([&](QDialog &dialog) {
        // The note has to be read while the dialog is open; name(dsn) then builds the usual answer
        // and runs it at once on the same dialog.
        note = static_cast<SaveDataSourceDialog &>(dialog).PasswordNote->text();
        return name(dsn)(dialog);
    });
    script.then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY(script.allAnswered());
    // The dialog says beforehand what happens to the password.
    QVERIFY2(note.contains(allowed ? QLatin1String("is saved") : QLatin1String("is not saved")), qPrintable(note));
    // Both rows write to the same file, where the first row's password stays. The search is
    // therefore limited to this data source's own section.
    const QByteArray section = userSection(dsn);
    QVERIFY(section.contains("Username="));
    QCOMPARE(section.contains(password.toUtf8()), allowed);
    QCOMPARE(section.contains("Password="), allowed);
    if (allowed) // readable by its owner alone, whatever the umask
        QCOMPARE(modeOf(dataSourceFile(DataSourceScope::User)), 0600u);

    int exitCode = -1;
    const QString output = isql(dsn, &exitCode);
    // Holds for both rows: neither a successful login nor an error message may print the password.
    QVERIFY(!output.contains(password));
    if (allowed) {
        QVERIFY2(exitCode == 0 && output.contains(QLatin1String("| 1")), qPrintable(output));
    } else {
        // The fixture's server asks for a password, so the login without one has to fail, and the
        // output has to name that as the reason.
        QVERIFY(exitCode != 0);
        QVERIFY2(output.contains(QLatin1String("password")), qPrintable(output));
    }
}

void tst_SaveDataSource::needsADriver()
{
    DataLinkSheet sheet;
    // The string names a data source and no driver, so there is no driver to write into a new
    // section.
    presetSheet(sheet, QStringLiteral("DSN=Listed;Timeout=10"));
    DialogScript script;
    QStringList messages;
    // One message box is the only dialog expected: the refusal comes before any name is asked.
    script.then(button(QMessageBox::Ok, &messages));
    const QByteArray before = userFile();
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u',')));
    QVERIFY2(messages.value(0).contains(QLatin1String("choose a driver")), qPrintable(messages.value(0)));
    QCOMPARE(userFile(), before);
}

void tst_SaveDataSource::savesForEveryoneWhenAllowed()
{
    // Offered only where the file may be written.
    const QByteArray folder = qgetenv("ODBCSYSINI");
    // A folder that does not exist stands for a system file that cannot be written. The dialog is
    // created after the change, and the real folder is put back before the sheet saves.
    qputenv("ODBCSYSINI", "/nonexistent/quorlin");
    {
        const SaveDataSourceDialog dialog({}, false);
        QVERIFY(!dialog.SystemScope->isEnabled());
        QVERIFY(dialog.UserScope->isChecked());
    }
    qputenv("ODBCSYSINI", folder);

    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=%1").arg(m_dir.filePath(QStringLiteral("shared.db"))));
    DialogScript script;
    QStringList messages;
    script.then([](QDialog &dialog) {
        auto &ask = static_cast<SaveDataSourceDialog &>(dialog);
        // Rejecting here leaves the confirmation unanswered, so allAnswered fails below if the
        // system scope is not offered.
        if (!ask.SystemScope->isEnabled())
            return int(QDialog::Rejected);
        ask.SystemScope->setChecked(true);
        ask.Name->setText(QStringLiteral("Everyone"));
        return int(QDialog::Accepted);
    });
    script.then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY(script.allAnswered());
    QVERIFY2(messages.value(0).contains(dataSourceFile(DataSourceScope::System)), qPrintable(messages.value(0)));
    QVERIFY(dataSourceExists(QStringLiteral("Everyone"), DataSourceScope::System));
    // The system scope must not leave a copy in the user's file as well.
    QVERIFY(!dataSourceExists(QStringLiteral("Everyone"), DataSourceScope::User));
    control<QRadioButton>(sheet, "UseDataSourceName")->click();
    control<QPushButton>(sheet, "RefreshButton")->click();
    const auto found = control<QTreeWidget>(sheet, "ProviderList")->findItems(QStringLiteral("Everyone"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->text(1), QStringLiteral("System data source, driver SQLite3"));
}

void tst_SaveDataSource::keepsPasswordsOutOfSystemDataSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("system");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("password");
    // Matched as a part of the note, since the test does not fix the full wording.
    QTest::addColumn<QString>("note");  // a fragment; empty: no note
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<QString>("said"); // after Save: a fragment of the message

    const QString saved = QStringLiteral("was saved");
    QTest::newRow("user, password allowed: saved")
        << "ScopedUser" << false << true << "Zq9pw" << "is saved" << true << saved;
    // The writer refuses as well, should Save be reached anyway.
    QTest::newRow("system, password allowed: said and refused")
        << "ScopedRefused" << true << true << "Zq9pw" << "read by every user" << false << "read by every user";
    QTest::newRow("system, password not allowed: saved without it")
        << "ScopedWithout" << true << false << "Zq9pw" << "is not saved" << true << saved;
    // With no password there is nothing to hold back, so no note appears and Save stays enabled
    // although saving passwords is allowed.
    QTest::newRow("system, no password: saved") << "ScopedNone" << true << true << "" << "" << true << saved;
}

void tst_SaveDataSource::keepsPasswordsOutOfSystemDataSources()
{
    // This local variable hides the helper name() in this function, so the answer below is written
    // out in full.
    QFETCH(QString, name);
    QFETCH(bool, system);
    QFETCH(bool, allowed);
    QFETCH(QString, password);
    QFETCH(QString, note);
    QFETCH(bool, saveEnabled);
    QFETCH(QString, said);
    const QString file = dataSourceFile(system ? DataSourceScope::System : DataSourceScope::User);
    QFile before(file);
    // Taken before the click, so that the refused row can be compared byte for byte.
    const QByteArray bytesBefore = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=%1").arg(m_dir.filePath(QStringLiteral("scoped.db"))));
    control<QLineEdit>(sheet, "Password")->setText(password);
    if (control<QCheckBox>(sheet, "AllowSavingPassword")->isChecked() != allowed)
        control<QCheckBox>(sheet, "AllowSavingPassword")->click();
    DialogScript script;
    QString shownNote;
    // Starts as the opposite of what is expected, so the comparison fails if the answer never ran.
    bool shownSaveEnabled = !saveEnabled;
    QStringList messages;
    script.then([&](QDialog &dialog) {
        auto &ask = static_cast<SaveDataSourceDialog &>(dialog);
        ask.Name->setText(name);
        // The scope is set before the note and the button are read, because both depend on it: the
        // same password is "is saved" for the user and "read by every user" for the system.
        if (system)
            ask.SystemScope->setChecked(true);
        shownNote = ask.PasswordNote->text();
        shownSaveEnabled = ask.ButtonBox->button(QDialogButtonBox::Save)->isEnabled();
        return int(QDialog::Accepted);
    });
    script.then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    QVERIFY(script.allAnswered());
    QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u',')));
    if (note.isEmpty())
        QCOMPARE(shownNote, QString());
    else
        QVERIFY2(shownNote.contains(note), qPrintable(shownNote));
    QCOMPARE(shownSaveEnabled, saveEnabled);
    QVERIFY2(messages.value(0).contains(said), qPrintable(messages.value(0)));

    QFile after(file);
    // The file must exist in the refused row too, where this test writes nothing.
    // savesForEveryoneWhenAllowed runs earlier and has already created the system's file.
    QVERIFY(after.open(QIODevice::ReadOnly));
    const QByteArray bytesAfter = after.readAll();
    if (!saveEnabled) {
        QCOMPARE(bytesAfter, bytesBefore);
        return;
    }
    QVERIFY(bytesAfter.contains('[' + name.toUtf8() + ']'));
    // The whole file can be searched, because the one row that saves this password writes to the
    // user's file. User with saving allowed gives true; system gives false whether or not saving
    // is allowed.
    QCOMPARE(bytesAfter.contains("Zq9pw"), !system && allowed);
    // The system's file stays readable by every user.
    if (system)
        QVERIFY2(modeOf(file) & 0004, qPrintable(QString::number(modeOf(file), 8)));
}

void tst_SaveDataSource::namesTheFileUnixOdbcReads()
{
    // Both variables are changed for the whole process, so their values are kept and put back for
    // the tests that follow.
    const QByteArray savedIni = qgetenv("ODBCINI");
    const QByteArray savedHome = qgetenv("HOME");
    // Without ODBCINI, unixODBC takes the account's home from the password database, whatever
    // $HOME says.
    qunsetenv("ODBCINI");
    // HOME is made to differ from the account's real folder, so the path shown reveals which of
    // the two was used.
    qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("elsewhere"))));
    QString userText;
    {
        // The dialog works out its paths when it is created, so each setting of the environment
        // needs a new one.
        const SaveDataSourceDialog dialog({}, false);
        userText = dialog.UserScope->text();
    }
    // A folder with "&" in its name shows as it is, not as a keyboard accelerator.
    qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("R&D/odbc.ini"))));
    QString ampersandText;
    {
        const SaveDataSourceDialog dialog({}, false);
        ampersandText = dialog.UserScope->text();
    }
    // Restored before the first check, because a failing QVERIFY returns at once and would leave
    // later tests with the wrong files.
    qputenv("ODBCINI", savedIni);
    qputenv("HOME", savedHome);
    // Looks up the home folder in the password database, independently of the dialog. The result
    // is null when the account has no entry there.
    const passwd *account = ::getpwuid(::getuid());
    QVERIFY(account);
    QVERIFY2(userText.endsWith(QFile::decodeName(account->pw_dir) + QStringLiteral("/.odbc.ini")), qPrintable(userText));
    QVERIFY2(!userText.contains(QLatin1String("elsewhere")), qPrintable(userText));
    // In a button's text a single "&" marks the shortcut letter and "&&" shows one, so the folder
    // R&D has to appear as R&&D in text().
    QVERIFY2(ampersandText.endsWith(QStringLiteral("R&&D/odbc.ini")), qPrintable(ampersandText));
}

void tst_SaveDataSource::saysWhyItFailedAndChangesNothing()
{
    // A read-only odbc.ini of one's own: refused with the reason, even for root, and not a
    // byte changes.
    const QString file = dataSourceFile(DataSourceScope::User);
    QFile ini(file);
    // Append creates the file if needed and keeps the sections that earlier tests saved, so there
    // is content that a failed save could damage.
    QVERIFY(ini.open(QIODevice::Append));
    ini.write("# mine\n");
    ini.close();
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
    const QByteArray before = userFile();
    DataLinkSheet sheet;
    presetSheet(sheet, QStringLiteral("DRIVER=SQLite3;Database=/tmp/never.db"));
    DialogScript script;
    QStringList messages;
    script.then(name(QStringLiteral("Refused"))).then(button(QMessageBox::Ok, &messages));
    control<QPushButton>(sheet, "SaveAsDataSource")->click();
    // Made writable again before the checks, so a failing one does not leave the file read-only.
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0600) == 0);
    QVERIFY(script.allAnswered());
    // The message has to name the file as well as the reason, and the next check makes sure it
    // does not also claim success.
    QVERIFY2(messages.value(0).contains(file + QStringLiteral(" is read-only")), qPrintable(messages.value(0)));
    QVERIFY(!messages.value(0).contains(QLatin1String("was saved")));
    QCOMPARE(userFile(), before);
}

// Creates a full application object, which the widgets in these tests need.
QTEST_MAIN(tst_SaveDataSource)
#include "tst_savedatasource.moc"
