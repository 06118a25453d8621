#include "scene_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vipsor {

SceneView::SceneView(QSize scene, QSize window) : scene_(scene) {
  if (scene.isEmpty() || window.isEmpty()) return;
  const qreal fits = std::min(qreal(window.width()) / scene.width(), qreal(window.height()) / scene.height());
  // Larger: whole pixels, so every scene pixel is k by k on the screen.
  scale_ = fits >= 1.0 ? std::floor(fits) : fits;
  const int width = static_cast<int>(std::lround(scene.width() * scale_));
  const int height = static_cast<int>(std::lround(scene.height() * scale_));
  // Centred on whole pixels, so that the scene's pixels fall on the screen's.
  offset_ = QPointF(QPoint((window.width() - width) / 2, (window.height() - height) / 2));
  identity_ = scale_ == 1.0 && offset_.isNull();
}

SceneView::SceneView(QSize scene, qreal scale, QPointF offset)
    : scene_(scene), scale_(scale), offset_(offset), identity_(scale == 1.0 && offset.isNull()) {}

bool SceneView::WholeScale() const {
  return scale_ == std::floor(scale_);
}

QRect SceneView::Box() const {
  if (identity_) return QRect(QPoint(), scene_);
  const auto nearest = [](qreal edge) { return static_cast<int>(std::lround(edge)); };
  return QRect(QPoint(nearest(offset_.x()), nearest(offset_.y())),
               QPoint(nearest(offset_.x() + scene_.width() * scale_) - 1,
                      nearest(offset_.y() + scene_.height() * scale_) - 1));
}

QRect SceneView::ToWindow(const QRect& area) const {
  if (identity_ || area.isEmpty()) return area;
  const int left = static_cast<int>(std::floor(offset_.x() + area.left() * scale_));
  const int top = static_cast<int>(std::floor(offset_.y() + area.top() * scale_));
  const int right = static_cast<int>(std::ceil(offset_.x() + (area.right() + 1) * scale_));
  const int bottom = static_cast<int>(std::ceil(offset_.y() + (area.bottom() + 1) * scale_));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect SceneView::ToScene(const QRect& area) const {
  const QRect scene(QPoint(), scene_);
  if (identity_ || area.isEmpty()) return area & scene;
  const int left = static_cast<int>(std::floor((area.left() - offset_.x()) / scale_));
  const int top = static_cast<int>(std::floor((area.top() - offset_.y()) / scale_));
  const int right = static_cast<int>(std::ceil((area.right() + 1 - offset_.x()) / scale_));
  const int bottom = static_cast<int>(std::ceil((area.bottom() + 1 - offset_.y()) / scale_));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & scene;
}

void SceneView::Apply(QPainter& painter) const {
  if (identity_) return;
  painter.translate(offset_);
  if (scale_ != 1.0) painter.scale(scale_, scale_);
}

SceneView SceneView::Part(const QRect& part, QPoint corner) const {
  return SceneView(part.size(), scale_, offset_ + QPointF(part.topLeft()) * scale_ - QPointF(corner));
}

}  // namespace vipsor
