/*
 * Turns held states into key presses, with one next-repeat time per key that is empty while the
 * key is up.
 */
#include "held_keys.h"

namespace vipsor {

void HeldKeys::Hold(const Held& held, std::int64_t now, const Press& press) {
  for (std::size_t key = 0; key < kKeys.size(); ++key) {
    if (!held[key]) {
      nextRepeat_[key].reset();
    } else if (!nextRepeat_[key]) {
      nextRepeat_[key] = now + repeat_.delay;
      press(kKeys[key]);
    }
  }
}

void HeldKeys::Repeat(std::int64_t now, const Press& press) {
  for (std::size_t key = 0; key < kKeys.size(); ++key) {
    std::optional<std::int64_t>& next = nextRepeat_[key];
    if (!next || *next > now) continue;
    // With interval 40 and a repeat due at 660, now 670 gives 700, but now 900 gives 940.
    next = *next + repeat_.interval > now ? *next + repeat_.interval : now + repeat_.interval;
    press(kKeys[key]);
  }
}

}  // namespace vipsor
