#include "qt_canvas.h"

#include <QImage>
#include <QTransform>
#include <cmath>

#include "qt_face.h"
#include "qt_text.h"

namespace vipsor {
namespace {

// A bitmap as Qt draws it, made once: its own pixels, not a copy, and the
// last size it was drawn scaled to.
struct QtBitmap {
  QImage image;
  QImage scaled;
};

QtBitmap& QtBitmapOf(const Bitmap& bitmap) {
  return bitmap.NativeOf<QtBitmap>([](const Bitmap& from) {
    const Size size = from.GetSize();
    if (size.IsEmpty()) return QtBitmap{};
    return QtBitmap{QImage(reinterpret_cast<const uchar*>(from.Pixels().data()), size.width, size.height,
                           qsizetype{size.width} * 4,
                           from.Opaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied),
                    QImage()};
  });
}

// The bitmap at `size`, scaled once for a size, not at every paint; nearest
// pixels only.
const QImage& ScaledTo(QtBitmap& drawn, QSize size) {
  if (size == drawn.image.size()) return drawn.image;
  if (drawn.scaled.size() != size)
    drawn.scaled = drawn.image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return drawn.scaled;
}

}  // namespace

void QtCanvas::DrawBitmap(Point corner, const Bitmap& bitmap) {
  DrawBitmapScaled(Rect(corner, bitmap.GetSize()), bitmap);
}

void QtCanvas::DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) {
  QtBitmap& drawn = QtBitmapOf(bitmap);
  const QTransform toWindow = painter_.worldTransform();
  if (toWindow.m11() == std::floor(toWindow.m11()) && toWindow.m22() == std::floor(toWindow.m22())) {
    painter_.drawImage(QPoint(target.Left(), target.Top()),
                       ScaledTo(drawn, QSize(target.Width(), target.Height())));
    return;
  }
  // Scaled by a fraction, Qt picks a picture's pixels one way when the area
  // being painted is one rectangle and another when it is several: a column
  // would differ from one paint to the next. The picture is scaled here to
  // the pixels whose centres it covers, and drawn unscaled.
  const QRectF exact = toWindow.mapRect(QRectF(ToQRect(target)));
  const QRect pixels(QPoint(qRound(exact.left()), qRound(exact.top())),
                     QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
  if (pixels.isEmpty()) return;
  painter_.setWorldTransform(QTransform());
  painter_.drawImage(pixels.topLeft(), ScaledTo(drawn, pixels.size()));
  painter_.setWorldTransform(toWindow);
}

void QtCanvas::DrawText(Point baseline, TextView line, const TypeFace& face, Rgb colour) {
  painter_.setFont(static_cast<const QtFace&>(face).Font());
  painter_.setPen(ToQColor(colour));
  painter_.drawText(baseline.x, baseline.y, QtView(line));
}

}  // namespace vipsor
