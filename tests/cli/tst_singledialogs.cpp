#include "DataLinkFile.h"
#include "DataLinkService.h"
#include "DialogScript.h"
#include "ExitCode.h"
#include "SingleDialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace datalinks;

namespace {
const QString sample = QStringLiteral(QUORLIN_SHEET_DATA "/links/sample.udl");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types a user name into the sheet, as a user would, then presses OK.
int changeUserAndAccept(QDialog &sheet)
{
    auto *user = sheet.findChild<QLineEdit *>(QStringLiteral("UserName"));
    if (!user)
        return QDialog::Rejected;
    user->selectAll();
    QTest::keyClicks(user, QStringLiteral("alice"));
    sheet.accept();
    return sheet.result();
}

int acceptUnchanged(QDialog &sheet)
{
    sheet.accept();
    return sheet.result();
}

using Answer = DialogScript::Answer;
} // namespace

Q_DECLARE_METATYPE(Answer)

class TestSingleDialogs : public QObject
{
    Q_OBJECT

private slots:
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

        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".udl");
        QVERIFY(QFile::copy(sample, path));
        const QByteArray before = bytesOf(path);

        DialogScript script;
        QString sheetTitle;
        script.then([&](QDialog &sheet) {
            sheetTitle = sheet.windowTitle();
            return sheetAnswer(sheet);
        });
        QString question;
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
        if (!rewritten) {
            QCOMPARE(after, before);
            return;
        }
        // Written back as Windows writes data-link files, with the change and all else kept.
        QVERIFY(after.startsWith("\xff\xfe[\0o\0l\0e\0d\0b\0]\0\r\0\n\0"));
        const DataLinkReadResult read = decodeDataLinkFile(after, path);
        QVERIFY2(read.ok, qPrintable(read.error));
        QVERIFY2(read.initString.contains(QStringLiteral("alice")), qPrintable(read.initString));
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
        script.then(changeUserAndAccept).then([](QDialog &) { return int(QMessageBox::Save); });
        QString err;
        QTextStream errStream(&err);
        QCOMPARE(runDataLinkFileSheet(link, errStream), int(cli::Success));
        QVERIFY(QFileInfo(link).isSymLink());
        const DataLinkReadResult read = readDataLinkFile(target);
        QVERIFY(read.ok && read.initString.contains(QStringLiteral("alice")));
    }

    // A file that cannot be read opens no sheet: the reason in a box and on errors, the file kept.
    void fileThatCannotBeReadIsSaidAndKept_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file is not there

        QTest::newRow("not there") << QByteArray();
        QTest::newRow("not a data-link file") << QByteArray("[oledb]\nProvider=MSDASQL\n");
        QTest::newRow("a string that cannot be read")
            << encodeDataLinkFile(QStringLiteral("Provider=MSDASQL.1;Data Source=\"pubs"));
    }

    void fileThatCannotBeReadIsSaidAndKept()
    {
        QFETCH(QByteArray, content);

        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".udl");
        if (!content.isEmpty()) {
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
        QCOMPARE(script.titles.size(), 1);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(err.trimmed(), shown);
        QVERIFY2(shown.contains(QFileInfo(path).fileName()), qPrintable(shown));
        QCOMPARE(bytesOf(path), content);
        QCOMPARE(QFile::exists(path), !content.isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSingleDialogs)
#include "tst_singledialogs.moc"
