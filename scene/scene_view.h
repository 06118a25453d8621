#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;

namespace vipsor {

// Where the scene's fixed-size picture lies in a window that the desktop may
// have made larger or smaller: centred at the largest whole-number scale that
// fits, or shrunk to fit with its shape kept. At the scene's own size it maps
// every point to itself.
class SceneView {
 public:
  SceneView() = default;
  SceneView(QSize scene, QSize window);

  bool Identity() const { return identity_; }
  qreal Scale() const { return scale_; }
  bool WholeScale() const;
  // The scene's box on the window: the pixels whose centres lie on the
  // scene, those its fills cover. Marked areas round outward past it.
  QRect Box() const;

  // A scene area on the window, rounded outward.
  QRect ToWindow(const QRect& area) const;
  // A window area in the scene, rounded outward and cut at the scene's edges.
  QRect ToScene(const QRect& area) const;
  // Makes the painter take scene coordinates.
  void Apply(QPainter& painter) const;

  // The same mapping for a part of the scene, `part`, that has a window of
  // its own whose corner lies at `corner` of this view's window.
  SceneView Part(const QRect& part, QPoint corner) const;

 private:
  SceneView(QSize scene, qreal scale, QPointF offset);

  QSize scene_;
  qreal scale_ = 1.0;
  QPointF offset_;
  bool identity_ = true;
};

}  // namespace vipsor
