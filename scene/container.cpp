#include "container.h"

#include <algorithm>

#include "control.h"
#include "paint_check.h"
#include "platform.h"

namespace vipsor {

// Children may outlive their container as objects (the window owns them all),
// so they forget it first.
Container::~Container() {
  for (TControl* control : controls_) control->parent_ = nullptr;
}

void Container::PaintControls(Canvas& canvas, std::span<const Rect> area) const {
  for (const TControl* control : controls_) {
    if (!control->Visible() || control->HasOwnWindow()) continue;
    const Rect box = control->BoundsRect();
    // Clipped to the marked part of the box, so that a control can leave
    // out what lies outside it.
    Rect marked;
    for (const Rect& part : area) marked |= part & box;
    if (marked.IsEmpty()) continue;
    const Point corner = box.TopLeft();
    if (control->PaintsInsideBox()) {
      // The window's own clip, the area being painted, already holds it to the
      // marked part; a clip and a saved state cost at every tick.
      canvas.Translate(corner.x, corner.y);
      PaintInsideBox(*control, canvas, marked.Translated(-corner));
      canvas.Translate(-corner.x, -corner.y);
      continue;
    }
    canvas.Save();
    canvas.Clip(marked);
    canvas.Translate(corner.x, corner.y);
    control->Paint(canvas, marked.Translated(-corner));
    canvas.Restore();
  }
}

void Container::TellViewChanged() const {
  for (TControl* control : controls_) control->ParentViewChanged();
}

void Container::Insert(TControl* control) {
  controls_.push_back(control);
}

void Container::Remove(TControl* control) {
  std::erase(controls_, control);
}

}  // namespace vipsor
