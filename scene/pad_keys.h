#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "keys.h"

namespace vipsor {

// A gamepad is a small keyboard of these keys; each platform reads its pads'
// controls into one "held" flag per key, in this order.
inline constexpr std::array kPadKeys = {VK_LEFT, VK_UP, VK_RIGHT};

// How a held key repeats: the first repeat `delay` ms after the press, then
// one every `interval` ms.
struct KeyRepeat {
  int delay = 660;
  int interval = 40;
};

// One pad's keys as a keyboard gives them: a key goes down when the first of
// its controls is pushed, repeats while one is held, and goes up when the
// last is let go. Every array is sized by the key table, so a key added there
// has its own place everywhere.
template <std::size_t Keys = kPadKeys.size()>
class PadKeyState {
 public:
  using Held = std::array<bool, Keys>;
  using Press = std::function<void(Word key)>;
  // Milliseconds on a steady clock.
  using Time = std::int64_t;

  // The controls as they are now: a key newly held is pressed at once.
  void Update(const Held& held, Time now, const KeyRepeat& repeat, const std::array<Word, Keys>& keys,
              const Press& press) {
    for (std::size_t key = 0; key < Keys; ++key) {
      if (!held[key]) {
        nextRepeat_[key].reset();
      } else if (!nextRepeat_[key]) {
        nextRepeat_[key] = now + repeat.delay;
        press(keys[key]);
      }
    }
  }

  // The repeats that are due by `now`. After a hold-up one repeat comes, not
  // one for every interval that passed: the latch would refuse all but the
  // first.
  void Repeat(Time now, const KeyRepeat& repeat, const std::array<Word, Keys>& keys, const Press& press) {
    for (std::size_t key = 0; key < Keys; ++key) {
      std::optional<Time>& next = nextRepeat_[key];
      if (!next || *next > now) continue;
      next = *next + repeat.interval > now ? *next + repeat.interval : now + repeat.interval;
      press(keys[key]);
    }
  }

 private:
  std::array<std::optional<Time>, Keys> nextRepeat_{};
};

}  // namespace vipsor
