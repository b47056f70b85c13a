#pragma once

#include <QRect>

class QFont;
class QWidget;

// value * numerator / denominator, rounded to the nearest integer with halves away from zero.
int mulDivRound(int value, int numerator, int denominator);
// Scales a control's left, top, right and bottom edges; width and height follow from the edges.
QRect scaleEdges(const QRect &rect, int numerator, int denominator);
// The height of the text "0" in a font, in pixels: the measure the layouts are scaled by.
int textHeightOfZero(const QFont &font);
// Applies scaleEdges to a widget's geometry. A control whose height follows its font keeps it.
void scaleControl(QWidget *control, int numerator, int denominator, bool keepHeight = false);
