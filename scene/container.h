#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

#include "colour.h"
#include "scene_view.h"

class QPainter;
class QWidget;

namespace vipsor {

class TControl;

// Something scene objects are placed in: the game window or the ball's panel.
// It keeps its children in the order they joined, which is their drawing order.
class Container {
 public:
  virtual ~Container();

  virtual QWidget* Window() = 0;
  virtual TColor Color() const = 0;
  // Marks an area (in this container's coordinates) for redrawing.
  virtual void InvalidateRect(const QRect& area) = 0;
  // Draws every marked area now.
  virtual void UpdateNow() = 0;
  // How this container's coordinates lie on its window.
  virtual SceneView View() const { return SceneView(); }

  const std::vector<TControl*>& Controls() const { return controls_; }

 protected:
  // Draws the children that this container draws itself, bottom up, each cut
  // off at its own box.
  void PaintControls(QPainter& painter, const QRegion& area) const;

 private:
  friend class TControl;
  void Insert(TControl* control);
  void Remove(TControl* control);

  std::vector<TControl*> controls_;
};

}  // namespace vipsor
