/*
 * Runs runDataLinkFileSheet against real files in a temporary folder and checks its exit code, its
 * error text, the boxes it shows and the bytes it leaves on disk. Each test queues its answers in
 * a DialogScript before the call, in the order the dialogs will open: the sheet first, if one is
 * expected, then the boxes. The answers do the typing, change the file behind the sheet's back or
 * record what a box says, and the checks follow once the call has returned. The data functions
 * supply the rows, and a row's tag often names its file too.
 */
#include "DataLinkFile.h"
#include "DataLinkService.h"
#include "DialogScript.h"
#include "ExitCode.h"
#include "SingleDialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>

using namespace datalinks;

namespace {
// Only read and copied here, never handed to the sheet itself, so a save cannot alter it for later
// tests.
const QString sample = QStringLiteral(QUORLIN_SHEET_DATA "/links/sample.udl");

// Gives an empty array for a file that cannot be opened as well as for an empty one. Callers that
// must tell a missing file apart also ask QFile::exists.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types a user name into the sheet, as a user would, then presses OK.
int changeUserAndAccept(QDialog &sheet)
{
    // The field is found by its object name. When it is missing, for instance because a message
    // box came up instead of the sheet, the answer is Rejected, so the test fails on its checks
    // and does not crash on a null pointer.
    auto *user = sheet.findChild<QLineEdit *>(QStringLiteral("UserName"));
    if (!user)
        return QDialog::Rejected;
    // Selecting first makes the typed name replace the old one instead of being added to it. Key
    // events also make the line edit report a user's edit (textEdited), which setText would not.
    user->selectAll();
    QTest::keyClicks(user, QStringLiteral("alice"));
    sheet.accept();
    // Returns what accept() left behind, not a fixed Accepted, so a sheet that declined to close
    // is not reported as accepted.
    return sheet.result();
}

int acceptUnchanged(QDialog &sheet)
{
    sheet.accept();
    return sheet.result();
}

// What another program does to the file while the sheet is open.
void changeOnDisk(const QString &path)
{
    // The file is rewritten in place and closed when this function returns, so its new bytes can
    // be read back at once. They do not contain "alice", so finding that name later shows that the
    // sheet's settings won.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(encodeDataLinkFile(QStringLiteral("Provider=MSDASQL.1;Data Source=theirs")));
}

void deleteFromDisk(const QString &path)
{
    QFile::remove(path);
}

using Answer = DialogScript::Answer;
using FileChange = void (*)(const QString &path);

// A message box as it was shown: its text, how the text is read, and its default button.
struct ShownBox
{
    QString text;
    // AutoText lets Qt guess from the content whether a text is markup. As the starting value it
    // fails a check for PlainText unless the box really set that format.
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat rendered = Qt::AutoText; // the format of the label that draws the text
    QString defaultButton;
};

// Records the message box and answers it with the button given.
Answer recordBox(QList<ShownBox> &shown, int button)
{
    // The list is captured by reference, so it must outlive the script's run; the tests declare it
    // before the script.
    return [&shown, button](QDialog &dialog) {
        const auto *box = qobject_cast<QMessageBox *>(&dialog);
        // A dialog that is not a message box is turned down and not recorded, so the later check
        // on the number of boxes fails.
        if (!box)
            return int(QDialog::Rejected);
        // This is the object name Qt gives the label inside a QMessageBox. If it is not found,
        // AutoText is recorded, which cannot pass for PlainText.
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        shown.append({box->text(), box->textFormat(), label ? label->textFormat() : Qt::AutoText,
                      box->defaultButton() ? box->defaultButton()->text() : QString()});
        return button;
    };
}
} // namespace

// QTest columns and QFETCH carry values by metatype, so both aliases are declared, outside the
// namespace as the macro demands.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(FileChange)

