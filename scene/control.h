#pragma once

#include <type_traits>

#include "component.h"
#include "geometry.h"
#include "property.h"

namespace vipsor {

class Canvas;
class Container;

// Base of every scene object: a named box inside a parent container.
// Every setter goes through one path: an unchanged value does nothing; a real
// change marks the box the object had and the box it has now for redrawing.
class TControl : public Component {
 public:
  explicit TControl(Owner& owner);
  ~TControl() override;

  Container* Parent() const { return parent_; }
  virtual void SetParent(Container* parent);

  int Left() const { return box_.Left(); }
  int Top() const { return box_.Top(); }
  int Width() const { return box_.Width(); }
  int Height() const { return box_.Height(); }
  Rect BoundsRect() const { return box_; }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Forced repaint: the object is on the screen when this returns.
  virtual void Repaint();

  // Draws the object with its box's top-left corner at (0, 0). Only `marked`
  // (in the same coordinates, inside the box) needs drawing; the canvas is
  // already cut off at it unless the object paints inside its box.
  virtual void Paint(Canvas& canvas, const Rect& marked) const;

  // True when Paint never draws outside the box and changes no canvas state
  // (transform, clip), so that the parent need neither cut it off nor save
  // and restore the canvas around it.
  virtual bool PaintsInsideBox() const { return false; }

  // Objects with a window of their own draw themselves, above everything
  // their parent draws.
  virtual bool HasOwnWindow() const { return false; }

  // The parent's coordinates now lie elsewhere on its window.
  virtual void ParentViewChanged() {}

 protected:
  // Marks the object's present box for redrawing.
  virtual void Invalidate();
  virtual void BoundsChanged(const Rect& old);
  virtual void VisibleChanged();

  // Sets a property field and redraws the object if the value changed.
  template <class T>
  bool Change(T& field, const std::type_identity_t<T>& value) {
    return SetProperty(field, value, [this] { Invalidate(); });
  }

 private:
  friend class Container;
  Rect box_{0, 0, 0, 0};
  bool visible_ = true;
  Container* parent_ = nullptr;
};

}  // namespace vipsor
