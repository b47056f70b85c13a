// The connection-string editor dialog: layout, states, keys, completion and the entry point.
#include "AdoConEd.h"
#include "DataLinkComboBox.h"
#include "DataLinkFiles.h"
#include "ApplicationHandler.h"
#include "Exceptions.h"
#include "FormScaling.h"
#include "HelpRequest.h"
#include "TADOConnection.h"
#include "TConnEditForm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Expected values are built from this same constant, so results such as "FILE NAME=" + directory +
// "/a.udl" do not depend on how the machine running the tests is set up.
const QString linksDirectory = QStringLiteral("/srv/share/System/OLE DB/Data Links");
// Returns the callback the form takes for finding its directory. Handing it in through the
// constructor lets a test substitute a fixed path, a test-data folder or a callback that throws.
DirectoryLookup fixedDirectory()
{
    return [] { return linksDirectory; };
}

// Runs action on the editor once its modal loop is running, then makes sure the loop ends.
void whenShown(std::function<void(TConnEditForm &)> action)
{
    // ExecuteEditor blocks until the dialog closes, so the action has to be queued before that
    // call. The zero timer fires in the next event loop to run, which is the dialog's own.
    // Processing events between whenShown and the blocking call would fire it too early. The
    // lambda copies action because whenShown has returned by then.
    QTimer::singleShot(0, [action] {
        // The form is looked up rather than passed in, because RunConnectionEditor builds its own
        // dialog and gives the test no pointer to it.
        auto *form = qobject_cast<TConnEditForm *>(QApplication::activeModalWidget());
        if (!form) {
            QTest::qFail("the editor is not shown", __FILE__, __LINE__);
            return;
        }
        action(*form);
        // A failed QVERIFY or QCOMPARE inside an action returns from that action alone, leaving
        // the dialog open. Ending the loop here turns such a failure into a reported one instead
        // of a hang, and also closes the dialog for actions that just look at it. If the action
        // already closed it, its result is left alone.
        if (form->isVisible())
            form->done(TConnEditForm::mrNone);
    });
}

// Reads the Disabled colour group whatever state the field is in, so one call serves both the
// enabled and the disabled field when openingStates compares them.
QColor fieldColour(const QWidget *field)
{
    return field->palette().color(QPalette::Disabled, QPalette::Base);
}

// Installs itself as the error reporter for as long as it lives and collects the message texts.
// Declare it before the object whose errors it should catch. The destructor sets the reporter to
// nullptr rather than to an earlier one, so two of these must not overlap.
struct RecordingReporter : ErrorReporter
{
    QStringList texts;
    RecordingReporter() { setErrorReporter(this); }
    ~RecordingReporter() override { setErrorReporter(nullptr); }
    void showError(const QString &, const QString &text) override { texts << text; }
};

// A component whose property counts its writes, and can refuse to be read.
class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ text WRITE setText)

public:
    using QObject::QObject;
    // Throws while failRead is set, which stands for a component whose property getter fails
    // before the editor has a string to show.
    QString text() const
    {
        if (failRead)
            throw EOleException("Read refused", E_FAIL);
        return value;
    }
    // Counts every call, even one that stores an equal value, so writes == 0 proves that the
    // setter was not called at all. Tests that assign value directly bypass the count.
    void setText(const QString &text)
    {
        ++writes;
        value = text;
    }
    QString value;
    int writes = 0;
    bool failRead = false;
};

// Without a WRITE accessor the property can be read but not set. The editor therefore opens
// normally, and the failure comes when the changed string is written back.
class ReadOnlyHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ text)

public:
    QString text() const { return {}; }
};

// Scans all living widgets, hidden and parentless ones included. A dialog that was merely closed,
// or is still waiting for deferred deletion, therefore counts as present.
bool editorIsGone()
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (qobject_cast<TConnEditForm *>(w))
            return false;
    }
    return true;
}
} // namespace

