#pragma once

#include <span>
#include <vector>

#include "colour.h"
#include "geometry.h"
#include "scene_view.h"

namespace vipsor {

class Canvas;
class NativeWindow;
class TControl;

// Something scene objects are placed in: the game window or the ball's panel.
// It keeps its children in the order they joined, which is their drawing order.
class Container {
 public:
  virtual ~Container();

  // The window the children are drawn in; null before there is one.
  virtual NativeWindow* Window() = 0;
  virtual TColor Color() const = 0;
  // Marks an area (in this container's coordinates) for redrawing.
  virtual void InvalidateRect(const Rect& area) = 0;
  // Draws every marked area now.
  virtual void UpdateNow() = 0;
  // How this container's coordinates lie on its window.
  virtual SceneView View() const { return SceneView(); }

  const std::vector<TControl*>& Controls() const { return controls_; }

 protected:
  // Draws the children that this container draws itself, bottom up, each cut
  // off at its own box.
  void PaintControls(Canvas& canvas, std::span<const Rect> area) const;
  // Tells every child that this container's view has changed.
  void TellViewChanged() const;

 private:
  friend class TControl;
  void Insert(TControl* control);
  void Remove(TControl* control);

  std::vector<TControl*> controls_;
};

}  // namespace vipsor
