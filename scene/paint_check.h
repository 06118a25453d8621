#pragma once

#include "geometry.h"

namespace vipsor {

class Canvas;
class TControl;

// Paints a control that says it paints inside its box, trusting it as is. A
// build with VIPSOR_CHECK_PAINT (debug builds) checks the claim instead and
// throws std::logic_error when the control changes the canvas's state or
// draws outside its box.
void PaintInsideBox(const TControl& control, Canvas& canvas, const Rect& marked);

}  // namespace vipsor
