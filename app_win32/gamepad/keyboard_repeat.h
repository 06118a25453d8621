#pragma once

#include "scene/held_keys.h"

namespace vipsor {

// The keyboard's repeat from the Control Panel's settings: the delay from 0
// (250 ms) to 3 (1 s), the speed from 0 (about 2.5 repeats a second) to 31
// (about 30).
KeyRepeat KeyRepeatOf(int delaySetting, int speedSetting);

// The system's keyboard repeat; the defaults of KeyRepeat where it does not tell.
KeyRepeat SystemKeyRepeat();

}  // namespace vipsor
