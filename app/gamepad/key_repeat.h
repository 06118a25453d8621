#pragma once

#include "scene/held_keys.h"

namespace vipsor {

// The keyboard's auto-repeat as the X server has it; KeyRepeat's defaults
// where the window system does not tell (Qt gives neither on Linux).
KeyRepeat SystemKeyRepeat();

}  // namespace vipsor
