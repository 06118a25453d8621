#pragma once

#include <functional>
#include <utility>

#include "scene/gamepad_host.h"
#include "shell.h"

namespace vipsor {

// The gamepads' keys take the keyboard's path through the shell.
class ShellAsGamepadHost final : public GamepadHost {
 public:
  explicit ShellAsGamepadHost(Shell& shell) : shell_(shell) {}
  void PressKey(Word key) override { shell_.PressKey(key); }
  void SetInputPoll(std::function<void()> poll) override { shell_.SetInputPoll(std::move(poll)); }

 private:
  Shell& shell_;
};

}  // namespace vipsor
