// A game window, set up on a given map or left as its layout built it, with a
// host that records what the rules ask of the shell instead of sleeping or
// closing. Shared by the tests and the benchmarks.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "game/form1.h"
#include "game/host.h"
#include "game/state.h"
#include "platform/qt/qt_platform.h"

namespace vipsor::testing {

class RecordingHost : public GameHost {
 public:
  // "repaint <name>", "pause <ms>" and "close", in the order asked.
  QStringList events;
  // Runs inside each pause, while the scene is held still.
  std::function<void()> duringPause;
  // Runs at each repaint asked for; the shell's repaints the object at once.
  std::function<void(TControl&)> onRepaint;

  void Repaint(TControl& object) override;
  void Pause(int milliseconds) override;
  void Close() override;
};

// What one fall or hit asks of the shell.
QStringList LossEvents();

// 40 cells of `ground`, with the given cells changed.
QByteArray MapWith(std::initializer_list<std::pair<int, char>> cells, char ground = '1');

// A fresh game: program-start state and the window built; then, unless it is
// to stay as its layout built it, the set-up run with `map` as mapa.txt in
// the current directory.
struct Game {
  struct WindowOnly {};
  explicit Game(const QByteArray& map);
  explicit Game(WindowOnly);

  void Tick(int times = 1);
  void Key(Word key, TShiftState shift = 0);
  // What the host was asked since the last call.
  QStringList TakeEvents() { return std::exchange(host.events, {}); }

  QTemporaryDir folder;
  QtPlatform platform;
  RecordingHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace vipsor::testing
