#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "key_repeat.h"
#include "scene/keys.h"
#include "sdl_library.h"

namespace vipsor {

class Shell;

// Which pads the game finds, or why it has none; off unless asked for.
Q_DECLARE_LOGGING_CATEGORY(lcGamepad)

// The gamepads, each a small keyboard of the three arrow keys: the D-pad and
// the left stick pushed past half its range give Left, Right and Up, the
// south face button Up too. A press, and each repeat while it is held, goes
// through the shell's key path; a release or an unplugged pad stops it.
class Gamepads : public QObject {
 public:
  // Milliseconds on a steady clock.
  using Clock = std::function<qint64()>;

  // Null when SDL cannot be loaded or started: the game then runs without
  // pads, which the "vipsor.gamepad" logging category tells.
  static std::unique_ptr<Gamepads> Start(Shell& shell, KeyRepeat repeat, Clock clock = {});
  ~Gamepads() override;

  // Takes what the pads did since the last poll, then the repeats that are due.
  void Poll();
  int Count() const { return static_cast<int>(pads_.size()); }
  int PollInterval() const { return pollTimer_.interval(); }

  // While no pad is open, only a look for new ones twice a second; with a
  // pad, once a frame of a 60 Hz display, sooner than a player can tell.
  static constexpr int kIdlePollInterval = 500;
  static constexpr int kPadPollInterval = 16;

 private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    Sint16 stickX = 0;
    Sint16 stickY = 0;
    // For each of Left, Up and Right while it is held: when it repeats next.
    std::array<std::optional<qint64>, 3> nextRepeat{};
  };

  Gamepads(std::unique_ptr<SdlLibrary> sdl, Shell& shell, KeyRepeat repeat, Clock clock);
  void Handle(const SDL_Event& event, qint64 now);
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  Pad* Find(SDL_JoystickID id);
  void PressAndRelease(Pad& pad, qint64 now);
  void Repeat(qint64 now);

  const std::unique_ptr<SdlLibrary> sdl_;
  Shell& shell_;
  const KeyRepeat repeat_;
  QElapsedTimer steady_;
  const Clock clock_;
  std::vector<Pad> pads_;
  QTimer pollTimer_;
  bool polling_ = false;
};

}  // namespace vipsor
