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
    // Clipped to the marked part of the box, so that a control can leave
    // out what lies outside it.
    QRect marked;
    for (const QRect& part : area) marked |= part & box;
    if (marked.isEmpty()) continue;
    const QPoint corner = box.topLeft();
    if (control->PaintsInsideBox()) {
      // The window's own clip, the area being painted, already holds it to the
      // marked part; a clip and a saved state cost allocations at every tick.
      painter.translate(corner);
      control->Paint(painter, marked.translated(-corner));
      painter.translate(-corner);
      continue;
    }
    painter.save();
    painter.setClipRect(marked, Qt::IntersectClip);
    painter.translate(corner);
    control->Paint(painter, marked.translated(-corner));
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
