#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "key_repeat.h"
#include "scene/gamepad_host.h"

// Only the gamepads' own sources see SDL's headers; this one names SDL's
// event alone.
union SDL_Event;

namespace vipsor {

class SdlLibrary;

// Which pads the game finds, or why it has none; off unless asked for.
Q_DECLARE_LOGGING_CATEGORY(lcGamepad)

// The gamepads, each a small keyboard of the three arrow keys: the D-pad and
// the left stick pushed past half its range give Left, Right and Up, the
// south face button Up too. A press, and each repeat while it is held, goes
// through the host's key path; a release or an unplugged pad stops it.
class Gamepads : public QObject {
 public:
  // Milliseconds on a steady clock.
  using Clock = std::function<qint64()>;

  // Null when SDL cannot be loaded or started: the game then runs without
  // pads, which the "vipsor.gamepad" logging category tells.
  static std::unique_ptr<Gamepads> Start(GamepadHost& host, KeyRepeat repeat, Clock clock = {});
  ~Gamepads() override;

  // Takes what the pads did since the last poll, then the repeats that are due.
  void Poll();
  int Count() const;
  int PollInterval() const { return pollTimer_.interval(); }

  // While no pad is open, only a look for new ones twice a second; with a
  // pad, once a frame of a 60 Hz display, sooner than a player can tell.
  static constexpr int kIdlePollInterval = 500;
  static constexpr int kPadPollInterval = 16;

 private:
  // One open pad, in SDL's terms.
  struct Pad;

  Gamepads(std::unique_ptr<SdlLibrary> sdl, GamepadHost& host, KeyRepeat repeat, Clock clock);
  void Handle(const SDL_Event& event, qint64 now);
  void Open(int deviceIndex);
  void Close(qint32 id);
  Pad* Find(qint32 id);
  void PressAndRelease(Pad& pad, qint64 now);
  void Repeat(qint64 now);

  const std::unique_ptr<SdlLibrary> sdl_;
  GamepadHost& host_;
  const KeyRepeat repeat_;
  QElapsedTimer steady_;
  const Clock clock_;
  std::vector<Pad> pads_;
  QTimer pollTimer_;
  bool polling_ = false;
};

}  // namespace vipsor
