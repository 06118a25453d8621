#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <type_traits>

#include "property.h"

class QPainter;

namespace vipsor {

class Container;

// Base of every scene object: a named box inside a parent container.
// Every setter goes through one path: an unchanged value does nothing; a real
// change marks the box the object had and the box it has now for redrawing.
class TControl : public QObject {
 public:
  explicit TControl(QObject* owner);
  ~TControl() override;

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }

  Container* Parent() const { return parent_; }
  virtual void SetParent(Container* parent);

  int Left() const { return box_.x(); }
  int Top() const { return box_.y(); }
  int Width() const { return box_.width(); }
  int Height() const { return box_.height(); }
  QRect BoundsRect() const { return box_; }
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
  // (in the same coordinates, inside the box) needs drawing; the painter is
  // already cut off at it unless the object paints inside its box.
  virtual void Paint(QPainter& painter, const QRect& marked) const;

  // True when Paint never draws outside the box and changes no painter state
  // (pen, font, clip...), so that the parent need neither cut it off nor save
  // and restore the painter around it.
  virtual bool PaintsInsideBox() const { return false; }

  // Objects with a window of their own draw themselves, above everything
  // their parent draws.
  virtual bool HasOwnWindow() const { return false; }

 protected:
  // Marks the object's present box for redrawing.
  virtual void Invalidate();
  virtual void BoundsChanged(const QRect& old);
  virtual void VisibleChanged();

  // Sets a property field and redraws the object if the value changed.
  template <class T>
  bool Change(T& field, const std::type_identity_t<T>& value) {
    return SetProperty(field, value, [this] { Invalidate(); });
  }

 private:
  // QObject's parent is the object's owner, not the container it is drawn
  // in: a slip of one letter from Parent or SetParent would compile and
  // leave the object undrawn.
  using QObject::parent;
  using QObject::setParent;

  friend class Container;
  QRect box_{0, 0, 0, 0};
  bool visible_ = true;
  Container* parent_ = nullptr;
};

}  // namespace vipsor
