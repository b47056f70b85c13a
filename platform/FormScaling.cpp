/*
 * Scales widget geometry by a ratio in whole pixels. scaleControl passes a widget's rectangle to
 * scaleEdges, which rounds each edge by itself through mulDivRound, so controls that touch before
 * scaling still touch afterwards.
 */
#include "FormScaling.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <cstdlib>

int mulDivRound(int value, int numerator, int denominator)
{
    // Widened to 64 bits before multiplying, because the product of two ints can exceed an int.
    // The denominator must not be zero.
    const qint64 product = qint64(value) * numerator;
    const qint64 half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Adding half the divisor to the magnitude rounds an exact half away from zero.
    const qint64 magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return int(negative ? -magnitude : magnitude);
}

QRect scaleEdges(const QRect &rect, int numerator, int denominator)
{
    const int left = mulDivRound(rect.x(), numerator, denominator);
    const int top = mulDivRound(rect.y(), numerator, denominator);
    // At 3/2, x 1 and width 1 give edges 2 and 3, so the width stays 1; scaling the width by
    // itself would round 1.5 up to 2.
    const int right = mulDivRound(rect.x() + rect.width(), numerator, denominator);
    const int bottom = mulDivRound(rect.y() + rect.height(), numerator, denominator);
    return QRect(left, top, right - left, bottom - top);
}

int textHeightOfZero(const QFont &font)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

void scaleControl(QWidget *control, int numerator, int denominator, bool keepHeight)
{
    QRect scaled = scaleEdges(control->geometry(), numerator, denominator);
    if (keepHeight)
        scaled.setHeight(control->height());
    control->setGeometry(scaled);
}
