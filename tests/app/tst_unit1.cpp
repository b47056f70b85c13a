/*
 * Drives the real main window and its modal connection-string editor with simulated mouse and key
 * input, and checks geometry, pictures, focus and the text that ends up in the memo. A press does
 * not return until the editor has closed, so a test first schedules its answer with
 * answerNextDialog and only then presses. The timer fires inside the editor's own event loop,
 * records what the dialog shows and runs the test's action; then the press returns and the memo
 * and the holders can be checked. Widgets are found by object name, so renaming one in the window
 * or the editor breaks these tests.
 */
#include "Banner.h"
#include "FormScaling.h"
#include "HelpRequest.h"
#include "MainWindowLayout.h"
#include "TADOConnection.h"
#include "Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using MainWindowLayout::Geometry;
// Makes Geometry usable as a test data column. The macro specialises a template in the global
// namespace, so it must stand outside the anonymous one.
Q_DECLARE_METATYPE(MainWindowLayout::Geometry)

namespace {
// The layout as the window's table gives it, at 120 pixels per inch and text height 16.
Geometry designTable()
{
    return Geometry{{0, 0, 505, 241}, {1, 1, 503, 90}, {16, 136, 473, 89}, {136, 104, 241, 25}, {497, 90}};
}

// Finds the window's four controls by object name. The search is recursive, so it reaches the
// three that sit on the panel. The pointers are borrowed from the window and must not be used
// after it is destroyed; a control that is not found is null, which complete() reports.
struct Controls
{
    explicit Controls(TDatabase &window)
        : panel(window.findChild<QFrame *>(QStringLiteral("Panel1")))
        , image(window.findChild<QLabel *>(QStringLiteral("Image1")))
        , memo(window.findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
        , button(window.findChild<QPushButton *>(QStringLiteral("Button1")))
    {
    }
    bool complete() const { return panel && image && memo && button; }

    QFrame *panel;
    QLabel *image;
    QPlainTextEdit *memo;
    QPushButton *button;
};

// What the test saw of one run of the editor.
struct EditorVisit
{
    // Stays false when no dialog came up, which tells a missing editor from one that showed empty
    // fields.
    bool opened = false;
    QString title;
    QString initialConnectionString;
    bool connectionStringChosen = false;
};

// Answers the next modal dialog: records it, runs the action and, should the action leave it
// open, closes it, so that a press never hangs the test.
void answerNextDialog(EditorVisit *visit, const std::function<void(QDialog *)> &action)
{
    // On the heap because this function returns before the dialog exists. The timer has no parent
    // and deletes itself, either after answering or at the time limit below.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, visit, action] {
        // Until a modal dialog is both active and visible the slot does nothing and the timer
        // tries again 10 ms later.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the action runs: simulated input and nested presses can process events,
        // and a timer still running would then answer the same dialog twice. The deletion is
        // deferred because this lambda and its captures belong to the timer's connection and are
        // still in use.
        poll->stop();
        poll->deleteLater();
        visit->opened = true;
        visit->title = dialog->windowTitle();
        // Read before the action, so this is the text the editor opened with and not what the test
        // types.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("ConnectionString")))
            visit->initialConnectionString = edit->text();
        if (auto *radio = dialog->findChild<QRadioButton *>(QStringLiteral("UseConnectionString")))
            visit->connectionStringChosen = radio->isChecked();
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
    // Gives up after ten seconds if no dialog appears. With the timer as context object, the call
    // is dropped when the timer has already been deleted.
    QTimer::singleShot(10000, poll, [poll] {
        poll->stop();
        poll->deleteLater();
    });
}

// Returns null when the dialog has no child of that type and name; callers use the result
// unchecked, so the names must match the editor's.
template<typename Control>
Control *control(QDialog *dialog, const char *name)
{
    return dialog->findChild<Control *>(QString::fromLatin1(name));
}

void typeConnectionString(QDialog *dialog, const QString &text)
{
    // Sends one key press and release per character, so the text passes through the line edit's
    // normal input handling and is added to what is there. An empty text sends nothing.
    QTest::keyClicks(control<QLineEdit>(dialog, "ConnectionString"), text);
}
} // namespace

class TestUnit1 : public QObject
{
    Q_OBJECT

public:
    // Ways to close the editor, used as a test data column; Q_ENUM lets Qt know the type and print
    // its values by name.
    enum Ending { OkButton, EnterKey, CancelButton, EscapeKey, CloseBox };
    Q_ENUM(Ending)

private slots:
    // Qt Test calls this before each test function and each data row. The HelpRequest instance is
    // shared by the whole process, so a count left by one test would otherwise show up in the
    // next.
    void init() { HelpRequest::instance().reset(); }

