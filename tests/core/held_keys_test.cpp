// A pad's keys as a keyboard gives them: pressed when held, repeated at the
// keyboard's delay and rate, let go with the last control; on any key table.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "scene/held_keys.h"

using namespace vipsor;

namespace {

// The first repeat comes 500 after the press and later ones 30 apart, in the same unit as `now`.
constexpr KeyRepeat kRepeat{500, 30};

struct Pressed {
  std::vector<std::string> keys;
  // The callback reads `now` when a key is pressed, not when the callback is made, so a test moves
  // time on by changing its own variable. That variable and this object must both outlive the
  // callback.
  HeldKeys::Press Recorder(std::int64_t& now) {
    return [this, &now](Word key) { keys.push_back(std::to_string(now) + " " + std::to_string(key)); };
  }
};

}  // namespace

TEST_CASE("a held key is pressed at once, then repeats at the delay and the rate") {
  HeldKeys state(kRepeat);
  Pressed pressed;
  std::int64_t now = 0;
  const auto press = pressed.Recorder(now);
  // The flags stand for Left, Up and Right in that order; only Right, key code 39, is held here.
  state.Hold({false, false, true}, now, press);
  // The steps land on 500, 530, 560 and 590; the next repeat, at 620, lies past the end.
  for (now = 10; now <= 600; now += 10) state.Repeat(now, press);
  CHECK(pressed.keys == std::vector<std::string>{"0 39", "500 39", "530 39", "560 39", "590 39"});
}

TEST_CASE("a key let go repeats no more, and a second control holding it presses nothing new") {
  HeldKeys state(kRepeat);
  Pressed pressed;
  std::int64_t now = 0;
  const auto press = pressed.Recorder(now);
  state.Hold({true, false, false}, now, press);
  now = 100;
  state.Hold({true, true, false}, now, press);  // Up as well; Left still held
  now = 200;
  state.Hold({false, true, false}, now, press);
  now = 700;
  // Up was pressed at 100, so its first repeat has been due since 600. Left would have been due at
  // 500 but was let go at 200.
  state.Repeat(now, press);
  CHECK(pressed.keys == std::vector<std::string>{"0 37", "100 38", "700 38"});
}

TEST_CASE("after a hold-up one repeat comes, not one for each interval that passed") {
  HeldKeys state(kRepeat);
  Pressed pressed;
  std::int64_t now = 0;
  const auto press = pressed.Recorder(now);
  state.Hold({false, true, false}, now, press);
  now = 2500;
  state.Repeat(now, press);
  // The same moment again: the late repeat has been given, so nothing more is due yet.
  state.Repeat(now, press);
  now = 2530;
  state.Repeat(now, press);
  CHECK(pressed.keys == std::vector<std::string>{"0 38", "2500 38", "2530 38"});
}

TEST_CASE("a fourth key in the table has its own place: held, pressed and repeated like the rest") {
  constexpr std::array<Word, 4> keys = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
  KeysHeld<keys.size()> state(keys, kRepeat);
  std::vector<Word> pressed;
  const auto press = [&pressed](Word key) { pressed.push_back(key); };
  state.Hold({false, false, false, true}, 0, press);
  state.Repeat(500, press);
  state.Hold({false, false, false, false}, 510, press);
  // Still held, Down would have repeated again by now; the two entries are the press at 0 and the
  // repeat at 500.
  state.Repeat(2000, press);
  CHECK(pressed == std::vector<Word>{VK_DOWN, VK_DOWN});
}
