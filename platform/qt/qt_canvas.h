/*
 * Passes the scene's drawing calls to a QPainter, converting boxes and colours on the way. The
 * painter holds the transform, the clip and the saved states, so the canvas has none of its own to
 * keep in step. Each Restore needs an earlier Save.
 */
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include "scene/platform.h"

namespace vipsor {

inline QRect ToQRect(const Rect& box) {
  return QRect(box.Left(), box.Top(), box.Width(), box.Height());
}
inline Rect FromQRect(const QRect& box) {
  return Rect(box.x(), box.y(), box.width(), box.height());
}
inline QColor ToQColor(Rgb colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

// Draws on a QPainter.
class QtCanvas final : public Canvas {
 public:
  explicit QtCanvas(QPainter& painter) : painter_(painter) {}

  void FillRect(const Rect& box, Rgb colour) override { painter_.fillRect(ToQRect(box), ToQColor(colour)); }
  void DrawBitmap(Point corner, const Bitmap& bitmap) override;
  void DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) override;
  void DrawText(Point baseline, TextView line, const TypeFace& face, Rgb colour) override;
  void Translate(double dx, double dy) override { painter_.translate(QPointF(dx, dy)); }
  void Scale(double by) override { painter_.scale(by, by); }
  // Intersects with the present clip, so nested clips can shrink the area but not widen it.
  void Clip(const Rect& box) override { painter_.setClipRect(ToQRect(box), Qt::IntersectClip); }
  void Save() override { painter_.save(); }
  void Restore() override { painter_.restore(); }

 private:
  // Borrowed: the painter must outlive the canvas.
  QPainter& painter_;
};

}  // namespace vipsor
