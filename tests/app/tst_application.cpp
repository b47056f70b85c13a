/*
 * Tests the program's handling of escaped exceptions, its normal run and its mnemonics, in one
 * process that runs a QuorlinApplication. Exceptions take two routes: through event delivery to
 * the application's error reporter, or through StartupFailure::run to a reporter of its own. A
 * RecordingReporter replaces the boxes on either route, so tests compare lists of titles and
 * texts; one test leaves the real boxes in place and closes them from a timer. Both reporters are
 * shared settings that point at a test's local object, so cleanup() has to unset them between
 * tests.
 */
#include "ApplicationHandler.h"
#include "Exceptions.h"
#include "QuorlinApplication.h"
#include "StartupFailure.h"
#include "Unit1.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QTimer>
#include <new>
#include <stdexcept>

namespace {
// Collects reports instead of showing them. Both lists grow together, so equal indexes belong to
// one report, and comparing a whole list also checks how many reports there were.
class RecordingReporter : public ErrorReporter
{
public:
    void showError(const QString &title, const QString &text) override
    {
        titles << title;
        texts << text;
    }
    QStringList titles;
    QStringList texts;
};

constexpr auto raisingEvent = QEvent::User;
constexpr auto quietEvent = QEvent::Type(QEvent::User + 1);

// Throws what it is told from its handler of one event type, as a handler of the program might.
class Thrower : public QObject
{
public:
    // Must be set before a raisingEvent is delivered: calling an empty std::function throws
    // std::bad_function_call, which would be reported in place of the intended error.
    std::function<void()> raise;
    int quietDelivered = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == raisingEvent)
            raise();
        else if (event->type() == quietEvent)
            ++quietDelivered;
        else
            return QObject::event(event);
        // For raisingEvent this is reached only if raise() returned normally, so a delivery that
        // threw never reports true from here.
        return true;
    }
};

using Raise = std::function<void()>;
} // namespace

