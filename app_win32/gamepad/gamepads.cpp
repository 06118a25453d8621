/*
 * Polls the pads from two sides, the host's poll and a wake-up of its own, both through the same
 * method, which sets the next wake-up when it is done. Key presses found on the way go to the
 * host.
 */
#include "gamepads.h"

#include <chrono>

#include "keyboard_repeat.h"

namespace vipsor {
namespace {

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::unique_ptr<Gamepads> Gamepads::Start(GamepadHost& host, Platform& platform) {
  std::unique_ptr<XInputLibrary> library = XInputLibrary::Load();
  if (!library) return nullptr;
  return std::unique_ptr<Gamepads>(new Gamepads(std::move(library), host, platform));
}

Gamepads::Gamepads(std::unique_ptr<XInputLibrary> library, GamepadHost& host, Platform& platform)
    : library_(std::move(library)),
      host_(host),
      pads_([this](DWORD slot) { return library_->Read(slot); }, SystemKeyRepeat(),
            [this](Word key) { host_.PressKey(key); }),
      next_(platform.MakeWakeUp([this] { Poll(); })) {
  host_.SetInputPoll([this] { Poll(); });
  next_->Start(std::chrono::milliseconds(kIdlePollInterval));
}

Gamepads::~Gamepads() {
  // The host's poll holds a pointer to this object, so it is taken back before the members go.
  host_.SetInputPoll({});
}

void Gamepads::Poll() {
  // A key handler's error box runs a loop of its own, whose timers would poll again.
  if (polling_) return;
  polling_ = true;
  const bool anyPad = pads_.Poll(Now());
  polling_ = false;
  // A nested call returns before this line, so only the outer poll sets the next wake-up.
  next_->Start(std::chrono::milliseconds(anyPad ? kPadPollInterval : kIdlePollInterval));
}

}  // namespace vipsor
