#pragma once

#include "geometry.h"

namespace vipsor {

// Where a window whose frame is `frame` opens on a screen whose free area is
// `screen`: where it asks, when it fits there whole; otherwise moved just
// enough to fit, and never past the free area's top-left corner, so that its
// title bar and close box are on the screen.
Point FitOnScreen(const Rect& frame, const Rect& screen);

}  // namespace vipsor
