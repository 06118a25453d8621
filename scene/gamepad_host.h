#pragma once

#include <functional>

#include "keys.h"

namespace vipsor {

// What the gamepads need of the program that runs them: its key path, and a
// turn before each waiting tick.
class GamepadHost {
 public:
  // A key of the game's, pressed as a keyboard's would be; the host takes it
  // only while the game window is the active window.
  virtual void PressKey(Word key) = 0;
  // Runs `poll` before each waiting tick, as the keyboard's keys are taken
  // then; an empty one ends it.
  virtual void SetInputPoll(std::function<void()> poll) = 0;

 protected:
  ~GamepadHost() = default;
};

}  // namespace vipsor