// Lets a QTest data column hold a Raise. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Raise)

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after every test function and every data row, passed or failed. The
    // reporters are locals of the tests, so a pointer left set would dangle.
    void cleanup()
    {
        setErrorReporter(nullptr);
        StartupFailure::setReporter(nullptr);
    }

    void applicationIsTheProgramsOwn()
    {
        // The cast gives null for a plain QApplication, and the exception tests below depend on
        // the program's own class being in place.
        QVERIFY(qobject_cast<QuorlinApplication *>(QCoreApplication::instance()));
    }

    // What escapes an event handler reaches the application's handler through notify(): one box,
    // titled after the executable, with the message as the handler shows it; the program goes on.
    void notifyHandsEscapingExceptionsToTheHandler_data()
    {
        QTest::addColumn<Raise>("raise");
        QTest::addColumn<QString>("text");
        QTest::newRow("message gains a full stop")
            << Raise([] { throw Exception(QStringLiteral("Cannot open the list")); }) << QStringLiteral("Cannot open the list.");
        QTest::newRow("message ending in a full stop stays")
            << Raise([] { throw Exception(QStringLiteral("Done.")); }) << QStringLiteral("Done.");
        // This row and the next fix the rule as a comparison of character codes: ',' is 44, below
        // the 46 of '.', and gains nothing, while '/' is 47 and gains a full stop.
        QTest::newRow("comma has a lower code than a full stop")
            << Raise([] { throw Exception(QStringLiteral("Stopped at,")); }) << QStringLiteral("Stopped at,");
        QTest::newRow("slash has a greater code than a full stop")
            << Raise([] { throw Exception(QStringLiteral("C:/")); }) << QStringLiteral("C:/.");
        QTest::newRow("empty message stays empty") << Raise([] { throw Exception(QString()); }) << QString();
        QTest::newRow("list refused an item") << Raise([] { throw EOutOfResources(); })
                                              << QStringLiteral("Unable to insert a line.");
        QTest::newRow("standard exception") << Raise([] { throw std::runtime_error("disk full"); })
                                            << QStringLiteral("disk full.");
        // An int carries no message, so the expected text is a fixed one.
        QTest::newRow("anything else") << Raise([] { throw 42; }) << QStringLiteral("Unknown exception.");
    }
    void notifyHandsEscapingExceptionsToTheHandler()
    {
        QFETCH(Raise, raise);
        QFETCH(QString, text);
        RecordingReporter reporter;
        setErrorReporter(&reporter);

        Thrower thrower;
        thrower.raise = raise;
        QEvent sent(raisingEvent);
        // Thrower answers true when its handler finishes, so false shows that the exception cut
        // the handler short and was still caught before reaching this test.
        QCOMPARE(QCoreApplication::sendEvent(&thrower, &sent), false);
        QCOMPARE(reporter.texts, QStringList{text});
        QCOMPARE(reporter.titles, QStringList{QStringLiteral("tst_application")});

        // A posted event goes through the same line, and the loop goes on delivering.
        QCoreApplication::postEvent(&thrower, new QEvent(raisingEvent));
        // Queued behind the raising event at the same priority, so it is delivered second; a count
        // of 1 shows that the exception did not stop the rest of the queue.
        QCoreApplication::postEvent(&thrower, new QEvent(quietEvent));
        QCoreApplication::sendPostedEvents(&thrower);
        QCOMPARE(reporter.texts, QStringList({text, text}));
        QCOMPARE(thrower.quietDelivered, 1);
    }

    void handlerInAWindowLeavesTheWindowAsItWas()
    {
        RecordingReporter reporter;
        setErrorReporter(&reporter);
        TDatabase window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Taken once the window is exposed, so that changes made while showing it do not count as
        // an effect of the error.
        const QSize size = window.size();

        // A timer's handler is an event handler like any other.
        QTimer::singleShot(0, &window, [] { throw EIntfCastError(); });
        // Runs the event loop until the timer has fired and the report has arrived, or the wait
        // times out.
        QTRY_COMPARE(reporter.texts, QStringList{QStringLiteral("Interface not supported.")});
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), size);
    }

    void startupFailureText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<quintptr>("place");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // QTest stores a character literal as a QString, which suits the QString columns; the
        // place has to be written as a quintptr to match its column's type exactly.
        QTest::newRow("message gains a full stop")
            << "EOleSysError" << quintptr(0) << "Class not registered"
            << "Exception EOleSysError in module quorlin at 0000000000000000.\nClass not registered.";
        QTest::newRow("message ending in a full stop stays")
            << "Exception" << quintptr(0) << "Stopped." << "Exception Exception in module quorlin at 0000000000000000.\nStopped.";
        // Unlike the application's handler, which leaves "Stopped at," alone, the startup text
        // adds a full stop after a comma too.
        QTest::newRow("a comma still gains a full stop")
            << "Exception" << quintptr(0) << "a," << "Exception Exception in module quorlin at 0000000000000000.\na,.";
        QTest::newRow("empty message gains nothing")
            << "Exception" << quintptr(0) << "" << "Exception Exception in module quorlin at 0000000000000000.\n";
        // The place is padded to 16 digits: the 12 digits of 7f3a00c0ffee get four leading zeros.
        QTest::newRow("place in upper-case hexadecimal")
            << "EIntfCastError" << quintptr(0x7f3a00c0ffee) << "Interface not supported"
            << "Exception EIntfCastError in module quorlin at 00007F3A00C0FFEE.\nInterface not supported.";
    }
    void startupFailureText()
    {
        QFETCH(QString, kind);
        QFETCH(quintptr, place);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(StartupFailure::text(kind, QStringLiteral("quorlin"), place, message), text);
    }

    void startupFailureKind_data()
    {
        QTest::addColumn<Raise>("raise");
        QTest::addColumn<QString>("kind");
        QTest::newRow("Exception") << Raise([] { throw Exception(QStringLiteral("x")); }) << "Exception";
        QTest::newRow("EOleSysError") << Raise([] { throw EOleSysError(HRESULT(0x80040154)); }) << "EOleSysError";
        QTest::newRow("EOleException") << Raise([] { throw EOleException(QStringLiteral("x"), HRESULT(0x80004005)); })
                                       << "EOleException";
        QTest::newRow("EIntfCastError") << Raise([] { throw EIntfCastError(); }) << "EIntfCastError";
        QTest::newRow("EOutOfResources") << Raise([] { throw EOutOfResources(); }) << "EOutOfResources";
        // A standard exception is expected under its qualified type name, whereas a thrown int has
        // no class to name and falls back to "Exception".
        QTest::newRow("standard exception") << Raise([] { throw std::bad_alloc(); }) << "std::bad_alloc";
        QTest::newRow("anything else") << Raise([] { throw 42; }) << "Exception";
    }
    void startupFailureKind()
    {
        QFETCH(Raise, raise);
        QFETCH(QString, kind);
        // The exception_ptr keeps the exception alive after the catch block ends, so kind() can
        // still inspect it.
        std::exception_ptr error;
        try {
            raise();
        } catch (...) {
            error = std::current_exception();
        }
        QCOMPARE(StartupFailure::kind(error), kind);
    }

    // A failure while the main window is created ends the program with exit code 1 after the
    // "Application Error" box; the application's handler never sees it.
    void failureDuringStartUpShowsTheBoxAndExitsWithOne()
    {
        // Two separate recorders show which route the failure took: the startup one must hold the
        // single report and the handler's must stay empty.
        RecordingReporter handler;
        setErrorReporter(&handler);
        RecordingReporter startup;
        StartupFailure::setReporter(&startup);

        // A QPointer becomes null when its object is destroyed, so the later isNull() check shows
        // that unwinding took the half-started window down before run() returned.
        QPointer<TDatabase> created;
        const int exitCode = StartupFailure::run([&created]() -> int {
            TDatabase window;
            created = &window;
            throw EOutOfResources();
        });

        QCOMPARE(exitCode, 1);
        QVERIFY(created.isNull());
        QCOMPARE(startup.titles, QStringList{QStringLiteral("Application Error")});
        // The module is the running test executable here, and the place is all zeros.
        QCOMPARE(startup.texts,
                 QStringList{QStringLiteral("Exception EOutOfResources in module tst_application at 0000000000000000.\n"
                                            "Unable to insert a line.")});
        QVERIFY(handler.texts.isEmpty());
    }

    // The last-line boxes show an exception's message as it is: it may name a file, and a name
    // such as "<b>Big<i>x.udl" would otherwise be drawn in bold and italics, not as written.
    void errorBoxesShowMarkupAsWritten_data()
    {
        QTest::addColumn<bool>("startingUp");
        QTest::newRow("the application's handler") << false;
        QTest::newRow("a failure while starting") << true;
    }
    void errorBoxesShowMarkupAsWritten()
    {
        QFETCH(bool, startingUp);
        const QString name = QStringLiteral("<b>Big<i>x.udl");
        QString shown;
        // Starts at a value other than the expected PlainText, so the last check fails if no box
        // or no label was ever found.
        Qt::TextFormat rendered = Qt::AutoText;
        // The boxes run their own loop: looked at and closed from inside it.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The timer repeats every 10 ms, so a tick that comes before the box is up does
            // nothing and a later one finds it.
            if (!box)
                return;
            // The object name Qt gives the label that draws a message box's text; its format
            // decides whether tags are drawn or shown.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            shown = box->text();
            rendered = label ? label->textFormat() : Qt::AutoText;
            box->done(QMessageBox::Ok);
        });
        // Started before the exception is raised, because the call that shows the box does not
        // return until the box is closed.
        watcher.start(10);
        const auto raise = [&name] { throw Exception(QStringLiteral("Cannot open %1").arg(name)); };
        if (startingUp) {
            // The exception leaves before return 0 is reached, so the 1 has to come from run()
            // itself.
            QCOMPARE(StartupFailure::run([&raise]() -> int {
                         raise();
                         return 0;
                     }),
                     1);
        } else {
            guarded(raise);
        }
        // The tags must survive in the text, and the label must be set to plain text: with
        // AutoText, Qt could take this name for rich text.
        QVERIFY2(shown.contains(name), qPrintable(shown));
        QCOMPARE(rendered, Qt::PlainText);
    }

    // Typing goes on straight after a mnemonic: the button acts before the next key arrives, so
    // a radio button or a button that moves the focus into a field never swallows the first
    // character (Qt alone clicks 100 ms later). An ambiguous mnemonic still only moves the focus.
    void mnemonicsActBeforeTheNextKey_data()
    {
        QTest::addColumn<Qt::Key>("mnemonic");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("clicks");
        // The letters come from the captions below: L from "Data &Link File", N from "&Next". A
        // belongs to both "&Apply" and "&Accept", which makes it ambiguous.
        QTest::newRow("radio button, then typing") << Qt::Key_L << QStringLiteral("pubs") << QStringLiteral("pubs") << 1;
        QTest::newRow("push button, then typing") << Qt::Key_N << QStringLiteral("/tmp") << QStringLiteral("/tmp") << 1;
        QTest::newRow("ambiguous: focus only") << Qt::Key_A << QString() << QString() << 0;
    }
    void mnemonicsActBeforeTheNextKey()
    {
        QFETCH(Qt::Key, mnemonic);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(int, clicks);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *other = new QRadioButton(QStringLiteral("Use &Connection String"), &dialog);
        auto *radio = new QRadioButton(QStringLiteral("Use Data &Link File"), &dialog);
        auto *next = new QPushButton(QStringLiteral("&Next"), &dialog);
        auto *apply = new QPushButton(QStringLiteral("&Apply"), &dialog);
        auto *accept = new QPushButton(QStringLiteral("&Accept"), &dialog);
        auto *edit = new QLineEdit(&dialog);
        for (QWidget *widget : {static_cast<QWidget *>(other), static_cast<QWidget *>(radio), static_cast<QWidget *>(next),
                                static_cast<QWidget *>(apply), static_cast<QWidget *>(accept), static_cast<QWidget *>(edit)})
            layout->addWidget(widget);
        // Radio buttons with the same parent exclude each other, so the second one starts
        // unchecked and is found checked later only if the mnemonic clicked it.
        other->setChecked(true);
        int clicked = 0;
        // Counts clicks and moves the focus into the field, as a handler of the program might. The
        // counter is captured by reference so the test sees the total.
        const auto intoTheField = [&clicked, edit] {
            ++clicked;
            edit->setFocus();
        };
        connect(radio, &QRadioButton::clicked, &dialog, intoTheField);
        for (QPushButton *button : {next, apply, accept})
            connect(button, &QPushButton::clicked, &dialog, intoTheField);
        // The focus starts outside the field, so typed text can reach it only after a click
        // handler has moved the focus there.
        other->setFocus();
        dialog.show();
        // Mnemonics and focusWidget() both depend on the window being active; being exposed is not
        // enough.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        QTest::keyClick(&dialog, mnemonic, Qt::AltModifier);
        // The keys go to whatever has the focus right after the mnemonic. If the click came late,
        // "pubs" would go to another widget and the field would stay empty.
        if (!typed.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(edit->text(), field);
        QCOMPARE(clicked, clicks);
        // Either of the two buttons sharing the letter may receive the focus, so both are
        // accepted.
        if (clicks == 0)
            QVERIFY(apply->hasFocus() || accept->hasFocus());
        else if (mnemonic == Qt::Key_L)
            QVERIFY(radio->isChecked());
    }

    // The program shows its window, stores the global reference while the loop runs, and ends
    // with exit code 0 once the window is closed.
    void normalRunExitsWithZero()
    {
        RecordingReporter startup;
        StartupFailure::setReporter(&startup);
        bool seenWhileRunning = false;
        // Queued before the program's loop exists, so it fires once runQuorlin is processing
        // events, the time at which the global must be set.
        QTimer::singleShot(0, [&seenWhileRunning] {
            // The null test comes first, so a missing window makes the result false instead of
            // being dereferenced.
            seenWhileRunning = Database && Database->isVisible() && Database->objectName() == QLatin1String("Database")
                               && QApplication::windowIcon().availableSizes().contains(QSize(32, 32));
            // Closing the window is what lets runQuorlin return; left open, it would keep the
            // loop, and this test, running.
            if (Database)
                Database->close();
        });
        QCOMPARE(StartupFailure::run(runQuorlin), 0);
        QVERIFY(seenWhileRunning);
        // The global must be null again once the run is over, so that nothing reaches a window
        // that has gone.
        QVERIFY(!Database);
        QVERIFY(startup.texts.isEmpty());
    }
};

// Written out instead of using QTEST_MAIN, which would create a plain QApplication, without the
// program's own event delivery. The application comes first because the tests create widgets.
int main(int argc, char *argv[])
{
    QuorlinApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