class TestSingleDialogs : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the tests and skips them if it fails, so the service is
    // registered before any sheet opens.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        registerDataLinkService();
    }

    // quorlin FILE.udl: only OK on changed settings and a yes to the question rewrites the file;
    // every other ending leaves its bytes as they were.
    void sheetOnAFileSavesOnlyWhenAskedTo_data()
    {
        QTest::addColumn<Answer>("sheetAnswer");
        QTest::addColumn<int>("questionAnswer"); // 0: no question expected
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("rewritten");

        QTest::newRow("Cancel") << Answer([](QDialog &) { return int(QDialog::Rejected); }) << 0 << int(cli::Failure)
                                << false;
        // The sheet ends with OK but there is nothing to write, so this counts as success, whereas
        // discarding a change below counts as failure.
        QTest::newRow("OK without a change: nothing to ask") << Answer(acceptUnchanged) << 0 << int(cli::Success)
                                                             << false;
        QTest::newRow("OK on a change, then Discard")
            << Answer(changeUserAndAccept) << int(QMessageBox::Discard) << int(cli::Failure) << false;
        QTest::newRow("OK on a change, then Save")
            << Answer(changeUserAndAccept) << int(QMessageBox::Save) << int(cli::Success) << true;
    }

    void sheetOnAFileSavesOnlyWhenAskedTo()
    {
        QFETCH(Answer, sheetAnswer);
        QFETCH(int, questionAnswer);
        QFETCH(int, exitCode);
        QFETCH(bool, rewritten);

        // The tag becomes the file name: "OK on a change, then Save" gives
        // "OK-on-a-change,-then-Save.udl". QFile::copy refuses to overwrite, so tags must stay
        // unique across the tests that share m_dir.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".udl");
        QVERIFY(QFile::copy(sample, path));
        const QByteArray before = bytesOf(path);

        DialogScript script;
        QString sheetTitle;
        // The title is noted here, while the sheet is open, because the sheet is out of reach once
        // the call returns.
        script.then([&](QDialog &sheet) {
            sheetTitle = sheet.windowTitle();
            return sheetAnswer(sheet);
        });
        QString question;
        // 0 is QMessageBox::NoButton, so it cannot be mistaken for a real answer. With 0 no second
        // answer is queued, and a question that still came would have none waiting.
        if (questionAnswer) {
            script.then([&](QDialog &box) {
                const auto *message = qobject_cast<QMessageBox *>(&box);
                question = message ? message->text() : QString();
                return questionAnswer;
            });
        }
        QString err;
        QTextStream errStream(&err);
        QCOMPARE(runDataLinkFileSheet(path, errStream), exitCode);
        errStream.flush();

        QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u'|')));
        QVERIFY(script.allAnswered());
        QVERIFY2(sheetTitle.contains(QFileInfo(path).fileName()), qPrintable(sheetTitle));
        if (questionAnswer)
            QVERIFY2(question.contains(path), qPrintable(question));
        QVERIFY2(err.isEmpty(), qPrintable(err));
        const QByteArray after = bytesOf(path);
        // Comparing bytes, not decoded settings, also catches a rewrite that changes only the
        // encoding or layout.
        if (!rewritten) {
            QCOMPARE(after, before);
            return;
        }
        // Written back as Windows writes data-link files, with the change and all else kept.
        QVERIFY(after.startsWith("\xff\xfe[\0o\0l\0e\0d\0b\0]\0\r\0\n\0"));
        const DataLinkReadResult read = decodeDataLinkFile(after, path);
        QVERIFY2(read.ok, qPrintable(read.error));
        QVERIFY2(read.initString.contains(QStringLiteral("alice")), qPrintable(read.initString));
        // A setting the typing did not touch must survive the save.
        QVERIFY2(read.initString.contains(QStringLiteral("/tmp/quorlin-sample.db")), qPrintable(read.initString));
    }

    // A link to a data-link file stays a link: the file it names takes the settings.
    void savingThroughALinkWritesTheFileItNames()
    {
        const QString target = m_dir.filePath(QStringLiteral("target.udl"));
        const QString link = m_dir.filePath(QStringLiteral("link.udl"));
        QVERIFY(QFile::copy(sample, target));
        QVERIFY(QFile::link(target, link));

        DialogScript script;
        // Two dialogs are expected: the sheet, then the question whether to save.
        script.then(changeUserAndAccept).then([](QDialog &) { return int(QMessageBox::Save); });
        QString err;
        QTextStream errStream(&err);
        QCOMPARE(runDataLinkFileSheet(link, errStream), int(cli::Success));
        // Saving by renaming a new file over the link's path would leave a plain file here and the
        // target unchanged. Hence the settings are then read from the target, not through the
        // link.
        QVERIFY(QFileInfo(link).isSymLink());
        const DataLinkReadResult read = readDataLinkFile(target);
        QVERIFY(read.ok && read.initString.contains(QStringLiteral("alice")));
    }

    // A file that cannot be read opens no sheet: the reason in a box and on errors, the file kept.
    void fileThatCannotBeReadIsSaidAndKept_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file is not there

        QTest::newRow("not there") << QByteArray();
        // Looks like a data-link file when read as text, but is plain 8-bit text that did not go
        // through encodeDataLinkFile.
        QTest::newRow("not a data-link file") << QByteArray("[oledb]\nProvider=MSDASQL\n");
        // The file itself is encoded properly; the fault is in the connection string, whose
        // opening quote before pubs is never closed.
        QTest::newRow("a string that cannot be read")
            << encodeDataLinkFile(QStringLiteral("Provider=MSDASQL.1;Data Source=\"pubs"));
    }

    void fileThatCannotBeReadIsSaidAndKept()
    {
        QFETCH(QByteArray, content);

        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".udl");
        if (!content.isEmpty()) {
            // The inner scope closes the file, so its content is on disk before the sheet is asked
            // to read it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        DialogScript script;
        QString shown;
        script.then([&](QDialog &box) {
            const auto *message = qobject_cast<QMessageBox *>(&box);
            shown = message ? message->text() : QString();
            return int(QMessageBox::Ok);
        });
        QString err;
        QTextStream errStream(&err);
        QCOMPARE(runDataLinkFileSheet(path, errStream), int(cli::Failure));
        errStream.flush();
        QVERIFY(script.allAnswered());
        // One dialog in all: the box with the reason, and no sheet before or after it.
        QCOMPARE(script.titles.size(), 1);
        QVERIFY(!shown.isEmpty());
        // The box and the error stream must carry the same text; trimming drops the line end that
        // only the stream may have.
        QCOMPARE(err.trimmed(), shown);
        QVERIFY2(shown.contains(QFileInfo(path).fileName()), qPrintable(shown));
        QCOMPARE(bytesOf(path), content);
        // For the missing file the comparison above holds for an empty file too, so this makes
        // sure that none was created.
        QCOMPARE(QFile::exists(path), !content.isEmpty());
    }

    // Another program changed or removed the file while the sheet was open: the user is asked,
    // as a text editor asks, before the settings shown replace it; Cancel, the default, keeps
    // what the other program left.
    void fileChangedWhileOpenIsAskedAbout_data()
    {
        QTest::addColumn<FileChange>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("said");

        const QString changed = QStringLiteral("was changed on disk after it was opened");
        const QString deleted = QStringLiteral("was deleted or moved after it was opened");
        QTest::newRow("changed, then Cancel") << FileChange(changeOnDisk) << int(QMessageBox::Cancel) << changed;
        QTest::newRow("changed, then Overwrite") << FileChange(changeOnDisk) << int(QMessageBox::Save) << changed;
        QTest::newRow("deleted, then Cancel") << FileChange(deleteFromDisk) << int(QMessageBox::Cancel) << deleted;
        QTest::newRow("deleted, then Overwrite") << FileChange(deleteFromDisk) << int(QMessageBox::Save) << deleted;
    }

    void fileChangedWhileOpenIsAskedAbout()
    {
        QFETCH(FileChange, change);
        QFETCH(int, answer);
        QFETCH(QString, said);

        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".udl");
        QVERIFY(QFile::copy(sample, path));
        // QFile::copy carries the source's permissions over. A read-only sample would otherwise
        // lead to the read-only refusal instead of the question tested here.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QByteArray theirs;
        QList<ShownBox> shown;
        DialogScript script;
        // The change is made from inside the sheet's answer, so it falls after the file was read
        // and before it is saved. What it left is noted before OK is pressed; after a deletion
        // that is an empty array.
        script.then([&](QDialog &sheet) {
                  change(path);
                  theirs = bytesOf(path);
                  return changeUserAndAccept(sheet);
              })
            .then([](QDialog &) { return int(QMessageBox::Save); })
            .then(recordBox(shown, answer));
        QString err;
        QTextStream errStream(&err);
        const bool overwrite = answer == QMessageBox::Save;
        QCOMPARE(runDataLinkFileSheet(path, errStream), int(overwrite ? cli::Success : cli::Failure));
        errStream.flush();

        QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u'|')));
        QVERIFY(script.allAnswered());
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(path) && shown.first().text.contains(said), qPrintable(shown.first().text));
        // Pressing Enter without reading must not destroy the other program's work.
        QCOMPARE(shown.first().defaultButton, QStringLiteral("Cancel"));
        if (!overwrite) {
            // After a deletion theirs is empty, so Cancel must not bring the file back.
            QCOMPARE(QFile::exists(path), !theirs.isEmpty());
            QCOMPARE(bytesOf(path), theirs);
            return;
        }
        const DataLinkReadResult read = readDataLinkFile(path);
        QVERIFY2(read.ok && read.initString.contains(QStringLiteral("alice")), qPrintable(read.initString));
    }

    // A read-only file is not replaced, as a text editor does not replace it, even for root:
    // the reason in a box and on errors, the file as it was.
    void readOnlyFileIsNotSavedOver()
    {
        const QString path = m_dir.filePath(QStringLiteral("read-only.udl"));
        QVERIFY(QFile::copy(sample, path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = bytesOf(path);
        QList<ShownBox> shown;
        DialogScript script;
        // The sheet still opens and the change can still be confirmed; the refusal comes as the
        // third dialog, at the moment of saving.
        script.then(changeUserAndAccept)
            .then([](QDialog &) { return int(QMessageBox::Save); })
            .then(recordBox(shown, QMessageBox::Ok));
        QString err;
        QTextStream errStream(&err);
        QCOMPARE(runDataLinkFileSheet(path, errStream), int(cli::Failure));
        errStream.flush();

        QVERIFY(script.allAnswered());
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(path) && shown.first().text.contains(QStringLiteral("read-only")),
                 qPrintable(shown.first().text));
        QCOMPARE(err.trimmed(), shown.first().text);
        QCOMPARE(bytesOf(path), before);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file-type bits and keeps the permissions. Read for owner, group and
        // others is 0400 + 0040 + 0004 = 0444, so a file replaced by one with the same bytes but
        // another mode is noticed.
        QCOMPARE(info.st_mode & 07777, mode_t(0444));
    }

    // A file name is shown as it is in every box that names it, never read as markup: the
    // name below would otherwise be drawn as "Bigx.udl" in bold and italics.
    void fileNameWithMarkupIsShownAsItIs_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file is not there
        QTest::addColumn<int>("mode");
        QTest::addColumn<FileChange>("change"); // while the sheet is open; nullptr: none
        QTest::addColumn<QList<int>>("answers"); // to the boxes after the sheet; none: no sheet

        const QByteArray sampleBytes = bytesOf(sample);
        constexpr int writable = 0600;
        QTest::newRow("cannot be read") << QByteArray() << writable << FileChange(nullptr)
                                        << QList<int>{QMessageBox::Ok};
        QTest::newRow("save the changes?") << sampleBytes << writable << FileChange(nullptr)
                                           << QList<int>{QMessageBox::Discard};
        QTest::newRow("changed on disk: overwrite?")
            << sampleBytes << writable << FileChange(changeOnDisk) << QList<int>{QMessageBox::Save, QMessageBox::Cancel};
        QTest::newRow("read-only: refused") << sampleBytes << 0444 << FileChange(nullptr)
                                            << QList<int>{QMessageBox::Save, QMessageBox::Ok};
    }

    void fileNameWithMarkupIsShownAsItIs()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, mode);
        QFETCH(FileChange, change);
        QFETCH(QList<int>, answers);

        // Every row uses the same file name, so each gets a folder of its own.
        QTemporaryDir dir;
        // The tags are left open because a closing tag needs a slash, which a file name cannot
        // hold.
        const QString path = dir.filePath(QStringLiteral("<b>Big<i>x.udl"));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
            // The mode is set only after writing, since a file already at 0444 could not normally
            // be opened for writing.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        }
        QList<ShownBox> shown;
        DialogScript script;
        // Without a file no sheet opens, so the first answer must then go to the error box.
        if (!content.isEmpty()) {
            script.then([change, &path](QDialog &sheet) {
                if (change)
                    change(path);
                return changeUserAndAccept(sheet);
            });
        }
        for (const int answer : answers)
            script.then(recordBox(shown, answer));
        QString err;
        QTextStream errStream(&err);
        runDataLinkFileSheet(path, errStream);

        QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u'|')));
        QVERIFY(script.allAnswered());
        QCOMPARE(shown.size(), answers.size());
        for (const ShownBox &box : std::as_const(shown)) {
            QVERIFY2(box.text.contains(QStringLiteral("<b>Big<i>x.udl")), qPrintable(box.text));
            // The format set on the box and the one its label draws with are checked separately,
            // as only the label decides what the user sees.
            QCOMPARE(box.format, Qt::PlainText);
            QCOMPARE(box.rendered, Qt::PlainText);
        }
    }

private:
    // Shared by the tests that name their own files, and deleted with its content when the test
    // object goes.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSingleDialogs)
#include "tst_singledialogs.moc"
