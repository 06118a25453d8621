#include "container.h"

#include <QPainter>
#include <algorithm>

#include "control.h"

namespace vipsor {

// Children may outlive their container as objects (the window owns them all),
// so they forget it first.
Container::~Container() {
  for (TControl* control : controls_) control->parent_ = nullptr;
}

void Container::PaintControls(QPainter& painter, const QRegion& area) const {
  for (const TControl* control : controls_) {
    if (!control->Visible() || control->HasOwnWindow()) continue;
    const QRect box = control->BoundsRect();
    if (!area.intersects(box)) continue;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(box.topLeft());
    control->Paint(painter);
    painter.restore();
  }
}

void Container::Insert(TControl* control) {
  controls_.push_back(control);
}

void Container::Remove(TControl* control) {
  std::erase(controls_, control);
}

}  // namespace vipsor
