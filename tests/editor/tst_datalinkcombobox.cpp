// The editor's data-link list as the user meets it: its order under the system's collations,
// completion in that order, and names that are not valid UTF-8.
#include "ApplicationHandler.h"
#include "ConnEditRules.h"
#include "TConnEditForm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

namespace {
// Puts itself in place as the application's error reporter and keeps the texts instead of showing
// them. The tests declare it before the form, so it is destroyed after the form and stays
// registered for the form's whole life.
class RecordingReporter : public ErrorReporter
{
public:
    RecordingReporter() { setErrorReporter(this); }
    ~RecordingReporter() override { setErrorReporter(nullptr); }
    void showError(const QString &, const QString &text) override { messages << text; }
    QStringList messages;
};

// Sets the process's LC_COLLATE for one test and restores it afterwards.
class CollationLocale
{
public:
    // A null name just asks for the current setting. The answer is copied into a byte array first,
    // because the next setlocale call may overwrite the string it points to. The second call
    // returns null for an unknown locale, which makes m_ok false.
    explicit CollationLocale(const char *name) : m_saved(setlocale(LC_COLLATE, nullptr)) { m_ok = setlocale(LC_COLLATE, name); }
    ~CollationLocale() { setlocale(LC_COLLATE, m_saved.constData()); }
    bool ok() const { return m_ok; }

private:
    QByteArray m_saved;
    bool m_ok = false;
};

// A directory of empty files with the given names, given as bytes.
class Fixture
{
public:
    // The names go to the system as raw bytes, because a QString could not carry those that are
    // not valid UTF-8.
    explicit Fixture(const QList<QByteArray> &names)
    {
        for (const QByteArray &name : names) {
            // Just the directory part is encoded; the name is appended byte for byte.
            m_paths << QFile::encodeName(m_dir.path()) + "/" + name;
            const int fd = ::open(m_paths.last().constData(), O_CREAT | O_WRONLY, 0600);
            if (fd >= 0)
                ::close(fd);
        }
    }
    // QTemporaryDir cannot remove a name it cannot decode.
    ~Fixture()
    {
        // This body runs before the members are destroyed, so the directory is already empty when
        // m_dir removes it.
        for (const QByteArray &path : std::as_const(m_paths))
            ::unlink(path.constData());
    }
    QString path() const { return m_dir.path(); }
    DirectoryLookup lookup() const
    {
        // The function holds its own copy of the path and does not refer back to the fixture. The
        // directory itself still lasts no longer than the fixture.
        return [path = path()] { return path; };
    }

private:
    QTemporaryDir m_dir;
    QList<QByteArray> m_paths;
};

// Returns the texts in row order, so a comparison checks the sorting as well as the content.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The literal is split after \xa9 because the c of "clair" is a hex digit and would be read as
// part of the escape. The names stand in neither of the two expected orders, so the list has to
// sort them.
const QList<QByteArray> accentedNames{"zeta.udl", "\xc3\x84rger.udl", "\xc3\xa9" "clair.udl", "\xc3\x89mile.udl",
                                      "eclair.udl", "a.udl", "A.udl"};
} // namespace

