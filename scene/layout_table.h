#pragma once

#include "layout.h"

namespace vipsor {

// The game window's layout: the window and its objects in creation order.
const Layout& GameLayout();

}  // namespace vipsor
