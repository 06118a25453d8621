#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "gamepads.h"
#include "key_repeat.h"
#include "pad_devices.h"

namespace vipsor {

// Starts the gamepads once a device that may be one is attached. Until then
// SDL is not loaded and nothing polls: only the kernel's note that a device
// node came or went wakes the game, and then it looks again. Once started,
// SDL itself sees pads come and go.
class GamepadsOnDemand : public QObject {
 public:
  using RepeatReader = std::function<KeyRepeat()>;

  // Looks at once. `devices` is the folder whose changes mean a device came;
  // while it does not exist, the nearest folder above it that does is watched.
  explicit GamepadsOnDemand(GamepadHost& host, PadFinder anyPad = PadDeviceAttached,
                            QString devices = QStringLiteral("/dev/input"),
                            RepeatReader readRepeat = SystemKeyRepeat);

  // Null until a pad may be there, and when SDL could not start.
  const Gamepads* Started() const { return gamepads_.get(); }
  QStringList Watched() const { return watcher_.directories(); }

 private:
  void Look();
  // Whether the watch moved to another folder.
  bool Watch();
  void Unwatch();

  GamepadHost& host_;
  const PadFinder anyPad_;
  const QString devices_;
  const RepeatReader readRepeat_;
  QFileSystemWatcher watcher_;
  bool tried_ = false;
  std::unique_ptr<Gamepads> gamepads_;
};

}  // namespace vipsor
