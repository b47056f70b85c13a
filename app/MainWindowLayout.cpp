/*
 * Turns the stored design into pixel geometry for one screen. The panel, memo and button are
 * scaled edge by edge; the image rectangle is then derived from the scaled panel and the banner,
 * so design.image is never read.
 */
#include "MainWindowLayout.h"

#include "FormScaling.h"

namespace MainWindowLayout {

int fontPixelHeight(int screenDpi)
{
    return mulDivRound(designFontPixelHeight, screenDpi, designDpi);
}

Geometry scaled(const Geometry &design, int measuredTextHeight)
{
    const auto scale = [measuredTextHeight](const QRect &rect) {
        return scaleEdges(rect, measuredTextHeight, designTextHeight);
    };

    Geometry result;
    result.panel = scale(design.panel);
    result.memo = scale(design.memo);
    result.button = scale(design.button);
    // At a text height of 12 the 497 x 90 banner becomes 373 x 68.
    if (measuredTextHeight < designTextHeight) {
        result.banner = QSize(mulDivRound(bannerSize.width(), measuredTextHeight, designTextHeight),
                              mulDivRound(bannerSize.height(), measuredTextHeight, designTextHeight));
    }
    result.image = QRect(panelBevel, panelBevel, result.panel.width() - 2 * panelBevel, result.banner.height());
    return result;
}

} // namespace MainWindowLayout
