// The new-game set-up: the start values the window's create handler gives,
// and the window's handlers bound as its layout names them.
#include <doctest/doctest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/support/game_fixture.h"
#include "core/support/printing.h"
#include "scene/layout.h"
#include "scene/layout_error.h"

using namespace vipsor;
using namespace vipsor::testing;
using namespace std::chrono_literals;

namespace {

// The kind of object a layout row makes, by the name its errors give it.
std::string KindOf(const ObjectEntry& entry) {
  struct {
    const char* operator()(const ShapeEntry&) const { return TShape::kKindName; }
    const char* operator()(const LabelEntry&) const { return TLabel::kKindName; }
    const char* operator()(const ImageEntry&) const { return TImage::kKindName; }
    const char* operator()(const PanelEntry&) const { return TPanel::kKindName; }
    const char* operator()(const TimerEntry&) const { return TTimer::kKindName; }
  } kind;
  return std::visit(kind, entry.kind);
}

}  // namespace

TEST_CASE("start values") {
  Game game(MapWith({{2, '2'}, {3, '0'}}));
  const TForm1& form = *game.form;
  CHECK(form.DoubleBuffered() == true);
  CHECK(TimeLeft == 100);
  CHECK(form.Label2->Visible() == false);
  CHECK(Lives == 3);
  CHECK(MoveReady == true);
  CHECK(Jumping == false);
  CHECK(BirdX == 600);
  CHECK(form.Ptica->Left() == 600);
  CHECK(BirdStep == -1);
  CHECK(BallCell == 1);
  CHECK(Track[2] == '2');
  CHECK(Track[3] == '0');
  // Left for the first tick to set.
  CHECK(JumpPhase == 0);
  CHECK(JumpWait == 0);
  CHECK(EnemyCell == 0);
  CHECK(form.Label3->Caption() == u"Label3");
  CHECK(form.Label4->Caption() == u"Po\u010Detak!");
  CHECK(form.Label5->Visible() == false);
  CHECK(form.Label6->Visible() == false);
  CHECK(form.Loptica->BoundsRect().TopLeft() == Point{1, 370});
  CHECK(form.Govno->Left() == 780);
  CHECK(game.TakeEvents() == Events{});
}

// Building the window alone changes no game state: the program-start zeros
// hold until the create handler runs.
TEST_CASE("state before the set-up") {
  Game game(Game::WindowOnly{});
  const TForm1& form = *game.form;
  CHECK(Lives == 0);
  CHECK(TimeLeft == 0);
  CHECK(BirdX == 0);
  CHECK(MoveReady == false);
  CHECK(Track[1] == '\0');
  CHECK(form.Label2->Visible() == true);
  CHECK(form.DoubleBuffered() == false);
  CHECK(form.Find<Component>("Put1") == nullptr);
}

// A fresh game in the same process starts from the program-start zeros,
// whatever the game before it left.
TEST_CASE("reset puts every variable back") {
  Track.Set(1, '1');
  BallCell = EnemyCell = Lives = TimeLeft = BirdX = BirdStep = JumpPhase = JumpWait = 7;
  MoveReady = Jumping = true;
  ResetGameState();
  CHECK(Track == TrackCells{});
  CHECK(BallCell == 0);
  CHECK(EnemyCell == 0);
  CHECK(Lives == 0);
  CHECK(TimeLeft == 0);
  CHECK(BirdX == 0);
  CHECK(BirdStep == 0);
  CHECK(MoveReady == false);
  CHECK(Jumping == false);
  CHECK(JumpPhase == 0);
  CHECK(JumpWait == 0);
}

// The window holds every object of its layout: a layout without one stops
// the window as it is made, naming what it misses, never later.
TEST_CASE("window without an object of its layout fails as it is made") {
  for (const ObjectEntry& missing : GameLayout().objects) {
    SUBCASE(missing.name) {
      std::vector<ObjectEntry> objects;
      for (const ObjectEntry& entry : GameLayout().objects) {
        if (std::string_view(entry.name) != missing.name) objects.push_back(entry);
      }
      FakePlatform platform;
      RecordingHost host;
      std::string error;
      try {
        TForm1 form(host, platform, Layout{GameLayout().window, objects});
      } catch (const LayoutError& thrown) {
        error = thrown.what();
      }
      CHECK(error == "the layout has no " + KindOf(missing) + " named " + missing.name);
    }
  }
}

// Each timer of the window wakes up its own handler: the game tick moves the
// enemy 4 px, the countdown takes a second off.
TEST_CASE("each timer calls its own handler") {
  struct Row {
    const char* name;
    std::chrono::milliseconds interval;
    int enemyLeft;
    int timeLeft;
  };
  const Row rows[] = {
      {"Timer1, the game tick", 100ms, 776, 100},
      {"Vreme, the countdown", 1000ms, 780, 99},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(MapWith({}));
      FakeWakeUp* wakeUp = game.platform.ArmedFor(row.interval);
      REQUIRE(wakeUp != nullptr);
      wakeUp->Fire();
      CHECK(game.form->Govno->Left() == row.enemyLeft);
      CHECK(TimeLeft == row.timeLeft);
      CHECK(game.TakeEvents() == Events{});
    }
  }
}

// A handler that would run while the layout is read, before the window's
// members exist, stops the window as it is made instead of reaching them.
TEST_CASE("a handler run before the window is made throws") {
  ResetGameState();
  FakePlatform platform;
  platform.SetWakeUpsFireAtOnce(true);  // Timer1 ticks as its handler is bound
  RecordingHost host;
  CHECK_THROWS_WITH_AS(TForm1(host, platform), "Timer1Timer ran before the game window was made",
                       std::logic_error);
  CHECK(host.events == Events{});
}

// An object's cell, from its Left.
TEST_CASE("cell rule rounds halves to even") {
  struct Row {
    int left;
    int cell;
  };
  const Row rows[] = {
      {-3, 1}, {1, 1},    {9, 1},    {10, 1},   {11, 2},   {30, 3},  {50, 3},  {70, 5},
      {90, 5}, {770, 39}, {771, 40}, {780, 40}, {787, 40}, {-10, 1}, {-11, 0},
  };
  for (const Row& row : rows) {
    CAPTURE(row.left);
    CHECK(CellOf(row.left) == row.cell);
  }
}