// The usual test builds the form on the stack, queues an action with whenShown, then calls
// ExecuteEditor, which returns once the action or the helper has closed the dialog. The form
// outlives its modal loop, so its controls can still be checked afterwards. Slots ending in _data
// supply the rows for the slot of the same name.
class TestConnEditForm : public QObject
{
    Q_OBJECT

private slots:
    // The figures are those of Debian's sans-serif font (DejaVu Sans): the design table scaled by
    // the text height of "0" over 13, halves away from zero; the two fields keep their own height.
    void layoutFollowsTheTableScaledByTextHeight_data()
    {
        // A pixelSize of 0 leaves the application font as it is. 9 pt at 96 dpi is 9 * 96 / 72 =
        // 12 pixels, which is why the first two rows expect the same figures.
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QSize>("size");
        // OK, Cancel, Help, the group, then the group's controls in tab order.
        QTest::addColumn<QList<QRect>>("geometries");
        QTest::newRow("application font (9 pt on a 96 dpi screen)")
            << 0 << 14 << QSize(508, 199)
            << QList<QRect>{{230, 163, 81, 27}, {325, 163, 81, 27}, {420, 163, 81, 27}, {5, 4, 497, 147}, {11, 23, 243, 21},
                            {30, 45, 358, 24}, {398, 42, 81, 27}, {11, 79, 243, 21}, {30, 101, 358, 22}, {398, 99, 81, 27}};
        QTest::newRow("96 dpi: 12 pixels")
            << 12 << 14 << QSize(508, 199)
            << QList<QRect>{{230, 163, 81, 27}, {325, 163, 81, 27}, {420, 163, 81, 27}, {5, 4, 497, 147}, {11, 23, 243, 21},
                            {30, 45, 358, 24}, {398, 42, 81, 27}, {11, 79, 243, 21}, {30, 101, 358, 22}, {398, 99, 81, 27}};
        QTest::newRow("120 dpi: 15 pixels")
            << 15 << 18 << QSize(654, 256)
            << QList<QRect>{{296, 209, 104, 35}, {418, 209, 104, 35}, {540, 209, 104, 35}, {7, 6, 638, 188}, {14, 29, 313, 28},
                            {39, 58, 459, 26}, {512, 54, 104, 35}, {14, 101, 313, 28}, {39, 130, 459, 26}, {512, 127, 104, 35}};
        QTest::newRow("144 dpi: 18 pixels")
            << 18 << 21 << QSize(762, 299)
            << QList<QRect>{{346, 244, 121, 40}, {488, 244, 121, 40}, {630, 244, 121, 40}, {8, 6, 745, 220}, {16, 34, 365, 32},
                            {45, 68, 537, 29}, {598, 63, 121, 40}, {16, 118, 365, 32}, {45, 152, 537, 29}, {598, 149, 121, 40}};
        // Equal buttons can differ by a pixel: OK is 64 wide here and Cancel 63. The figures fit
        // rounding each scaled edge instead of the width: 214 to 289 times 11/13 gives 181 to 245,
        // while 302 to 377 gives 256 to 319. The fields are 24 and 22 high, just as at 12 pixels.
        QTest::newRow("small font: 9 pixels")
            << 9 << 11 << QSize(399, 157)
            << QList<QRect>{{181, 128, 64, 21}, {256, 128, 63, 21}, {330, 128, 63, 21}, {4, 3, 390, 115}, {8, 18, 192, 17},
                            {24, 36, 281, 24}, {313, 33, 64, 21}, {8, 62, 192, 17}, {24, 80, 281, 22}, {313, 78, 64, 21}};
        QTest::newRow("large font: 20 pixels")
            << 20 << 24 << QSize(871, 342)
            << QList<QRect>{{395, 279, 139, 46}, {558, 279, 138, 46}, {720, 279, 138, 46}, {9, 7, 851, 251}, {18, 39, 418, 37},
                            {52, 78, 613, 32}, {683, 72, 139, 46}, {18, 135, 418, 37}, {52, 174, 613, 32}, {683, 170, 139, 46}};
    }
    void layoutFollowsTheTableScaledByTextHeight()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, textHeight);
        QFETCH(QSize, size);
        QFETCH(QList<QRect>, geometries);
        // The form must be constructed while the changed font is in force. The saved font goes
        // back before the first check, since a failing check leaves the function at once and would
        // pass the wrong font on to later tests.
        const QFont saved = QApplication::font();
        if (pixelSize) {
            QFont font = saved;
            font.setPixelSize(pixelSize);
            QApplication::setFont(font);
        }
        TConnEditForm form(nullptr, fixedDirectory());
        QApplication::setFont(saved);
        // Checked ahead of the geometry so that a missing or different font is reported as such,
        // and not as a long list of wrong rectangles.
        QVERIFY2(textHeightOfZero(form.font()) == textHeight,
                 "the font measures differently from Debian's DejaVu Sans, which the figures are for");
        struct Row
        {
            QWidget *control;
            QString caption;
            QWidget *parent;
        };
        // Same order as the geometries column: the two lists are matched by index, so a control
        // added here needs a rectangle at the same position in each data row.
        const QList<Row> rows{
            {form.OkButton, "OK", &form},
            {form.CancelButton, "Cancel", &form},
            {form.HelpButton, "&Help", &form},
            {form.SourceofConnection, " Source of Connection ", &form},
            {form.UseDataLinkFile, "Use Data &Link File", form.SourceofConnection},
            {form.DataLinkFile, "", form.SourceofConnection},
            {form.Browse, "&Browse...", form.SourceofConnection},
            {form.UseConnectionString, "Use &Connection String", form.SourceofConnection},
            {form.ConnectionString, "", form.SourceofConnection},
            {form.Build, "B&uild...", form.SourceofConnection},
        };
        // Stops the test on a length mismatch before the loop indexes geometries by the row
        // number.
        QCOMPARE(geometries.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Row &row = rows.at(i);
            QCOMPARE(row.control->geometry(), geometries.at(i));
            // geometry() is relative to the parent widget, so the rectangles of the group's
            // controls mean something only together with this check that the group is their
            // parent.
            QCOMPARE(row.control->parentWidget(), row.parent);
            // The two input fields have no caption, so the comparison below skips them. The group
            // box keeps its caption in title() and not in a text property.
            const bool field = row.control == form.DataLinkFile || row.control == form.ConnectionString;
            QString caption = row.control->property("text").toString();
            if (row.control == form.SourceofConnection)
                caption = form.SourceofConnection->title();
            if (!field)
                QCOMPARE(caption, row.caption);
        }
        QCOMPARE(form.size(), size);
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.objectName(), "ConnEditForm");
        QVERIFY(form.windowTitle().isEmpty());
        QVERIFY(form.OkButton->isDefault());
        QVERIFY(!form.UseDataLinkFile->isChecked() && !form.UseConnectionString->isChecked());
    }

    void tabOrderFollowsTheLayout()
    {
        TConnEditForm form(nullptr, fixedDirectory());
        const QList<QWidget *> expected{form.OkButton, form.CancelButton, form.HelpButton,
                                        form.UseDataLinkFile, form.DataLinkFile, form.Browse,
                                        form.UseConnectionString, form.ConnectionString, form.Build};
        QList<QWidget *> actual;
        QWidget *w = form.OkButton;
        // The focus chain is a ring that may also hold widgets of no interest here, such as the
        // form itself or the group box. Those are skipped, and the walk ends on coming back to OK,
        // so actual holds the expected controls in the order they are reached.
        do {
            if (expected.contains(w) && !actual.contains(w))
                actual << w;
            w = w->nextInFocusChain();
        } while (w != form.OkButton);
        QCOMPARE(actual, expected);
    }

    void formCreateSetsHelpContextAndFillsTheSortedList()
    {
        QStringList looked;
        // The callback records each call. One entry after construction shows that the directory is
        // looked up exactly once, and already by the constructor.
        TConnEditForm form(nullptr, [&] {
            looked << "dir";
            return QStringLiteral(QUORLIN_TEST_DATA "/editor/Data Links");
        });
        QCOMPARE(form.helpContext(), 27270);
        QCOMPARE(looked.size(), 1);
        QStringList items;
        for (int i = 0; i < form.DataLinkFile->count(); ++i)
            items << form.DataLinkFile->itemText(i);
        // A case-sensitive sort would put "Beta.udl" first, because capitals order before small
        // letters. The expected order therefore shows that case is ignored, and that the items are
        // bare names without the directory.
        QCOMPARE(items, QStringList({"alpha.udl", "Beta.udl", "gamma.udl"}));
    }

    void failureWhileCreatingReachesTheHandlerAndTheDialogStillOpens()
    {
        // Has to exist before the form, because the lookup on the next line throws during the
        // form's construction.
        RecordingReporter reporter;
        TConnEditForm form(nullptr, []() -> QString { throw EOutOfResources(); });
        QCOMPARE(reporter.texts, QStringList{"Unable to insert a line."});
        // After the reported failure the dialog must still be usable: a typed string and OK have
        // to come back from ExecuteEditor as usual.
        whenShown([](TConnEditForm &f) { f.ConnectionString->setText("typed"), f.OkButton->click(); });
        QCOMPARE(form.ExecuteEditor(""), "typed");
    }

    void refusedItemKeepsTheNamesAddedSoFar()
    {
        DataLinkComboBox combo;
        // The folder yields three names, so a limit of two makes the combo box refuse the third
        // insertion.
        combo.setMaxCount(2);
        QVERIFY_THROWS_EXCEPTION(EOutOfResources,
                                 ListDataLinkFiles(combo.Items(), QStringLiteral(QUORLIN_TEST_DATA "/editor/Data Links/*.udl")));
        QCOMPARE(combo.count(), 2);
        combo.setEditText("typed");
        combo.setMaxCount(10);
        // The second fill ends with three items and not five, so it does not append to the two
        // left by the interrupted one.
        ListDataLinkFiles(combo.Items(), QStringLiteral(QUORLIN_TEST_DATA "/editor/Data Links/*.udl"));
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentText(), "typed"); // refilling keeps what the user typed
    }

    void openingStates_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("fileSource");
        QTest::addColumn<QString>("comboText");
        QTest::addColumn<QString>("editText");
        QTest::newRow("empty") << "" << false << "" << "";
        QTest::newRow("literal") << "DSN=x" << false << "" << "DSN=x";
        // A path inside the looked-up directory is shown as its bare name. OK puts the directory
        // back, so the string survives the round trip.
        QTest::newRow("file in the directory") << "FILE NAME=" + linksDirectory + "/a.udl" << true << "a.udl" << "";
        QTest::newRow("prefix only") << "FILE NAME=" << true << "" << "";
        // The prefix is matched with case: a lower-case one makes the whole text an ordinary
        // connection string.
        QTest::newRow("lower-case prefix") << "file name=/x/a.udl" << false << "" << "file name=/x/a.udl";
    }
    void openingStates()
    {
        QFETCH(QString, initial);
        QFETCH(bool, fileSource);
        QFETCH(QString, comboText);
        QFETCH(QString, editText);
        TConnEditForm form(nullptr, fixedDirectory());
        const QColor window = QApplication::palette().color(QPalette::Base);
        const QColor face = QApplication::palette().color(QPalette::Button);
        QWidget *focused = nullptr;
        // The focus can be sampled only while the dialog is active, so it is kept for the checks
        // below. The action does not close the dialog; whenShown does so with mrNone, and
        // ExecuteEditor then has to return the initial string unchanged.
        whenShown([&](TConnEditForm &f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            focused = QApplication::focusWidget();
        });
        QCOMPARE(form.ExecuteEditor(initial), initial);
        QCOMPARE(form.UseDataLinkFile->isChecked(), fileSource);
        QCOMPARE(form.UseConnectionString->isChecked(), !fileSource);
        QCOMPARE(form.DataLinkFile->currentText(), comboText);
        QCOMPARE(form.ConnectionString->text(), editText);
        QCOMPARE(form.DataLinkFile->isEnabled(), fileSource);
        QCOMPARE(form.Browse->isEnabled(), fileSource);
        QCOMPARE(form.ConnectionString->isEnabled(), !fileSource);
        QCOMPARE(form.Build->isEnabled(), !fileSource);
        QCOMPARE(fieldColour(form.DataLinkFile), fileSource ? window : face);
        QCOMPARE(fieldColour(form.ConnectionString), fileSource ? face : window);
        QWidget *active = fileSource ? static_cast<QWidget *>(form.DataLinkFile) : form.ConnectionString;
        QCOMPARE(form.activeControl(), active);
        // Focus may be reported on the control itself or on the widget it delegates focus to, so
        // either is accepted.
        QVERIFY(focused == active || focused == active->focusProxy());
        // Only the checked radio button is a tab stop.
        QCOMPARE(bool(form.UseDataLinkFile->focusPolicy() & Qt::TabFocus), fileSource);
        QCOMPARE(bool(form.UseConnectionString->focusPolicy() & Qt::TabFocus), !fileSource);
    }

    void endings_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("expected");
        const QString inDir = "FILE NAME=" + linksDirectory + "/a.udl";
        QTest::newRow("ok unchanged literal") << "DSN=x" << "ok" << "DSN=x";
        QTest::newRow("ok unchanged file form") << inDir << "ok" << inDir;
        // An unchanged dialog can still return a different string: "FILE NAME=a.udl" opens as the
        // name "a.udl", and OK composes it again with the directory in front.
        QTest::newRow("ok bare name gains the directory") << "FILE NAME=a.udl" << "ok" << inDir;
        // With no file name there is nothing to refer to, so the result is an empty string and not
        // the bare prefix.
        QTest::newRow("ok prefix only gives empty") << "FILE NAME=" << "ok" << "";
        QTest::newRow("cancel after edits") << "DSN=x" << "cancel" << "DSN=x";
        QTest::newRow("esc after edits") << "DSN=x" << "esc" << "DSN=x";
        QTest::newRow("close box after edits") << "DSN=x" << "close" << "DSN=x";
    }
    void endings()
    {
        QFETCH(QString, initial);
        QFETCH(QString, ending);
        TConnEditForm form(nullptr, fixedDirectory());
        int modalResult = -1;
        whenShown([&](TConnEditForm &f) {
            // Both sources are edited, so a cancelled dialog that wrongly composed its result
            // would show up whichever radio button was checked.
            if (ending != "ok")
                f.ConnectionString->setText("edited"), f.DataLinkFile->setEditText("edited.udl");
            if (ending == "ok")
                f.OkButton->click();
            else if (ending == "cancel")
                f.CancelButton->click();
            else if (ending == "esc")
                QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_Escape);
            else
                f.close();
            // Read inside the action, right after the ending has taken effect. Esc and the close
            // box must give mrCancel, the same as the Cancel button.
            modalResult = f.result();
        });
        QTEST(form.ExecuteEditor(initial), "expected");
        QCOMPARE(modalResult, ending == "ok" ? int(TConnEditForm::mrOk) : int(TConnEditForm::mrCancel));
    }

    void okComposesFromTheCheckedSource_data()
    {
        QTest::addColumn<bool>("fileSource");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("edit text verbatim, blanks kept") << false << "a.udl" << "  " << "  ";
        QTest::newRow("empty edit text") << false << "a.udl" << "" << "";
        // The edit text "DSN=x" is filled in as well, to show that the source not checked has no
        // influence on the result.
        QTest::newRow("bare name") << true << "b.udl" << "DSN=x" << "FILE NAME=" + linksDirectory + "/b.udl";
        // A name that already carries a path is kept as it is; the directory is put in front of
        // bare names.
        QTest::newRow("full path") << true << "/tmp/b.udl" << "" << "FILE NAME=/tmp/b.udl";
        QTest::newRow("empty file name") << true << "" << "DSN=x" << "";
    }
    void okComposesFromTheCheckedSource()
    {
        QFETCH(bool, fileSource);
        QFETCH(QString, combo);
        QFETCH(QString, edit);
        TConnEditForm form(nullptr, fixedDirectory());
        whenShown([&](TConnEditForm &f) {
            (fileSource ? f.UseDataLinkFile : f.UseConnectionString)->setChecked(true);
            f.DataLinkFile->setEditText(combo);
            f.ConnectionString->setText(edit);
            f.OkButton->click();
        });
        QTEST(form.ExecuteEditor("DSN=start"), "expected");
    }

    void clickingTheCheckedRadioButtonDoesNothing()
    {
        TConnEditForm form(nullptr, fixedDirectory());
        whenShown([](TConnEditForm &f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QVERIFY(f.UseConnectionString->isChecked());
            // Disabling the field by hand plants a marker. Checking a source enables its controls,
            // so if the field is still disabled after the click, the click on the already checked
            // button changed nothing.
            f.ConnectionString->setEnabled(false); // would be undone if the rules ran again
            QTest::mouseClick(f.UseConnectionString, Qt::LeftButton);
            QVERIFY(!f.ConnectionString->isEnabled());
            QTest::mouseClick(f.UseDataLinkFile, Qt::LeftButton);
            QVERIFY(f.UseDataLinkFile->isChecked());
            QVERIFY(f.DataLinkFile->isEnabled() && f.Browse->isEnabled());
            QVERIFY(!f.ConnectionString->isEnabled() && !f.Build->isEnabled());
            QCOMPARE(f.activeControl(), f.DataLinkFile);
            QCOMPARE(f.ConnectionString->text(), "DSN=x"); // a disabled field keeps its text
            f.OkButton->click();
        });
        // The final source is the data link file with an empty name, so OK gives an empty string
        // even though the disabled edit still holds "DSN=x".
        QCOMPARE(form.ExecuteEditor("DSN=x"), "");
    }

    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expectedResult"); // -1: still open
        QTest::newRow("enter in the edit presses OK") << "edit" << int(Qt::Key_Return) << 0 << int(TConnEditForm::mrOk);
        QTest::newRow("keypad enter presses OK") << "edit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(TConnEditForm::mrOk);
        QTest::newRow("enter in the combo presses OK") << "combo" << int(Qt::Key_Return) << 0 << int(TConnEditForm::mrOk);
        QTest::newRow("enter on Cancel presses Cancel") << "cancel" << int(Qt::Key_Return) << 0 << int(TConnEditForm::mrCancel);
        QTest::newRow("enter on Help presses Help") << "help" << int(Qt::Key_Return) << 0 << -1;
        QTest::newRow("esc presses Cancel") << "edit" << int(Qt::Key_Escape) << 0 << int(TConnEditForm::mrCancel);
        QTest::newRow("esc on OK presses Cancel") << "ok" << int(Qt::Key_Escape) << 0 << int(TConnEditForm::mrCancel);
        // Three modifiers with three cases each add nine rows. With a modifier held, Enter and Esc
        // must leave the dialog open, even when OK itself has the focus.
        for (const auto &[name, modifier] : {std::pair{"shift", Qt::ShiftModifier}, std::pair{"ctrl", Qt::ControlModifier},
                                             std::pair{"alt", Qt::AltModifier}}) {
            QTest::addRow("%s+enter in the edit does nothing", name) << "edit" << int(Qt::Key_Return) << int(modifier) << -1;
            QTest::addRow("%s+enter on OK does nothing", name) << "ok" << int(Qt::Key_Return) << int(modifier) << -1;
            QTest::addRow("%s+esc does nothing", name) << "edit" << int(Qt::Key_Escape) << int(modifier) << -1;
        }
    }
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expectedResult);
        TConnEditForm form(nullptr, fixedDirectory());
        // -2 is neither a dialog result expected by the rows nor the -1 for "still open", so an
        // action that stops early cannot pass for either.
        int result = -2;
        // HelpRequest is one instance shared by the tests, so its counter is compared with the
        // value it had before the key press.
        const int helpBefore = HelpRequest::instance().requestCount();
        whenShown([&](TConnEditForm &f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            // The dialog opens on "DSN=x", which leaves the combo box disabled, and a disabled
            // widget cannot take the focus. Its source has to be checked first.
            if (focus == "combo")
                f.UseDataLinkFile->setChecked(true);
            const QHash<QString, QWidget *> targets{{"edit", f.ConnectionString}, {"combo", f.DataLinkFile},
                                                    {"ok", f.OkButton}, {"cancel", f.CancelButton},
                                                    {"help", f.HelpButton}};
            QWidget *target = targets.value(focus);
            target->setFocus();
            // Sent to whichever widget really holds the focus, because setFocus on a control may
            // hand it to a focus proxy.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            result = f.isVisible() ? -1 : f.result();
        });
        form.ExecuteEditor("DSN=x");
        QCOMPARE(result, expectedResult);
        if (focus == "help")
            QCOMPARE(HelpRequest::instance().requestCount(), helpBefore + 1);
    }

    void mnemonicsActivateTheirControls()
    {
        TConnEditForm form(nullptr, fixedDirectory());
        whenShown([](TConnEditForm &f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QTest::keyClick(&f, Qt::Key_L, Qt::AltModifier);
            QTRY_VERIFY(f.UseDataLinkFile->isChecked());
            QTRY_VERIFY(f.DataLinkFile->isEnabled());
            QTest::keyClick(&f, Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(f.UseConnectionString->isChecked());
            // The mnemonic does more than check the radio button: the focus must move on into the
            // field that belongs to it.
            QTRY_VERIFY(f.ConnectionString->hasFocus());
            const int helpBefore = HelpRequest::instance().requestCount();
            QTest::keyClick(&f, Qt::Key_H, Qt::AltModifier);
            QTRY_COMPARE(HelpRequest::instance().requestCount(), helpBefore + 1);
        });
        form.ExecuteEditor("");
    }

    void helpButtonAndF1AskForTheContext()
    {
        // Clears the shared counter so that the absolute count at the end holds: one request from
        // the button and one from F1.
        HelpRequest::instance().reset();
        TConnEditForm form(nullptr, fixedDirectory());
        whenShown([](TConnEditForm &f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.HelpButton->click();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QVERIFY(f.isVisible());
            const QWidgetList windows = QApplication::topLevelWidgets();
            // Asking for help must neither close the editor nor open a window of its own, so the
            // editor stays the single visible top-level window.
            QCOMPARE(std::count_if(windows.cbegin(), windows.cend(), [](const QWidget *w) { return w->isVisible(); }),
                     1); // nothing else is shown
        });
        form.ExecuteEditor("");
        QCOMPARE(HelpRequest::instance().lastContext(), 27270);
        QCOMPARE(HelpRequest::instance().requestCount(), 2);
    }

    void completionFromTheList_data()
    {
        QTest::addColumn<bool>("toTheLineEdit");
        // The keyboard sends keys to the focused combo box; QTest can also send them to its line edit.
        QTest::newRow("keys to the combo box") << false;
        QTest::newRow("keys to the line edit") << true;
    }
    void completionFromTheList()
    {
        QFETCH(bool, toTheLineEdit);
        // Completion needs real entries, so this form lists the test-data folder: alpha.udl,
        // Beta.udl and gamma.udl, at indexes 0 to 2.
        TConnEditForm form(nullptr, [] { return QStringLiteral(QUORLIN_TEST_DATA "/editor/Data Links"); });
        QString result;
        whenShown([toTheLineEdit](TConnEditForm &f) {
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.UseDataLinkFile->setChecked(true);
            QLineEdit *edit = f.DataLinkFile->lineEdit();
            QWidget *keys = toTheLineEdit ? static_cast<QWidget *>(edit) : f.DataLinkFile;
            // Checking the source has moved the focus to the combo box itself and not to its line
            // edit, which is why both ways of sending keys are tried.
            QCOMPARE(QApplication::focusWidget(), f.DataLinkFile);
            QTest::keyClick(keys, Qt::Key_A, Qt::NoModifier);
            QCOMPARE(edit->text(), "alpha.udl");
            QCOMPARE(edit->selectedText(), "lpha.udl");
            QCOMPARE(f.DataLinkFile->currentIndex(), 0);
            // Typing replaces the completion, and completes again.
            QTest::keyClicks(keys, "l");
            QCOMPARE(edit->text(), "alpha.udl");
            QCOMPARE(edit->selectedText(), "pha.udl");
            // Backspace deletes the selection, then the character before the caret.
            QTest::keyClick(keys, Qt::Key_Backspace);
            // Deleting must not complete again. If it did, "al" would at once grow back to
            // "alpha.udl" and the user could never shorten the text.
            QCOMPARE(edit->text(), "al");
            QTest::keyClick(keys, Qt::Key_Backspace);
            QCOMPARE(edit->text(), "a");
            // No match: the character goes in as typed.
            QTest::keyClicks(keys, "z");
            QCOMPARE(edit->text(), "az");
            QVERIFY(!edit->hasSelectedText());
            // Letter case is ignored; what was typed keeps its case.
            edit->clear();
            // "B" completes to "Beta.udl" with "eta.udl" selected. "E" replaces that selection,
            // and the list supplies the rest, "ta.udl", after the typed "BE".
            QTest::keyClicks(keys, "BE");
            QCOMPARE(edit->text(), "BEta.udl");
            QCOMPARE(f.DataLinkFile->currentIndex(), 1);
            edit->clear();
            // OK is pressed while the completed tail "lpha.udl" is still selected. The result must
            // contain the whole name and not just the typed "a".
            QTest::keyClicks(keys, "a");
            f.OkButton->click();
        });
        result = form.ExecuteEditor("");
        QCOMPARE(result, QStringLiteral("FILE NAME=" QUORLIN_TEST_DATA "/editor/Data Links/alpha.udl"));
    }

    void longStringsAreNeverCut_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("1 MB") << 1024 * 1024;
        QTest::newRow("10 MB") << 10 * 1024 * 1024;
    }
    void longStringsAreNeverCut()
    {
        QFETCH(int, length);
        QString initial(length, u'x');
        // Overwrites the first four characters instead of inserting, so the length stays as given.
        // QLineEdit limits text to 32767 characters by default, far below both rows, so the string
        // survives only if that limit does not apply to the field.
        initial.replace(0, 4, "DSN=");
        TConnEditForm form(nullptr, fixedDirectory());
        whenShown([](TConnEditForm &f) { f.OkButton->click(); });
        QCOMPARE(form.ExecuteEditor(initial), initial);
    }

    void runConnectionEditorSetsTheCaptionAndWritesOnlyChanges()
    {
        QObject owner;
        owner.setObjectName("Database");
        // Has an owner but no name of its own. The caption is owner name, dot, component name,
        // space, property name, so the empty name leaves "Database. ConnectionString".
        TADOConnection holder(&owner);
        QString caption;
        whenShown([&](TConnEditForm &f) {
            caption = f.windowTitle();
            f.CancelButton->click();
        });
        QVERIFY(!RunConnectionEditor(&holder));
        QCOMPARE(caption, "Database. ConnectionString");

        Holder named(&owner);
        named.setObjectName("Conn");
        named.value = "DSN=a";
        whenShown([&](TConnEditForm &f) {
            caption = f.windowTitle();
            f.OkButton->click();
        });
        // OK without a change counts as no change: the function returns false and the setter is
        // not called, so the component is not touched needlessly.
        QVERIFY(!RunConnectionEditor(&named));
        QCOMPARE(caption, "Database.Conn ConnectionString");
        QCOMPARE(named.writes, 0);

        whenShown([](TConnEditForm &f) {
            f.ConnectionString->setText("DSN=b");
            f.OkButton->click();
        });
        // With a real change the function returns true and writes the property exactly once.
        QVERIFY(RunConnectionEditor(&named));
        QCOMPARE(named.value, "DSN=b");
        QCOMPARE(named.writes, 1);
        QVERIFY(editorIsGone());
    }

    void runConnectionEditorDestroysTheDialogWhenThePropertyFails()
    {
        Holder failing;
        failing.failRead = true;
        // No action is queued, because the read must fail before a modal loop starts. If the
        // dialog were shown here, nothing would close it and the test would hang.
        QVERIFY_THROWS_EXCEPTION(EOleException, RunConnectionEditor(&failing));
        QVERIFY(editorIsGone());

        ReadOnlyHolder readOnly;
        whenShown([](TConnEditForm &f) {
            f.ConnectionString->setText("changed");
            f.OkButton->click();
        });
        // This time the exception comes after the dialog has closed with OK, from writing the
        // property. The dialog must be destroyed on that path too.
        QVERIFY_THROWS_EXCEPTION(Exception, RunConnectionEditor(&readOnly));
        QVERIFY(editorIsGone());

        // An object lacking the property must be refused before the dialog is shown, so again no
        // action is queued.
        QObject noProperty;
        QVERIFY_THROWS_EXCEPTION(Exception, RunConnectionEditor(&noProperty));
        QVERIFY(editorIsGone());
    }
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The moc
// output is included below because the Q_OBJECT classes are defined in this source file and not in
// a header.
QTEST_MAIN(TestConnEditForm)
#include "tst_conneditform.moc"
