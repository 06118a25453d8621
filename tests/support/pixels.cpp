/*
 * Renders a widget to an image and examines its pixels by exact colour match, so a blended edge
 * pixel does not count as the colour sought.
 */
#include "pixels.h"

#include <QPixmap>
#include <QWidget>

namespace vipsor::testing {

QImage Shot(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor At(const QImage& image, int x, int y) {
  return QColor(image.pixel(x, y));
}

QRect BoundsOf(const QImage& image, const QColor& colour, const QRect& area) {
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // Uniting with the initially null rectangle gives the pixel itself. Matches at (3, 5) and
      // (6, 5) give a 4 by 1 rectangle; without a match the result stays null.
      if (At(image, x, y) == colour) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

int CountOf(const QImage& image, const QColor& colour, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += At(image, x, y) == colour ? 1 : 0;
  }
  return count;
}

}  // namespace vipsor::testing
