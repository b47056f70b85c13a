#pragma once

#include <QPixmap>
#include <QSize>

// Makes the program's pictures from its resources available; safe to call more than once.
void initQuorlinResources();

// The banner for Image1, drawn at logicalSize on a screen of the given device pixel ratio. The
// rendering made for exactly that many device pixels is used as it is (banner.png at ratio 1,
// banner@2x.png at ratio 2); any other size is smoothly shrunk from the smallest rendering that
// is not smaller, so the banner stays sharp. Throws Exception when the pictures cannot be read.
QPixmap bannerPixmap(const QSize &logicalSize, qreal devicePixelRatio);

// The application icon, 32 x 32.
QPixmap applicationIconPixmap();
