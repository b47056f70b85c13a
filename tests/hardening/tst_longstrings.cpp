// A 10 MB connection string on the whole road of one build: into the editor's edit box, out
// through OK into the holder, and into the main window's memo, intact. The memo once took
// hours to lay out such a string (word-boundary wrapping of one long run is quadratic in Qt);
// this test would then run into CTest's time-out.

#include "Unit1.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class TestLongStrings : public QObject
{
    Q_OBJECT

private slots:
    void tenMegabytesReachTheMemoIntact();
};

void TestLongStrings::tenMegabytesReachTheMemoIntact()
{
    const QString text = QStringLiteral("DRIVER={SQLite3};Database=") + QString(10 * 1024 * 1024, u'x');
    TDatabase window;
    auto *memo = window.findChild<QPlainTextEdit *>("Memo1");
    auto *button = window.findChild<QPushButton *>("Button1");
    QVERIFY(memo && button);
    window.show();

    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        auto *edit = dialog->findChild<QLineEdit *>("ConnectionString");
        auto *ok = dialog->findChild<QPushButton *>("OkButton");
        if (edit && ok && dialog->findChild<QRadioButton *>("UseConnectionString")->isChecked()) {
            edit->setText(text);
            answered = edit->text() == text;
            ok->click();
        }
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    button->click();

    QVERIFY(answered);
    QCOMPARE(memo->toPlainText().size(), text.size());
    QVERIFY(memo->toPlainText() == text);
}

QTEST_MAIN(TestLongStrings)
#include "tst_longstrings.moc"
