// What each press of the main button leaves behind once its editor has closed.
#include "TADOConnection.h"
#include "Unit1.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <malloc.h>

namespace {
// Presses the button and cancels each editor as soon as it shows.
void pressAndCancel(TDatabase &window, int presses)
{
    auto *button = window.findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(button);
    for (int i = 0; i < presses; ++i) {
        bool answered = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            answered = true;
            // Painted as a user sees it: the style draws its controls through its pixmap cache.
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            dialog->repaint();
            dialog->reject();
        });
        poll.start();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(answered);
    }
    // Deferred deletions and posted events of the last run are part of what a press leaves.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Bytes handed out by the allocator, large blocks mapped on their own included.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
} // namespace

class TestPresses : public QObject
{
    Q_OBJECT

private slots:
    // A press keeps its holder, as the window owns every holder it made; the editor and what it
    // made go when it closes. Ten presses first warm the caches that fill once (fonts, styles).
    void memoryAfterManyPressesStaysNearMemoryAfterFew()
    {
        TDatabase window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pressAndCancel(window, 10);
        const size_t afterFew = heapInUse();
        pressAndCancel(window, 190);
        const size_t afterMany = heapInUse();
        QCOMPARE(window.findChildren<TADOConnection *>(Qt::FindDirectChildrenOnly).size(), 200);
        // What a press keeps, its holder and the allocator's and window system's share, measures
        // 1.5 to 2.2 KB offscreen and on X11; the editor's drawings left behind cost 40 to 60 KB.
        constexpr size_t allowedPerPress = 4096;
        const size_t grown = afterMany > afterFew ? afterMany - afterFew : 0;
        QVERIFY2(grown <= 190 * allowedPerPress,
                 qPrintable(QStringLiteral("%1 bytes per press stayed").arg(grown / 190)));
    }
};

QTEST_MAIN(TestPresses)
#include "tst_presses.moc"
