/*
 * Maps rectangles between the scene's fixed grid and the window's pixels with one scale and one
 * offset per axis. The public constructor derives these from the two sizes, and Part derives them
 * from an existing view. ToWindow multiplies and then adds the offset, ToScene undoes that, and
 * Apply gives a canvas the same transform, so marked areas and drawing agree.
 */
#include "scene_view.h"

#include <algorithm>
#include <cmath>

#include "platform.h"

namespace vipsor {

SceneView::SceneView(Size scene, Size window) : scene_(scene) {
  // An empty size keeps the identity defaults, which avoids a division by zero here and a zero
  // scale in ToScene.
  if (scene.IsEmpty() || window.IsEmpty()) return;
  const double fits = std::min(double(window.width) / scene.width, double(window.height) / scene.height);
  // Larger: whole pixels, so every scene pixel is k by k on the screen.
  scale_ = fits >= 1.0 ? std::floor(fits) : fits;
  const int width = static_cast<int>(std::lround(scene.width * scale_));
  const int height = static_cast<int>(std::lround(scene.height * scale_));
  // Centred on whole pixels, so that the scene's pixels fall on the screen's.
  offsetX_ = (window.width - width) / 2;
  offsetY_ = (window.height - height) / 2;
  // A single spare pixel still counts as identity, because 1 / 2 is 0 in whole numbers.
  identity_ = scale_ == 1.0 && offsetX_ == 0.0 && offsetY_ == 0.0;
}

SceneView::SceneView(Size scene, double scale, double offsetX, double offsetY)
    : scene_(scene),
      scale_(scale),
      offsetX_(offsetX),
      offsetY_(offsetY),
      identity_(scale == 1.0 && offsetX == 0.0 && offsetY == 0.0) {}

bool SceneView::WholeScale() const {
  return scale_ == std::floor(scale_);
}

Rect SceneView::Box() const {
  if (identity_) return Rect(Point(), scene_);
  const auto nearest = [](double edge) { return static_cast<int>(std::lround(edge)); };
  // FromEdges takes inclusive edges, hence the - 1 after rounding the exclusive end.
  return Rect::FromEdges(nearest(offsetX_), nearest(offsetY_), nearest(offsetX_ + scene_.width * scale_) - 1,
                         nearest(offsetY_ + scene_.height * scale_) - 1);
}

Rect SceneView::ToWindow(const Rect& area) const {
  if (identity_ || area.IsEmpty()) return area;
  // At scale 0.5 and offset 0, columns 3 to 5 span 1.5 to 3.0 and give window columns 1 to 2.
  const int left = static_cast<int>(std::floor(offsetX_ + area.Left() * scale_));
  const int top = static_cast<int>(std::floor(offsetY_ + area.Top() * scale_));
  const int right = static_cast<int>(std::ceil(offsetX_ + (area.Right() + 1) * scale_));
  const int bottom = static_cast<int>(std::ceil(offsetY_ + (area.Bottom() + 1) * scale_));
  return Rect::FromEdges(left, top, right - 1, bottom - 1);
}

Rect SceneView::ToScene(const Rect& area) const {
  const Rect scene(Point(), scene_);
  if (identity_ || area.IsEmpty()) return area & scene;
  const int left = static_cast<int>(std::floor((area.Left() - offsetX_) / scale_));
  const int top = static_cast<int>(std::floor((area.Top() - offsetY_) / scale_));
  const int right = static_cast<int>(std::ceil((area.Right() + 1 - offsetX_) / scale_));
  const int bottom = static_cast<int>(std::ceil((area.Bottom() + 1 - offsetY_) / scale_));
  return Rect::FromEdges(left, top, right - 1, bottom - 1) & scene;
}

void SceneView::Apply(Canvas& canvas) const {
  if (identity_) return;
  // The offset is in window pixels, so it must come before the scale; otherwise it would be scaled
  // too.
  canvas.Translate(offsetX_, offsetY_);
  if (scale_ != 1.0) canvas.Scale(scale_);
}

SceneView SceneView::Part(const Rect& part, Point corner) const {
  return SceneView(part.GetSize(), scale_, offsetX_ + part.Left() * scale_ - corner.x,
                   offsetY_ + part.Top() * scale_ - corner.y);
}

}  // namespace vipsor
