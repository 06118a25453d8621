#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "keys.h"

namespace vipsor {

// How a held key repeats: the first repeat `delay` ms after the press, then
// one every `interval` ms.
struct KeyRepeat {
  int delay = 660;
  int interval = 40;
};

// The game's three keys on a device that tells only what is held, as a
// gamepad does: each of Left, Up and Right is pressed when the first of its
// controls is pushed, repeats at the keyboard's delay and rate while one is
// held, and stops when the last is let go. Every shell's pads share it.
class HeldKeys {
 public:
  static constexpr std::array<Word, 3> kKeys = {VK_LEFT, VK_UP, VK_RIGHT};
  // Whether each of kKeys is held, in their order.
  using Held = std::array<bool, 3>;
  using Press = std::function<void(Word)>;

  explicit HeldKeys(KeyRepeat repeat) : repeat_(repeat) {}

  // What is held at `now`, in milliseconds on a steady clock: a key that
  // has just gone down is pressed at once.
  void Hold(const Held& held, std::int64_t now, const Press& press);
  // The repeats due at `now`. After a hold-up one repeat comes, not one for
  // every interval that passed: the game's latch would refuse all but one.
  void Repeat(std::int64_t now, const Press& press);

 private:
  KeyRepeat repeat_;
  // For each key while it is held: when it repeats next.
  std::array<std::optional<std::int64_t>, 3> nextRepeat_{};
};

}  // namespace vipsor
