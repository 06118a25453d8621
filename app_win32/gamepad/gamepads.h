#pragma once

#include <memory>

#include "scene/gamepad_host.h"
#include "scene/platform.h"
#include "xinput_library.h"
#include "xinput_pads.h"

namespace vipsor {

// The pads while the game runs: read before each waiting tick, as the
// keyboard's keys are taken then, and between ticks once a frame of a 60 Hz
// display while a pad is there, twice a second while none is (XInput is slow
// to look into an empty slot).
class Gamepads {
 public:
  // None where XInput cannot be loaded: the game runs without pads.
  static std::unique_ptr<Gamepads> Start(GamepadHost& host, Platform& platform);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  static constexpr int kIdlePollInterval = 500;
  static constexpr int kPadPollInterval = 16;

 private:
  Gamepads(std::unique_ptr<XInputLibrary> library, GamepadHost& host, Platform& platform);
  void Poll();

  const std::unique_ptr<XInputLibrary> library_;
  GamepadHost& host_;
  XInputPads pads_;
  std::unique_ptr<WakeUp> next_;
  bool polling_ = false;
};

}  // namespace vipsor