// These tests drive a real form over a temporary directory, with key presses and clicks, and look
// at what the list, the text and the dialog result become.
class TestDataLinkComboBox : public QObject
{
    Q_OBJECT

private slots:
    // The completed item is the first one in list order that starts with the typed text, ignoring
    // case but not accents. So "a" gives "A.udl" in the first order, while "A" gives "a.udl" in
    // the second and passes over "Ärger.udl".
    void listAndCompletionFollowTheLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completedItem");
        // Here case is folded and the rest follows code points: z comes before ä, and ä before é.
        // Names that differ in case alone put the capital first.
        const QStringList folded{"A.udl", "a.udl", "eclair.udl", "zeta.udl", "Ärger.udl", "éclair.udl", "Émile.udl"};
        // "Ärger.udl" before "a.udl": the base letters a-r-g come before a-u-d, the dot is ignored.
        const QStringList collated{"Ärger.udl", "a.udl", "A.udl", "eclair.udl", "éclair.udl", "Émile.udl", "zeta.udl"};
        QTest::newRow("C.UTF-8: upper case first among equals") << QByteArray("C.UTF-8") << folded << "a" << "A.udl";
        QTest::newRow("C.UTF-8: accented after z") << QByteArray("C.UTF-8") << folded << "É" << "éclair.udl";
        QTest::newRow("de_DE: lower case first among equals") << QByteArray("de_DE.UTF-8") << collated << "A" << "a.udl";
        QTest::newRow("de_DE: plain letter skips accented") << QByteArray("de_DE.UTF-8") << collated << "e" << "eclair.udl";
        QTest::newRow("fr_FR: accented, case ignored") << QByteArray("fr_FR.UTF-8") << collated << "É" << "éclair.udl";
        QTest::newRow("fr_FR: umlaut with its base letter") << QByteArray("fr_FR.UTF-8") << collated << "ä" << "Ärger.udl";
    }
    void listAndCompletionFollowTheLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, typed);
        // The collation must be in force before the form is built and sorts its list.
        const CollationLocale collation(locale.constData());
        // A skip ends this row alone, and the saved collation is restored on the way out.
        if (!collation.ok())
            QSKIP("the locale is missing; scripts/setup.sh generates it");
        const Fixture files(accentedNames);
        TConnEditForm form(nullptr, files.lookup());
        // The file side has to be chosen first, since its field is disabled otherwise and could
        // not take the focus.
        form.UseDataLinkFile->setChecked(true);
        form.show();
        QTEST(items(form.DataLinkFile), "order");

        QLineEdit *edit = form.DataLinkFile->lineEdit();
        edit->setFocus();
        // The text travels inside one key event, which lets letters such as É be typed without a
        // key code of their own.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed, Qt::NoModifier);
        QTEST(form.DataLinkFile->itemText(form.DataLinkFile->currentIndex()), "completedItem");
        QFETCH(QString, completedItem);
        // The typed part keeps its own case and the rest comes from the item: "É" with
        // "éclair.udl" reads "Éclair.udl". The added "clair.udl" is selected, so the next key
        // replaces it.
        QCOMPARE(edit->text(), typed + completedItem.mid(typed.size()));
        QCOMPARE(edit->selectedText(), completedItem.mid(typed.size()));
    }

    // A name that is not UTF-8 is listed with its stray bytes as \xHH. No text names that file,
    // so OK says so and the editor stays as it was; anything else the user chose is taken.
    void nameThatIsNotUtf8_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("refused");
        QTest::newRow("chosen from the list") << "choose" << true;
        QTest::newRow("completed from typing") << "type" << true;
        QTest::newRow("chosen, then edited") << "edit" << false;
        QTest::newRow("chosen, but the connection string used") << "string" << false;
        // The field reads the same as in the refused rows, but no list item was chosen. The text
        // is then an ordinary name and is accepted, so the refusal depends on the chosen item and
        // not on the text.
        QTest::newRow("its shown text typed into an empty list selection") << "literal" << false;
    }
    void nameThatIsNotUtf8()
    {
        QFETCH(QString, action);
        QFETCH(bool, refused);
        const QString shown = QStringLiteral("bad\\xFF\\xFE.udl");
        const Fixture files({"bad\xff\xfe.udl", "good.udl"});
        RecordingReporter reporter;
        TConnEditForm form(nullptr, files.lookup());
        form.UseDataLinkFile->setChecked(true);
        form.show();
        QComboBox *combo = form.DataLinkFile;
        // "bad" sorts before "good", so index 0 below is the undecodable name.
        QCOMPARE(items(combo), QStringList({shown, "good.udl"}));

        if (action == "type") {
            combo->lineEdit()->setFocus();
            QTest::keyClicks(combo->lineEdit(), "bad");
            QCOMPARE(combo->currentText(), shown);
        } else if (action == "literal") {
            combo->setEditText(shown);
        } else {
            combo->setCurrentIndex(0);
        }
        // Editing after the choice breaks the tie to the listed file; the new text is a name in
        // its own right.
        if (action == "edit")
            combo->setEditText(QStringLiteral("bad.udl"));
        if (action == "string")
            form.UseConnectionString->setChecked(true);
        // Taken after the row's action and just before the click, so the comparison below shows
        // what OK itself changed.
        const EditorState before = form.state();

        QTest::mouseClick(form.OkButton, Qt::LeftButton);
        if (refused) {
            // A wrong count ends the test here, before first() could be called on an empty list.
            QCOMPARE(reporter.messages.size(), 1);
            QVERIFY2(reporter.messages.first().contains(shown), qPrintable(reporter.messages.first()));
            QVERIFY(reporter.messages.first().contains(QStringLiteral("not valid UTF-8")));
            QVERIFY(form.isVisible());
            // No result may be set, or the dialog would count as answered while still open.
            QCOMPARE(form.result(), int(TConnEditForm::mrNone));
            QCOMPARE(form.state(), before);
        } else {
            QVERIFY(reporter.messages.isEmpty());
            QVERIFY(!form.isVisible());
            QCOMPARE(form.result(), int(TConnEditForm::mrOk));
        }
    }

    // Enter presses OK, which must refuse the name just as a click does.
    void enterRefusesAsOkDoes()
    {
        const Fixture files({"bad\xff.udl"});
        RecordingReporter reporter;
        TConnEditForm form(nullptr, files.lookup());
        form.UseDataLinkFile->setChecked(true);
        form.show();
        form.DataLinkFile->setCurrentIndex(0);
        // The key goes to the text field and not to the button, so it takes the same way as a
        // user's Enter.
        QTest::keyClick(form.DataLinkFile->lineEdit(), Qt::Key_Return);
        QCOMPARE(reporter.messages.size(), 1);
        QVERIFY(form.isVisible());
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TestDataLinkComboBox)
#include "tst_datalinkcombobox.moc"
