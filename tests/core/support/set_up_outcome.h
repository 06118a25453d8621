// The set-up run in a given folder, for the tests of a map that cannot be
// read: what it left, and the error it raised if any.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace vipsor::testing {

struct SetUpOutcome {
  int code = 0;
  std::string message;
  std::string track;
  int lives = 0, timeLeft = 0, birdX = 0, pticaLeft = 0, birdStep = 0, ballCell = 0;
  bool moveReady = false, jumping = false, label2Visible = true;
  int blocks = -1;
};

// Builds a window and runs the set-up with `folder` as the current folder;
// `beforeSetUp` runs there first, to spoil the conditions.
SetUpOutcome RunSetUp(const std::filesystem::path& folder, const std::function<void()>& beforeSetUp = {});

// The set-up's steps up to the map reading took effect; nothing was read and
// no block was made.
void CheckStoppedAtTheMap(const SetUpOutcome& outcome);

}  // namespace vipsor::testing
