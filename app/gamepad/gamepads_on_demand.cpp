#include "gamepads_on_demand.h"

#include <QDir>
#include <QFileInfo>

namespace vipsor {

GamepadsOnDemand::GamepadsOnDemand(GamepadHost& host, PadFinder anyPad, QString devices,
                                   RepeatReader readRepeat)
    : host_(host),
      anyPad_(std::move(anyPad)),
      devices_(std::move(devices)),
      readRepeat_(std::move(readRepeat)) {
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &GamepadsOnDemand::Look);
  Look();
}

void GamepadsOnDemand::Look() {
  // Plugging one pad in makes several nodes; the first that shows it is enough.
  if (tried_) return;
  // A node made while the watch moved to another folder is seen by the second look.
  if (!anyPad_() && (!Watch() || !anyPad_())) return;
  tried_ = true;
  Unwatch();
  // SDL missing is told once; a player who installs it starts the game again.
  gamepads_ = Gamepads::Start(host_, readRepeat_());
  // Opens the pads SDL found at its start now, not at the next idle look.
  if (gamepads_) gamepads_->Poll();
}

bool GamepadsOnDemand::Watch() {
  QString folder = QDir::cleanPath(devices_);
  while (!QFileInfo(folder).isDir() && folder != QFileInfo(folder).path()) folder = QFileInfo(folder).path();
  if (watcher_.directories() == QStringList{folder}) return false;
  Unwatch();
  watcher_.addPath(folder);
  qCInfo(lcGamepad, "No gamepad attached: SDL is loaded once one is (watching %s)", qPrintable(folder));
  return true;
}

void GamepadsOnDemand::Unwatch() {
  if (const QStringList watched = watcher_.directories(); !watched.isEmpty()) watcher_.removePaths(watched);
}

}  // namespace vipsor
