#pragma once

namespace vipsor {

// How a held key repeats: the first repeat `delay` ms after the press, then
// one every `interval` ms.
struct KeyRepeat {
  int delay = 660;
  int interval = 40;
};

// The keyboard's auto-repeat as the X server has it; the defaults above where
// the window system does not tell (Qt gives neither on Linux).
KeyRepeat SystemKeyRepeat();

}  // namespace vipsor
