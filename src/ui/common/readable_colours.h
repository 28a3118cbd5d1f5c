#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace qn {

// The contrast ratio of two colours as the web's accessibility guidelines define it:
// 1 for the same colour, 21 for black on white. Text needs at least 4.5.
double ContrastRatio(const QColor& one, const QColor& other);

inline constexpr double kReadableContrast = 4.5;

// `wanted` when text in it reads well on `background`; otherwise the same hue made lighter
// (on a dark background) or darker (on a light one), just enough to read well. Text
// coloured for its meaning (a date in maroon, a count in green) keeps that meaning on a
// dark desktop.
QColor ReadableOn(const QColor& wanted, const QColor& background);

// Black or white, whichever reads better on `background`: the text of a field whose
// background colour is fixed.
QColor TextColourOn(const QColor& background);

// Colours the text of `widget` (a label) `wanted`, made readable on the widget's window
// colour, and again whenever the desktop's palette changes.
void SetReadableTextColour(QWidget& widget, const QColor& wanted);

// Gives the base of `widget` (an edit box) the fixed colour `background` in every state,
// with black or white text on it, whatever the desktop's palette.
void SetFieldColour(QWidget& widget, const QColor& background);

// A dark palette for the Fusion style, for a desktop whose theme Qt cannot follow:
// light text on dark grey, with every text colour readable on its background.
QPalette DarkPalette();

}  // namespace qn