    void layoutFollowsTheTable()
    {
        TDatabase window;
        const Controls c(window);
        QVERIFY(c.complete());

        QCOMPARE(window.objectName(), QStringLiteral("Database"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quorlin database connection string builder"));
        QCOMPARE(window.pos(), QPoint(233, 176));
        QVERIFY(window.isWindow());
        QVERIFY(window.autoFillBackground());
        QCOMPARE(window.backgroundRole(), QPalette::Button);
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint) && flags.testFlag(Qt::WindowMaximizeButtonHint));

        QCOMPARE(c.panel->parentWidget(), &window);
        QCOMPARE(c.panel->frameShape(), QFrame::Panel);
        QCOMPARE(c.panel->frameShadow(), QFrame::Raised);
        QCOMPARE(c.panel->lineWidth(), 1);
        QVERIFY(c.panel->focusPolicy() == Qt::NoFocus);

        // Created in the order Image1, Memo1, Button1, all on the panel.
        QStringList created;
        // children() lists objects in the order they were added to the parent, so the names show
        // the creation order; the filter leaves out children that are not widgets.
        for (QObject *child : c.panel->children()) {
            if (child->isWidgetType())
                created << child->objectName();
        }
        QCOMPARE(created, QStringList({"Image1", "Memo1", "Button1"}));

        QCOMPARE(c.image->alignment(), Qt::AlignCenter);
        QVERIFY(c.image->text().isEmpty());

        QCOMPARE(c.button->text(), QStringLiteral("Build database connection string"));
        QVERIFY(!c.button->isDefault());
        QVERIFY(!c.button->autoDefault());

        QVERIFY(c.memo->toPlainText().isEmpty());
        QVERIFY(!c.memo->isReadOnly());
        QCOMPARE(c.memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Breaks inside a word when it is wider than the memo. With both scroll bars off, the end
        // of a long unbroken string could not be seen otherwise.
        QCOMPARE(c.memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(c.memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(c.memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Zero means no limit; a positive count would make the document drop its oldest lines.
        QCOMPARE(c.memo->maximumBlockCount(), 0);
        QCOMPARE(c.memo->frameShadow(), QFrame::Sunken);
        QCOMPARE(c.memo->font(), window.font());
    }

    // Long text wraps and nothing limits its length.
    void memoTakesLongTextWithoutScrollBars()
    {
        TDatabase window;
        const Controls c(window);
        // The run of 70000 letters has no place to break between words and is longer than a 16-bit
        // length could hold.
        const QString longString = QStringLiteral("Provider=MSDASQL;Extended Properties=\"") + QString(70000, u'x') + u'"';
        c.memo->setPlainText(longString);
        QCOMPARE(c.memo->toPlainText(), longString);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!c.memo->verticalScrollBar()->isVisible());
        QVERIFY(!c.memo->horizontalScrollBar()->isVisible());
        // For a plain text edit the document height is counted in lines, not pixels, so a value
        // above 1 shows that this single paragraph has wrapped.
        QVERIFY(c.memo->document()->documentLayout()->documentSize().height() > 1);
    }

    // The figures are those of Debian's sans-serif font (DejaVu Sans): the font is 13 pixels at
    // 120 dpi, scaled with the screen; the layout scales by the text height of "0" over 16, and
    // the banner keeps its own size from a ratio of 1 up.
    void geometryFollowsTheScalingRule_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<Geometry>("expected");
        // The font is 13 * 96 / 120 = 10.4, so 10 pixels. Its "0" measures 12, which makes the
        // layout factor 12 / 16 = 0.75: the panel's 505 becomes 378.75, so 379, and the banner's
        // 497 becomes 372.75, so 373.
        QTest::newRow("96 dpi") << 96 << 10 << 12
                                << Geometry{{0, 0, 379, 181}, {1, 1, 377, 68}, {12, 102, 355, 67}, {102, 78, 181, 19}, {373, 68}};
        QTest::newRow("design 120 dpi") << 120 << 13 << 16 << designTable();
        QTest::newRow("144 dpi") << 144 << 16 << 19
                                 << Geometry{{0, 0, 600, 286}, {1, 1, 598, 90}, {19, 162, 562, 105}, {162, 124, 286, 29}, {497, 90}};
        // Factor 25 / 16 = 1.5625. The button's left edge 136 becomes 212.5, so 213, and its right
        // edge 377 becomes 589.06, so 589; the width is their difference, 376, where 241 scaled by
        // itself would give 377.
        QTest::newRow("192 dpi") << 192 << 21 << 25
                                 << Geometry{{0, 0, 789, 377}, {1, 1, 787, 90}, {25, 213, 739, 139}, {213, 163, 376, 39}, {497, 90}};
    }
    void geometryFollowsTheScalingRule()
    {
        QFETCH(int, dpi);
        QFETCH(int, textHeight);
        QFETCH(Geometry, expected);
        TDatabase window(dpi);
        const Controls c(window);

        QTEST(window.font().pixelSize(), "fontPixels");
        // Checked before any rectangle, so that a machine with other fonts fails with this message
        // and not with a list of wrong coordinates.
        QVERIFY2(textHeightOfZero(window.font()) == textHeight,
                 "the font measures differently from Debian's DejaVu Sans, which the figures are for");
        QCOMPARE(c.panel->geometry(), expected.panel);
        QCOMPARE(c.image->geometry(), expected.image);
        QCOMPARE(c.memo->geometry(), expected.memo);
        QCOMPARE(c.button->geometry(), expected.button);
        // The size is taken in logical pixels, so the comparison also holds on a screen whose
        // pixel ratio is not 1.
        QCOMPARE(c.image->pixmap().deviceIndependentSize().toSize(), expected.banner);
        // The window's position is not scaled; its client area wraps the panel.
        QCOMPARE(window.pos(), QPoint(233, 176));
        QCOMPARE(window.fittingSize(), expected.panel.size());
        QCOMPARE(window.size(), expected.panel.size());
        // Minimum and maximum both equal the fitting size, which leaves the user no room to resize
        // the window.
        QCOMPARE(window.minimumSize(), expected.panel.size());
        QCOMPARE(window.maximumSize(), expected.panel.size());
    }

    void fontIsMsSansSerifOrTheNearestSansSerif()
    {
        TDatabase window(96);
        const QFont font = window.font();
        // QFont gives back the family that was asked for, installed or not; the QFontInfo below
        // tells which one is really used.
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.styleHint(), QFont::SansSerif);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic());

        const QFontInfo resolved(font);
        if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))) {
            QCOMPARE(resolved.family(), QStringLiteral("MS Sans Serif"));
        } else {
            QFont sansSerif(QStringLiteral("sans-serif"));
            sansSerif.setStyleHint(QFont::SansSerif);
            QCOMPARE(resolved.family(), QFontInfo(sansSerif).family());
        }
        QVERIFY(!resolved.fixedPitch());
    }

    void memoHasTheFocusAndTabMovesBetweenMemoAndButton()
    {
        TDatabase window;
        const Controls c(window);
        window.show();
        // Waits for activation and not just exposure, because QApplication has no focus widget
        // while none of its windows is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), c.memo);

        QTest::keyClick(c.memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.button);
        QTest::keyClick(c.button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.memo);
        QTest::keyClick(c.memo, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), c.button);
        // A plain text edit inserts a tab character by default; the empty memo shows that the Tab
        // keys moved the focus and typed nothing.
        QVERIFY(c.memo->toPlainText().isEmpty());
    }

    void enterInTheMemoStartsANewLine_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    }
    void enterInTheMemoStartsANewLine()
    {
        QFETCH(int, key);
        TDatabase window;
        const Controls c(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClicks(c.memo, QStringLiteral("first"));
        QTest::keyClick(c.memo, Qt::Key(key));
        QTest::keyClicks(c.memo, QStringLiteral("second"));
        QCOMPARE(c.memo->toPlainText(), QStringLiteral("first\nsecond"));
        // A press of the button would have created a holder, so none may exist: Enter belongs to
        // the memo and must not reach the button.
        QCOMPARE(window.findChildren<TADOConnection *>().size(), 0);
        QCOMPARE(QApplication::focusWidget(), c.memo);
    }

    void f1DoesNothing()
    {
        TDatabase window;
        const Controls c(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        c.memo->setPlainText(QStringLiteral("kept"));

        const int topLevels = QApplication::topLevelWidgets().size();
        for (QWidget *target : {static_cast<QWidget *>(c.memo), static_cast<QWidget *>(c.button)}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_F1);
        }
        // Leaves time for anything F1 might have started through a posted event or a short timer
        // before the counts are compared.
        QTest::qWait(50);
        QCOMPARE(c.memo->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(HelpRequest::instance().requestCount(), 0);
        QCOMPARE(window.findChildren<TADOConnection *>().size(), 0);
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aResizeFromOutsideIsReplacedByTheFittingSize()
    {
        TDatabase window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize fitting = window.fittingSize();

        // The platform window is resized as a window manager or the X server would do it.
        window.windowHandle()->resize(fitting + QSize(300, 200));
        QTRY_COMPARE(window.size(), fitting);
        QTRY_COMPARE(window.windowHandle()->size(), fitting);

        // Maximised is a state the window may take, but its size stays the fitting one.
        window.showMaximized();
        QTRY_VERIFY(window.windowState().testFlag(Qt::WindowMaximized));
        QTest::qWait(50);
        QCOMPARE(window.size(), fitting);
    }

    void bannerIsSharpAtEveryPixelRatio_data()
    {
        QTest::addColumn<QSize>("logicalSize");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("renderingUsedAsIs");
        QTest::newRow("own size, ratio 1") << QSize(497, 90) << 1.0 << QStringLiteral(":/quorlin/banner.png");
        QTest::newRow("own size, ratio 2") << QSize(497, 90) << 2.0 << QStringLiteral(":/quorlin/banner@2x.png");
        // An empty third column means that no stored picture fits the size exactly, so only sizes
        // and corners are checked. Here 497 * 1.5 = 745.5 gives 746 device pixels, and 746 / 1.5 =
        // 497.3 rounds back to 497.
        QTest::newRow("own size, ratio 1.5") << QSize(497, 90) << 1.5 << QString();
        QTest::newRow("shrunk to 0.75, ratio 1") << QSize(373, 68) << 1.0 << QString();
        QTest::newRow("shrunk to 0.75, ratio 2") << QSize(373, 68) << 2.0 << QString();
    }
    void bannerIsSharpAtEveryPixelRatio()
    {
        QFETCH(QSize, logicalSize);
        QFETCH(qreal, ratio);
        QFETCH(QString, renderingUsedAsIs);

        const QPixmap banner = bannerPixmap(logicalSize, ratio);
        QCOMPARE(banner.devicePixelRatio(), ratio);
        QCOMPARE(banner.deviceIndependentSize().toSize(), logicalSize);
        QCOMPARE(banner.size(), (QSizeF(logicalSize) * ratio).toSize());
        const QImage image = banner.toImage();
        // Both pictures are converted to the same format first, so a difference in pixel format
        // alone does not fail the comparison.
        if (!renderingUsedAsIs.isEmpty())
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), QImage(renderingUsedAsIs).convertToFormat(QImage::Format_RGB32));
        // White all round, whatever the scaling.
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)})
            QCOMPARE(image.pixelColor(corner), QColor(Qt::white));
    }

    void picturesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("banner") << QStringLiteral(":/quorlin/banner.png") << QSize(497, 90);
        QTest::newRow("banner for ratio 2") << QStringLiteral(":/quorlin/banner@2x.png") << QSize(994, 180);
        QTest::newRow("icon") << QStringLiteral(":/quorlin/icon.png") << QSize(32, 32);
    }
    void picturesHaveTheirSizes()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // No window is built here, so the test sets up the resources itself before it opens a path
        // in them. A picture that failed to load would have size 0 x 0 and fail the first check.
        initQuorlinResources();
        const QImage image(path);
        QCOMPARE(image.size(), size);
        QVERIFY2(!image.hasAlphaChannel(), "a 24-bit picture");
        // Qt stores an opaque 24-bit picture with 32 bits per pixel, so this agrees with the
        // message above.
        QCOMPARE(image.depth(), 32);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    }

    void pressReplacesTheMemoWithTheEditorsString_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("memo");
        const QString dsn = QStringLiteral("DSN=pubs;UID=sa");
        QTest::newRow("OK button gives the string") << dsn << OkButton << dsn;
        QTest::newRow("Enter presses OK") << dsn << EnterKey << dsn;
        // The string is taken as typed, without trimming.
        QTest::newRow("OK with blanks only keeps them") << QStringLiteral("   ") << OkButton << QStringLiteral("   ");
        QTest::newRow("OK with nothing typed empties the memo") << QString() << OkButton << QString();
        // Leaving the editor without OK does not bring back the earlier memo text: the memo is
        // emptied.
        QTest::newRow("Cancel empties the memo") << dsn << CancelButton << QString();
        QTest::newRow("Esc empties the memo") << dsn << EscapeKey << QString();
        QTest::newRow("close box empties the memo") << dsn << CloseBox << QString();
    }
    void pressReplacesTheMemoWithTheEditorsString()
    {
        QFETCH(QString, typed);
        QFETCH(Ending, ending);
        QFETCH(QString, memo);

        TDatabase window;
        const Controls c(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Without this text the rows that expect an empty memo would pass even if the press never
        // touched it.
        c.memo->setPlainText(QStringLiteral("Text from an earlier press"));

        EditorVisit visit;
        // Capturing by reference works because the click below returns only after the editor has
        // closed, while these locals still exist.
        answerNextDialog(&visit, [&](QDialog *dialog) {
            typeConnectionString(dialog, typed);
            switch (ending) {
            case OkButton:
                QTest::mouseClick(control<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
                break;
            case EnterKey:
                // The key goes to the line edit, not to the button, so the row also checks that
                // Enter is passed on to OK.
                QTest::keyClick(control<QLineEdit>(dialog, "ConnectionString"), Qt::Key_Return);
                break;
            case CancelButton:
                QTest::mouseClick(control<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
                break;
            case EscapeKey:
                QTest::keyClick(control<QLineEdit>(dialog, "ConnectionString"), Qt::Key_Escape);
                break;
            case CloseBox:
                dialog->close();
                break;
            }
        });
        QTest::mouseClick(c.button, Qt::LeftButton);

        QVERIFY(visit.opened);
        QCOMPARE(visit.title, QStringLiteral("Database. ConnectionString"));
        QCOMPARE(c.memo->toPlainText(), memo);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The memo's text never reaches the editor, every press has a holder of its own, and the
    // holders stay with the window.
    void everyPressStartsEmptyWithANewHolder()
    {
        // Becomes null by itself when the holder is destroyed; the inner scope ends the window's
        // life before the check.
        QPointer<TADOConnection> firstHolder;
        {
            TDatabase window;
            const Controls c(window);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            c.memo->setPlainText(QStringLiteral("Provider=typed by hand"));

            EditorVisit first;
            answerNextDialog(&first, [](QDialog *dialog) {
                typeConnectionString(dialog, QStringLiteral("DSN=first"));
                QTest::mouseClick(control<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
            });
            window.Button1Click();
            QVERIFY(first.opened);
            QVERIFY(first.connectionStringChosen);
            QCOMPARE(first.initialConnectionString, QString());
            QCOMPARE(c.memo->toPlainText(), QStringLiteral("DSN=first"));

            EditorVisit second;
            answerNextDialog(&second, [](QDialog *dialog) {
                QTest::mouseClick(control<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
            });
            window.Button1Click();
            QVERIFY(second.opened);
            // The memo holds "DSN=first" at this point, so an empty field shows that neither the
            // memo nor the first holder feeds the second editor.
            QCOMPARE(second.initialConnectionString, QString());
            QVERIFY(c.memo->toPlainText().isEmpty());

            const QList<TADOConnection *> holders = window.findChildren<TADOConnection *>(Qt::FindDirectChildrenOnly);
            QCOMPARE(holders.size(), 2);
            for (TADOConnection *holder : holders) {
                QVERIFY(holder->objectName().isEmpty());
                QCOMPARE(holder->parent(), &window);
            }
            QCOMPARE(holders.at(0)->connectionString(), QStringLiteral("DSN=first"));
            // Cancel still leaves a holder behind, but with no string in it.
            QCOMPARE(holders.at(1)->connectionString(), QString());
            firstHolder = holders.at(0);
        }
        QVERIFY2(firstHolder.isNull(), "the window destroys its holders");
    }

    // Accessibility actions reach the button past the modal block; a press while the editor is
    // open must not open a second one over it.
    void aPressWhileTheEditorIsOpenDoesNothing()
    {
        TDatabase window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        EditorVisit visit;
        bool stillTheSameEditor = false;
        answerNextDialog(&visit, [&](QDialog *dialog) {
            // Runs inside the first editor's event loop. The answering timer has already stopped,
            // so a second editor would find nobody to close it and the test would hang here.
            window.Button1Click();
            stillTheSameEditor = QApplication::activeModalWidget() == dialog;
            typeConnectionString(dialog, QStringLiteral("DSN=once"));
            QTest::mouseClick(control<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
        });
        window.Button1Click();
        QVERIFY(visit.opened);
        QVERIFY(stillTheSameEditor);
        // The ignored press must not create a holder either.
        QCOMPARE(window.findChildren<TADOConnection *>(Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(Controls(window).memo->toPlainText(), QStringLiteral("DSN=once"));
    }

    // The data-link directory comes from XDG_DATA_DIRS, which the test points at its fixture.
    void dataLinkNameGivesTheFileNameForm()
    {
        TDatabase window;
        const Controls c(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        EditorVisit visit;
        QStringList listed;
        answerNextDialog(&visit, [&listed](QDialog *dialog) {
            auto *combo = control<QComboBox>(dialog, "DataLinkFile");
            for (int i = 0; i < combo->count(); ++i)
                listed << combo->itemText(i);
            QTest::mouseClick(control<QRadioButton>(dialog, "UseDataLinkFile"), Qt::LeftButton);
            // Only the bare file name is entered; the editor has to add the directory.
            combo->setEditText(QStringLiteral("pubs.udl"));
            QTest::mouseClick(control<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
        });
        window.Button1Click();

        QVERIFY(visit.opened);
        QVERIFY(listed.contains(QStringLiteral("pubs.udl")));
        // Takes the first entry of the colon-separated list: with "/a:/b" the memo should read
        // "FILE NAME=/a/System/OLE DB/Data Links/pubs.udl".
        const QString directory = qEnvironmentVariable("XDG_DATA_DIRS").section(u':', 0, 0)
                                  + QStringLiteral("/System/OLE DB/Data Links");
        QCOMPARE(c.memo->toPlainText(), QStringLiteral("FILE NAME=") + directory + QStringLiteral("/pubs.udl"));
    }
};

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
