#pragma once

#include <array>
#include <cstddef>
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

// Keys on a device that tells only what is held, as a gamepad does: each is
// pressed when the first of its controls is pushed, repeats at the keyboard's
// delay and rate while one is held, and stops when the last is let go. Every
// array is sized by the key table, so a key added there has its own place.
template <std::size_t Count>
class KeysHeld {
 public:
  using Keys = std::array<Word, Count>;
  // Whether each key is held, in the table's order.
  using Held = std::array<bool, Count>;
  using Press = std::function<void(Word)>;

  KeysHeld(const Keys& keys, KeyRepeat repeat) : keys_(keys), repeat_(repeat) {}

  // What is held at `now`, in milliseconds on a steady clock: a key that
  // has just gone down is pressed at once.
  void Hold(const Held& held, std::int64_t now, const Press& press) {
    for (std::size_t key = 0; key < Count; ++key) {
      if (!held[key]) {
        nextRepeat_[key].reset();
      } else if (!nextRepeat_[key]) {
        nextRepeat_[key] = now + repeat_.delay;
        press(keys_[key]);
      }
    }
  }

  // The repeats due at `now`. After a hold-up one repeat comes, not one for
  // every interval that passed: the game's latch would refuse all but one.
  void Repeat(std::int64_t now, const Press& press) {
    for (std::size_t key = 0; key < Count; ++key) {
      std::optional<std::int64_t>& next = nextRepeat_[key];
      if (!next || *next > now) continue;
      next = *next + repeat_.interval > now ? *next + repeat_.interval : now + repeat_.interval;
      press(keys_[key]);
    }
  }

 private:
  Keys keys_;
  KeyRepeat repeat_;
  // For each key while it is held: when it repeats next.
  std::array<std::optional<std::int64_t>, Count> nextRepeat_{};
};

// The game's three keys on a gamepad, Left, Up and Right; every shell's pads
// share them. A platform that reads its pads' controls into Held follows
// kKeys' order.
class HeldKeys : public KeysHeld<3> {
 public:
  static constexpr Keys kKeys = {VK_LEFT, VK_UP, VK_RIGHT};
  explicit HeldKeys(KeyRepeat repeat) : KeysHeld(kKeys, repeat) {}
};

}  // namespace vipsor
