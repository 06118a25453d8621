// A game window on the fake platform, set up on a given map or left as its
// layout built it, with a host that records what the rules ask of the shell
// instead of sleeping or closing.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fake_platform.h"
#include "folders.h"
#include "game/form1.h"
#include "game/host.h"
#include "game/state.h"

namespace vipsor::testing {

using Events = std::vector<std::string>;

class RecordingHost : public GameHost {
 public:
  // "repaint <name>", "pause <ms>" and "close", in the order asked.
  Events events;
  // Runs inside each pause, while the scene is held still.
  std::function<void()> duringPause;

  void Repaint(TControl& object) override;
  void Pause(int milliseconds) override;
  void Close() override;
};

// What one fall or hit asks of the shell.
Events LossEvents();
// The events of one list, then those of the other.
Events operator+(Events first, const Events& then);

// 40 cells of `ground`, with the given cells changed.
std::string MapWith(std::initializer_list<std::pair<int, char>> cells, char ground = '1');

// Track cells 1 to 40 as they stand.
std::string Track40();

// The blocks that show the track: the window's objects named Put….
int TrackBlockCount(const TForm1& form);

// A fresh game: program-start state and the window built; then, unless it is
// to stay as its layout built it, the set-up run with `map` as mapa.txt in
// the current folder.
struct Game {
  struct WindowOnly {};
  explicit Game(std::string_view map);
  explicit Game(WindowOnly);

  void Tick(int times = 1);
  void Key(Word key, TShiftState shift = 0);
  // What the host was asked since the last call.
  Events TakeEvents() { return std::exchange(host.events, {}); }

  TempFolder folder;
  FakePlatform platform;
  RecordingHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace vipsor::testing
