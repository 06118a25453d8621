#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/win32/windows_api.h"
// After windows.h, which it needs.
#include <xinput.h>

#include "scene/held_keys.h"

namespace vipsor {

// Which of the game's keys a pad holds, as on Linux: the D-pad and the left
// stick pushed past half its range give Left, Right and Up (XInput's y axis
// grows upwards), the A button Up too.
HeldKeys::Held HeldOn(const XINPUT_GAMEPAD& pad);

// The pads of XInput's four slots, each a small keyboard of the three arrow
// keys: a press, and each repeat while it is held, goes to `press`; a release
// or a pad that goes away stops it.
class XInputPads {
 public:
  // The pad in a slot, none while no pad is there.
  using ReadPad = std::function<std::optional<XINPUT_GAMEPAD>(DWORD slot)>;

  XInputPads(ReadPad read, KeyRepeat repeat, HeldKeys::Press press);

  // Reads every slot at `now` (milliseconds on a steady clock): presses what
  // went down, then the repeats that are due. Whether any pad is there.
  bool Poll(std::int64_t now);

 private:
  ReadPad read_;
  HeldKeys::Press press_;
  std::array<HeldKeys, XUSER_MAX_COUNT> slots_;
};

}  // namespace vipsor
