#include "qt_canvas.h"

#include <QImage>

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

}  // namespace

void QtCanvas::DrawBitmap(Point corner, const Bitmap& bitmap) {
  painter_.drawImage(QPoint(corner.x, corner.y), QtBitmapOf(bitmap).image);
}

void QtCanvas::DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) {
  QtBitmap& drawn = QtBitmapOf(bitmap);
  const QSize size(target.Width(), target.Height());
  // Scaled once for a size, not at every paint; nearest pixels only.
  if (drawn.scaled.size() != size)
    drawn.scaled = drawn.image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  painter_.drawImage(QPoint(target.Left(), target.Top()), drawn.scaled);
}

void QtCanvas::DrawText(Point baseline, TextView line, const TypeFace& face, Rgb colour) {
  painter_.setFont(static_cast<const QtFace&>(face).Font());
  painter_.setPen(ToQColor(colour));
  painter_.drawText(baseline.x, baseline.y, QtView(line));
}

}  // namespace vipsor
