#pragma once

#include "scene/pad_keys.h"

namespace vipsor {

// The keyboard's auto-repeat as the X server has it; the defaults above where
// the window system does not tell (Qt gives neither on Linux).
KeyRepeat SystemKeyRepeat();

}  // namespace vipsor
