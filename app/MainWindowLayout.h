#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The main window's layout rules, apart from the widgets. The layout is stored for a screen of
// 120 pixels per inch and a text height of 16, and is scaled to the screen when the window is
// created.
namespace MainWindowLayout {

inline constexpr int designDpi = 120;
inline constexpr int designTextHeight = 16;
// The font's character height at the design resolution (font height -13).
inline constexpr int designFontPixelHeight = 13;
// Where the window opens on the screen; this position is never scaled.
inline constexpr QPoint windowPosition{233, 176};
// The banner picture's own size; Image1's height follows it.
inline constexpr QSize bannerSize{497, 90};
// The panel's raised bevel, inside which Image1 is aligned to the top.
inline constexpr int panelBevel = 1;

// The font's pixel height on a screen of the given logical resolution: the design height times
// screenDpi / 120, rounded with halves away from zero.
int fontPixelHeight(int screenDpi);

// The geometry of the panel and its controls. The panel is in window coordinates, the controls
// in panel coordinates.
struct Geometry
{
    QRect panel;
    QRect image;
    QRect memo;
    QRect button;
    // The size the banner is drawn at, centred in Image1.
    QSize banner = bannerSize;

    // The window's client area wraps the panel.
    QSize clientSize() const { return panel.size(); }
    bool operator==(const Geometry &) const = default;
};

// The layout scaled for a measured text height of "0": every edge of the panel and of the
// controls is multiplied by measuredTextHeight / 16, halves away from zero. Image1 is then aligned
// to the top of the panel inside its bevel, as wide as the panel's inside and as high as the
// banner.
//
// The banner is drawn at its own size when the ratio is 1 or more. Below 1 the controls move up
// with the ratio while an unscaled banner would not, and the button would cover its lower part
// (and on a narrow panel the banner would be cut at both sides), so the banner shrinks by the
// same ratio instead: nothing overlaps and the window keeps the designed proportions.
Geometry scaled(const Geometry &design, int measuredTextHeight);

} // namespace MainWindowLayout
