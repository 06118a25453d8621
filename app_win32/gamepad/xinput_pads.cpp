#include "xinput_pads.h"

namespace vipsor {
namespace {

constexpr int kHalfRange = 16384;

bool Pressed(const XINPUT_GAMEPAD& pad, WORD button) {
  return (pad.wButtons & button) != 0;
}

}  // namespace

HeldKeys::Held HeldOn(const XINPUT_GAMEPAD& pad) {
  // The controls that hold each key, in the order of the key table.
  static_assert(HeldKeys::kKeys == HeldKeys::Keys{VK_LEFT, VK_UP, VK_RIGHT},
                "the pad's controls follow the keys");
  return {
      Pressed(pad, XINPUT_GAMEPAD_DPAD_LEFT) || pad.sThumbLX < -kHalfRange,
      Pressed(pad, XINPUT_GAMEPAD_DPAD_UP) || Pressed(pad, XINPUT_GAMEPAD_A) || pad.sThumbLY > kHalfRange,
      Pressed(pad, XINPUT_GAMEPAD_DPAD_RIGHT) || pad.sThumbLX > kHalfRange,
  };
}

XInputPads::XInputPads(ReadPad read, KeyRepeat repeat, HeldKeys::Press press)
    : read_(std::move(read)),
      press_(std::move(press)),
      slots_{HeldKeys(repeat), HeldKeys(repeat), HeldKeys(repeat), HeldKeys(repeat)} {}

bool XInputPads::Poll(std::int64_t now) {
  bool any = false;
  for (DWORD slot = 0; slot < slots_.size(); ++slot) {
    const std::optional<XINPUT_GAMEPAD> pad = read_(slot);
    any = any || pad.has_value();
    // A pad that goes away takes its held keys with it.
    slots_[slot].Hold(pad ? HeldOn(*pad) : HeldKeys::Held{}, now, press_);
    slots_[slot].Repeat(now, press_);
  }
  return any;
}

}  // namespace vipsor
