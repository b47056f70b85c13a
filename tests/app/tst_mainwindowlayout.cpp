/*
 * Checks the layout arithmetic on its own, with no widget or screen, so a core application is
 * enough to run it. Two table-driven tests pass a resolution or a text height to MainWindowLayout
 * and compare the result with fixed figures. A third sweeps a range of text heights and checks the
 * rules the rectangles must keep among themselves.
 */
#include "MainWindowLayout.h"

#include <QTest>

using MainWindowLayout::Geometry;

namespace {
// The layout as the window's table gives it, at 120 pixels per inch and text height 16.
Geometry designTable()
{
    Geometry design;
    design.panel = QRect(0, 0, 505, 241);
    design.image = QRect(1, 1, 503, 90);
    design.memo = QRect(16, 136, 473, 89);
    design.button = QRect(136, 104, 241, 25);
    return design;
}

Geometry geometry(QRect panel, QRect image, QRect memo, QRect button, QSize banner)
{
    return Geometry{panel, image, memo, button, banner};
}

char *toString(const Geometry &g)
{
    const auto rect = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The text is copied with qstrdup because Qt Test releases what toString returns with
    // delete[].
    return qstrdup(QStringLiteral("panel %1 image %2 memo %3 button %4 banner %5x%6")
                       .arg(rect(g.panel), rect(g.image), rect(g.memo), rect(g.button))
                       .arg(g.banner.width())
                       .arg(g.banner.height())
                       .toUtf8());
}
} // namespace

namespace QTest {
template<>
char *toString(const Geometry &g)
{
    // The leading :: selects the overload above; an unqualified call would find this template
    // again and recurse without end.
    return ::toString(g);
}
} // namespace QTest

class TestMainWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void fontHeightFollowsTheScreen_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixelHeight");
        // Each height is 13 * dpi / 120: for 96 that is 1248 / 120 = 10.4, so 10.
        QTest::newRow("design resolution keeps 13") << 120 << 13;
        QTest::newRow("96 dpi: 10.4 rounds down") << 96 << 10;
        QTest::newRow("144 dpi: 15.6 rounds up") << 144 << 16;
        QTest::newRow("192 dpi: 20.8 rounds up") << 192 << 21;
        QTest::newRow("60 dpi: 6.5 rounds away from zero") << 60 << 7;
        QTest::newRow("240 dpi doubles") << 240 << 26;
    }
    void fontHeightFollowsTheScreen()
    {
        QFETCH(int, dpi);
        QFETCH(int, pixelHeight);
        QCOMPARE(MainWindowLayout::fontPixelHeight(dpi), pixelHeight);
    }

    void controlsScaleByTextHeight_data()
    {
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<Geometry>("expected");
        QTest::newRow("16: the layout as stored")
            << 16 << designTable();
        QTest::newRow("12: DejaVu Sans at 96 dpi, banner shrinks with the controls")
            << 12
            << geometry({0, 0, 379, 181}, {1, 1, 377, 68}, {12, 102, 355, 67}, {102, 78, 181, 19}, {373, 68});
        QTest::newRow("8: every half rounds away from zero")
            << 8 << geometry({0, 0, 253, 121}, {1, 1, 251, 45}, {8, 68, 237, 45}, {68, 52, 121, 13}, {249, 45});
        // The factor is 19 / 16 = 1.1875. The memo's bottom edge goes from 225 to 267.19, so 267,
        // and its top from 136 to 161.5, so 162, which leaves a height of 105; scaling the height
        // 89 by itself would give 106.
        QTest::newRow("19: larger, the banner keeps its own size")
            << 19
            << geometry({0, 0, 600, 286}, {1, 1, 598, 90}, {19, 162, 562, 105}, {162, 124, 286, 29}, {497, 90});
        // The image fills the panel less one pixel on each side, 758 - 2 = 756, and stays at 1,1
        // where its own edge times 1.5 would round to 2.
        QTest::newRow("24: edges scale, sizes follow from them")
            << 24
            << geometry({0, 0, 758, 362}, {1, 1, 756, 90}, {24, 204, 710, 134}, {204, 156, 362, 38}, {497, 90});
    }
    void controlsScaleByTextHeight()
    {
        QFETCH(int, textHeight);
        QFETCH(Geometry, expected);
        QCOMPARE(MainWindowLayout::scaled(designTable(), textHeight), expected);
    }

    // Whatever the font measures, the banner fits its picture, the picture sits above the button,
    // and every control stays inside the panel.
    void nothingOverlapsAtAnyTextHeight()
    {
        for (int textHeight = 6; textHeight <= 48; ++textHeight) {
            const Geometry g = MainWindowLayout::scaled(designTable(), textHeight);
            const QByteArray where = "text height " + QByteArray::number(textHeight);
            constexpr int bevel = MainWindowLayout::panelBevel;
            const QRect inside(QPoint(bevel, bevel), g.panel.size() - QSize(2 * bevel, 2 * bevel));
            QVERIFY2(g.banner.width() <= g.image.width(), where);
            QVERIFY2(g.image.height() == g.banner.height(), where);
            // QRect::bottom() is top + height - 1, so these two checks let neighbours touch but
            // not share a row.
            QVERIFY2(g.image.bottom() < g.button.top(), where);
            QVERIFY2(g.button.bottom() < g.memo.top(), where);
            QVERIFY2(inside.contains(g.image) && inside.contains(g.button) && inside.contains(g.memo), where);
            QVERIFY2(g.clientSize() == g.panel.size(), where);
        }
    }
};

QTEST_GUILESS_MAIN(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
