// The pads on a faked XInput: which controls give which of the game's keys,
// and how a held one repeats, at the keyboard's delay and rate.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "gamepad/keyboard_repeat.h"
#include "gamepad/xinput_pads.h"

using namespace vipsor;

namespace {

constexpr KeyRepeat kRepeat{500, 33};

XINPUT_GAMEPAD Pad(WORD buttons, SHORT thumbX = 0, SHORT thumbY = 0) {
  XINPUT_GAMEPAD pad{};
  pad.wButtons = buttons;
  pad.sThumbLX = thumbX;
  pad.sThumbLY = thumbY;
  return pad;
}
const XINPUT_GAMEPAD kIdle = Pad(0);
constexpr WORD kLeft = XINPUT_GAMEPAD_DPAD_LEFT;
constexpr WORD kUp = XINPUT_GAMEPAD_DPAD_UP;
constexpr WORD kRight = XINPUT_GAMEPAD_DPAD_RIGHT;
constexpr WORD kA = XINPUT_GAMEPAD_A;
constexpr SHORT kPast = 16385;

// The pads of slots 0 and 1 at one poll; none where no pad is there.
struct Moment {
  int at;
  std::optional<XINPUT_GAMEPAD> first;
  std::optional<XINPUT_GAMEPAD> second = std::nullopt;
};

// The keys pressed, each as "<ms>:<L|U|R>", in order.
std::string Presses(const std::vector<Moment>& moments) {
  std::string pressed;
  const Moment* now = nullptr;
  int at = 0;
  XInputPads pads(
      [&now](DWORD slot) -> std::optional<XINPUT_GAMEPAD> {
        if (slot == 0) return now->first;
        if (slot == 1) return now->second;
        return std::nullopt;
      },
      kRepeat,
      [&](Word key) {
        if (!pressed.empty()) pressed += ' ';
        pressed += std::to_string(at) + ':' +
                   (key == VK_LEFT    ? 'L'
                    : key == VK_UP    ? 'U'
                    : key == VK_RIGHT ? 'R'
                                      : '?');
      });
  for (const Moment& moment : moments) {
    now = &moment;
    at = moment.at;
    pads.Poll(moment.at);
  }
  return pressed;
}

}  // namespace

TEST_CASE("a pad's controls press the game's keys") {
  struct Row {
    const char* name;
    XINPUT_GAMEPAD pad;
    const char* pressed;
  };
  const Row rows[] = {
      {"D-pad left", Pad(kLeft), "0:L"},
      {"D-pad up", Pad(kUp), "0:U"},
      {"D-pad right", Pad(kRight), "0:R"},
      {"A", Pad(kA), "0:U"},
      {"D-pad down, B, X, Y and the right stick do nothing",
       [] {
         XINPUT_GAMEPAD pad =
             Pad(XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y);
         pad.sThumbRX = 32767;
         pad.sThumbRY = 32767;
         return pad;
       }(),
       ""},
      {"stick left past half", Pad(0, -kPast), "0:L"},
      {"stick right past half", Pad(0, kPast), "0:R"},
      // XInput's y axis grows upwards, SDL's downwards.
      {"stick up past half", Pad(0, 0, kPast), "0:U"},
      {"stick down does nothing", Pad(0, 0, -kPast), ""},
      {"stick at half does nothing", Pad(0, -16384, 16384), ""},
      {"up and right at once", Pad(kUp | kRight), "0:U 0:R"},
      {"D-pad up and A together: one Up", Pad(kUp | kA), "0:U"},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      CHECK(Presses({{0, row.pad}, {100, kIdle}}) == row.pressed);
    }
  }
}

TEST_CASE("a held control repeats at the keyboard's delay and rate") {
  struct Row {
    const char* name;
    std::vector<Moment> moments;
    const char* pressed;
  };
  const Row rows[] = {
      {"held",
       {{0, Pad(kLeft)},
        {100, Pad(kLeft)},
        {499, Pad(kLeft)},
        {500, Pad(kLeft)},
        {532, Pad(kLeft)},
        {533, Pad(kLeft)},
        {566, Pad(kLeft)}},
       "0:L 500:L 533:L 566:L"},
      {"let go before the delay", {{0, Pad(kLeft)}, {200, kIdle}, {600, kIdle}}, "0:L"},
      {"pressed again",
       {{0, Pad(kLeft)}, {200, kIdle}, {300, Pad(kLeft)}, {799, Pad(kLeft)}, {800, Pad(kLeft)}},
       "0:L 300:L 800:L"},
      // The other control for Up still holds it: no new press, and it repeats.
      {"one of two controls let go", {{0, Pad(kUp | kA)}, {100, Pad(kA)}, {500, Pad(kA)}}, "0:U 500:U"},
      {"the stick takes over from the D-pad",
       {{0, Pad(kRight)}, {100, Pad(0, kPast)}, {500, Pad(0, kPast)}},
       "0:R 500:R"},
      // The game's latch would refuse all but one of the repeats missed.
      {"a hold-up gives one repeat",
       {{0, Pad(kRight)}, {3000, Pad(kRight)}, {3032, Pad(kRight)}, {3033, Pad(kRight)}},
       "0:R 3000:R 3033:R"},
      {"a pad that goes takes its keys", {{0, Pad(kLeft)}, {100, std::nullopt}, {600, std::nullopt}}, "0:L"},
      {"a pad that comes back holding presses again",
       {{0, Pad(kLeft)}, {100, std::nullopt}, {150, Pad(kLeft)}},
       "0:L 150:L"},
      {"two pads, each its own keys",
       {{0, Pad(kLeft), Pad(kLeft)}, {100, Pad(kLeft), kIdle}, {500, Pad(kLeft), kIdle}},
       "0:L 0:L 500:L"},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      CHECK(Presses(row.moments) == row.pressed);
    }
  }
}

TEST_CASE("the keyboard's repeat from the Control Panel's settings") {
  struct Row {
    int delaySetting;
    int speedSetting;
    int delay;
    int interval;
  };
  const Row rows[] = {
      {0, 0, 250, 400},   // slowest: 2.5 a second
      {1, 31, 500, 33},   // Windows' default: about 30 a second
      {3, 31, 1000, 33},  // longest delay
      {2, 15, 750, 63},   // the middle of the rate's range
      {-1, 99, 250, 33},  // out of range: the nearest setting
      {7, -5, 1000, 400},
  };
  for (const Row& row : rows) {
    CAPTURE(row.delaySetting);
    CAPTURE(row.speedSetting);
    const KeyRepeat repeat = KeyRepeatOf(row.delaySetting, row.speedSetting);
    CHECK(repeat.delay == row.delay);
    CHECK(repeat.interval == row.interval);
  }
}
