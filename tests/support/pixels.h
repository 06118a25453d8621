// Reading the scene's pixels in tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace vipsor::testing {

// The window's background and the water, as drawn.
inline constexpr QRgb kWindowRgb = qRgb(192, 220, 192);
inline constexpr QRgb kWaterRgb = qRgb(149, 149, 255);

// What a widget and the windows inside it show.
QImage Shot(QWidget& widget);

QColor At(const QImage& image, int x, int y);

// The smallest rectangle holding every pixel of one colour inside `area`.
QRect BoundsOf(const QImage& image, const QColor& colour, const QRect& area);

int CountOf(const QImage& image, const QColor& colour, const QRect& area);

}  // namespace vipsor::testing
