#pragma once

#include "geometry.h"

namespace vipsor {

class Canvas;

// Where the scene's fixed-size picture lies in a window that the desktop may
// have made larger or smaller: centred at the largest whole-number scale that
// fits, or shrunk to fit with its shape kept. At the scene's own size it maps
// every point to itself.
class SceneView {
 public:
  SceneView() = default;
  SceneView(Size scene, Size window);

  bool Identity() const { return identity_; }
  double Scale() const { return scale_; }
  bool WholeScale() const;
  // The scene's box on the window: the pixels whose centres lie on the
  // scene, those its fills cover. Marked areas round outward past it.
  Rect Box() const;

  // A scene area on the window, rounded outward.
  Rect ToWindow(const Rect& area) const;
  // A window area in the scene, rounded outward and cut at the scene's edges.
  Rect ToScene(const Rect& area) const;
  // Makes the canvas take scene coordinates.
  void Apply(Canvas& canvas) const;

  // The same mapping for a part of the scene, `part`, that has a window of
  // its own whose corner lies at `corner` of this view's window.
  SceneView Part(const Rect& part, Point corner) const;

 private:
  SceneView(Size scene, double scale, double offsetX, double offsetY);

  Size scene_;
  double scale_ = 1.0;
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
  bool identity_ = true;
};

}  // namespace vipsor
