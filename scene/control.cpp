/*
 * Ties a scene object to its parent container and reports to it what needs redrawing. Changes to
 * bounds or visibility reach the hooks below, which mark boxes on the parent; Repaint also makes
 * it draw at once. Without a parent nothing is marked.
 */
#include "control.h"

#include "container.h"

namespace vipsor {

TControl::TControl(Owner& owner) : Component(owner) {}

TControl::~TControl() {
  if (parent_ != nullptr) parent_->Remove(this);
}

void TControl::SetParent(Container* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) {
    // Must come before parent_ changes, so that the old parent redraws the vacated box.
    Invalidate();
    parent_->Remove(this);
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->Insert(this);
    Invalidate();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const Rect old = box_;
  SetProperty(box_, Rect(left, top, width, height), [&] { BoundsChanged(old); });
}

void TControl::SetVisible(bool visible) {
  SetProperty(visible_, visible, [this] { VisibleChanged(); });
}

void TControl::Repaint() {
  if (parent_ == nullptr) return;
  Invalidate();
  parent_->UpdateNow();
}

void TControl::Paint(Canvas&, const Rect&) const {}

void TControl::Invalidate() {
  if (visible_ && parent_ != nullptr) parent_->InvalidateRect(box_);
}

void TControl::BoundsChanged(const Rect& old) {
  if (!visible_ || parent_ == nullptr) return;
  parent_->InvalidateRect(old);
  parent_->InvalidateRect(box_);
}

void TControl::VisibleChanged() {
  // Invalidate would skip a control just hidden, whose box still has to be redrawn.
  if (parent_ != nullptr) parent_->InvalidateRect(box_);
}

}  // namespace vipsor
