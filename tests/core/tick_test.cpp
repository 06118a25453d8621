// The game tick: its fourteen steps, the fall, the hit and the end of the game,
// seen through a host that records pauses, forced repaints and close requests.
#include <doctest/doctest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/support/game_fixture.h"
#include "core/support/printing.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// The scene and state that a loss shows on the screen through its pause.
struct Moment {
  int ballLeft = 0, ballTop = 0;
  TColor panel = 0, pen = 0, brush = 0;
  bool splash = false;
  Point splashAt;
  bool hitLabel = false;
  Point hitLabelAt;
  int enemyLeft = 0;
  int lives = 0, timeLeft = 0;
  Text livesShown;

  bool operator==(const Moment&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Moment& m) {
    return out << "ball " << m.ballLeft << "," << m.ballTop << " panel " << m.panel << " pen " << m.pen
               << " brush " << m.brush << " splash " << m.splash << " at " << m.splashAt << " hit "
               << m.hitLabel << " at " << m.hitLabelAt << " enemy " << m.enemyLeft << " lives " << m.lives
               << " time " << m.timeLeft << " \"" << ToUtf8(m.livesShown) << "\"";
  }
};

Moment MomentOf(const TForm1& f) {
  return {f.Loptica->Left(),
          f.Loptica->Top(),
          f.Loptica->Color(),
          f.Loptica1->Pen().Color(),
          f.Loptica1->Brush().Color(),
          f.Label2->Visible(),
          {f.Label2->Left(), f.Label2->Top()},
          f.Label6->Visible(),
          {f.Label6->Left(), f.Label6->Top()},
          f.Govno->Left(),
          Lives,
          TimeLeft,
          f.Label3->Caption()};
}

Point BallAt(const Game& game) {
  return game.form->Loptica->BoundsRect().TopLeft();
}

}  // namespace

TEST_CASE("first tick") {
  Game game(MapWith({}));
  game.Tick();
  CHECK(game.form->Govno->Left() == 776);
  CHECK(EnemyCell == 40);
  CHECK(game.form->Label5->Visible() == false);
  CHECK(BirdX == 599);
  CHECK(game.form->Ptica->Left() == 599);
  CHECK(BallCell == 1);
  CHECK(game.form->Label1->Caption() == u"1");
  CHECK(game.form->Label3->Caption() == u"LIVES: 3");
  CHECK(MoveReady == true);
  CHECK(game.TakeEvents() == Events{});
}

// The ball stands in cell 3 (Left 41) with 57 seconds left; it either sinks
// into a hole there or the enemy arrives in that cell. A loss draws the scene
// before it holds the game still; Label3 still shows the count from before
// the loss until the next tick.
TEST_CASE("loss") {
  struct Row {
    const char* name;
    std::string map;
    int enemyLeft;
    Moment inThePause, afterwards;
  };
  // clang-format off
  const Row rows[] = {
      {"fall", MapWith({{3, '0'}}), 404,
       Moment{41, 420, kWaterColour, clRed, clRed, true, {41, 450}, false, {40, 328}, 400, 2, 100, u"LIVES: 3"},
       Moment{1, 370, clMoneyGreen, clGreen, clGreen, false, {41, 450}, false, {40, 328}, 400, 2, 100, u"LIVES: 3"}},
      {"hit", MapWith({}), 45,
       Moment{41, 370, clMoneyGreen, clYellow, clYellow, false, {160, 449}, true, {41, 340}, 41, 2, 100, u"LIVES: 3"},
       Moment{1, 370, clMoneyGreen, clGreen, clGreen, false, {160, 449}, false, {41, 340}, 780, 2, 100, u"LIVES: 3"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(row.map);
      game.form->Loptica->SetLeft(41);
      game.form->Govno->SetLeft(row.enemyLeft);
      TimeLeft = 57;
      std::vector<Moment> seen;
      game.host.duringPause = [&] { seen.push_back(MomentOf(*game.form)); };

      game.Tick();
      CHECK(game.TakeEvents() == LossEvents());
      REQUIRE(seen.size() == 1);
      CHECK(seen[0] == row.inThePause);
      CHECK(MomentOf(*game.form) == row.afterwards);

      game.Tick();
      CHECK(game.form->Label3->Caption() == u"LIVES: 2");
    }
  }
}

// The enemy is in the cell of the hole the ball drops into: both losses
// happen, the fall first.
TEST_CASE("fall and hit in one tick") {
  Game game(MapWith({{2, '0'}}));
  game.form->Loptica->SetLeft(21);
  game.form->Govno->SetLeft(25);  // 21 after its step: cell 2
  std::vector<Moment> seen;
  game.host.duringPause = [&] { seen.push_back(MomentOf(*game.form)); };

  game.Tick();
  CHECK(game.TakeEvents() == LossEvents() + LossEvents());
  REQUIRE(seen.size() == 2);
  CHECK(seen[0].lives == 2);
  CHECK(seen[0].ballTop == 420);
  // The fall has put the ball home, so the hit label stands above home.
  CHECK(seen[1].lives == 1);
  CHECK(seen[1].hitLabel == true);
  CHECK(seen[1].hitLabelAt == Point{1, 340});
  CHECK(seen[1].brush == clYellow);
  CHECK(Lives == 1);
  CHECK(game.form->Govno->Left() == 780);
  CHECK(BallAt(game) == Point{1, 370});
}

// The tick of the last loss asks no close; the next one does and goes on:
// the ball, back on the hole of cell 1, falls again, and the count below
// zero is shown with its sign.
TEST_CASE("last life ends the game in the next tick") {
  Game game(MapWith({{1, '0'}}));
  Lives = 1;
  game.Tick();
  CHECK(game.TakeEvents() == LossEvents());
  CHECK(Lives == 0);
  CHECK(game.form->Label3->Caption() == u"LIVES: 1");

  game.Tick();
  CHECK(game.form->Label3->Caption() == u"LIVES: 0");
  CHECK(game.TakeEvents() == Events{"close"} + LossEvents());
  CHECK(Lives == -1);

  game.Tick();
  CHECK(game.form->Label3->Caption() == u"LIVES: -1");
  const Events third = game.TakeEvents();
  REQUIRE(!third.empty());
  CHECK(third.front() == "close");
}

// One tick, from a placed ball, enemy and counters, and what it asks of the
// shell.
TEST_CASE("when the game ends") {
  struct Row {
    const char* name;
    std::string map;
    int ballLeft, enemyLeft, lives, timeLeft;
    bool jump;
    Events events;
  };
  const std::string plain = MapWith({});
  const Events close{"close"};
  const Events none;
  // clang-format off
  const Row rows[] = {
      {"playing on", plain, 1, 400, 1, 1, false, none},
      {"no lives left", plain, 1, 400, 0, 50, false, close},
      {"time out", plain, 1, 400, 3, 0, false, close},
      {"time out, then a fall", MapWith({{1, '0'}}), 1, 400, 3, 0, false, close + LossEvents()},
      {"time out, then a hit", plain, 1, 12, 3, 0, false, close + LossEvents()},
      {"cell 39", plain, 770, 400, 3, 50, false, none},
      {"cell 40", plain, 771, 400, 3, 50, false, close},
      {"fall in cell 40", MapWith({{40, '0'}}), 781, 400, 3, 50, false, LossEvents() + close},
      {"hit in cell 40", plain, 781, 780, 3, 50, false, LossEvents() + close},
      {"take-off into cell 40, over a hole", MapWith({{40, '0'}}), 761, 780, 3, 50, true, close},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(row.map);
      game.form->Loptica->SetLeft(row.ballLeft);
      game.form->Govno->SetLeft(row.enemyLeft);
      Lives = row.lives;
      TimeLeft = row.timeLeft;
      if (row.jump) game.Key(VK_UP);
      game.Tick();
      CHECK(game.TakeEvents() == row.events);
    }
  }
}

// A jump passes cell 2 in the air and lands in cell 3; neither the hole nor
// the enemy is looked at in the take-off tick, and a conveyor carries the
// ball only once it has landed.
TEST_CASE("jump") {
  struct Row {
    const char* name;
    std::string map;
    int enemyLeft, from, takeOff, landed;
    Events landing;
  };
  // clang-format off
  const Row rows[] = {
      {"over a hole", MapWith({{2, '0'}}), 400, 1, 17, 33, {}},
      {"over the enemy", MapWith({}), 29, 1, 17, 33, {}},  // cell 2 in both ticks
      {"onto a hole", MapWith({{3, '0'}}), 400, 1, 17, 33, LossEvents()},
      {"onto the enemy", MapWith({}), 52, 1, 17, 33, LossEvents()},  // cell 3 in both ticks
      {"along conveyors", MapWith({}, '2'), 400, 11, 27, 44, {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(row.map);
      game.form->Loptica->SetLeft(row.from);
      game.form->Govno->SetLeft(row.enemyLeft);
      game.Key(VK_UP);
      CHECK(BallAt(game) == Point{row.from, 370});  // the key only asks

      game.Tick();
      CHECK(game.TakeEvents() == Events{});
      CHECK(BallAt(game) == Point{row.takeOff, 360});
      CHECK(BallCell == 2);
      CHECK(game.form->Label1->Caption() == u"2");  // the cell of this tick, not the last
      CHECK(JumpPhase == 2);
      CHECK(JumpWait == 1);
      CHECK(Jumping == true);

      std::vector<Point> inThePause;
      game.host.duringPause = [&] { inThePause.push_back(BallAt(game)); };
      game.Tick();
      CHECK(game.TakeEvents() == row.landing);
      CHECK(BallCell == 3);
      CHECK(JumpPhase == 0);
      CHECK(JumpWait == 0);
      CHECK(Jumping == false);
      if (row.landing.empty()) {
        CHECK(BallAt(game) == Point{row.landed, 370});
      } else {
        REQUIRE(!inThePause.empty());
        CHECK(inThePause.front().x == row.landed);
      }
    }
  }
}

// The conveyor of cell 3 carries the ball from 50 to 51, which is cell 4, a
// hole: it falls in the next tick, unless a jump takes off in that tick.
TEST_CASE("conveyor onto a hole") {
  struct Row {
    const char* name;
    Word keyBetween;
    Events nextTick;
    Point ballAfter;
  };
  const Row rows[] = {
      {"no key", 0, LossEvents(), {1, 370}},
      {"a jump", VK_UP, {}, {67, 360}},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(MapWith({{3, '2'}, {4, '0'}}));
      game.form->Loptica->SetLeft(50);
      game.Tick();
      CHECK(BallCell == 3);
      CHECK(game.form->Loptica->Left() == 51);
      CHECK(game.TakeEvents() == Events{});

      if (row.keyBetween != 0) game.Key(row.keyBetween);
      game.Tick();
      CHECK(BallCell == 4);
      CHECK(game.TakeEvents() == row.nextTick);
      CHECK(BallAt(game) == row.ballAfter);
    }
  }
}

// Home is on the hole: the ball falls in every tick until a jump lifts it.
TEST_CASE("hole in cell one") {
  Game game(MapWith({{1, '0'}}));
  for (int lives = 2; lives >= 0; --lives) {
    CAPTURE(lives);
    game.Tick();
    CHECK(game.TakeEvents() == LossEvents());
    CHECK(Lives == lives);
    CHECK(BallAt(game) == Point{1, 370});
  }
  Lives = 3;
  game.Key(VK_UP);
  game.Tick();
  CHECK(game.TakeEvents() == Events{});
  CHECK(Lives == 3);
}

// The step that takes the enemy to 0 puts it back at 780 in the same step.
TEST_CASE("enemy is never at zero") {
  Game game(MapWith({}));
  game.form->Loptica->SetLeft(400);  // out of the enemy's way at the left end
  game.form->Govno->SetLeft(12);
  std::vector<int> lefts, cells;
  for (int i = 0; i < 4; ++i) {
    game.Tick();
    lefts.push_back(game.form->Govno->Left());
    cells.push_back(EnemyCell);
  }
  CHECK(lefts == std::vector<int>{8, 4, 780, 776});
  CHECK(cells == std::vector<int>{1, 1, 40, 40});
}

// Where the bird turns, and where its call shows: Label5 follows the bird's
// place as the tick before left it.
TEST_CASE("bird sweep") {
  struct Row {
    const char* name;
    int birdX, birdStep;
    std::vector<int> places;
    std::vector<bool> calls;
  };
  // clang-format off
  const Row rows[] = {
      {"left turning point", 52, -1, {51, 50, 51, 52}, {true, true, false, true}},
      {"right turning point", 298, 1, {299, 300, 299, 298}, {false, false, false, false}},
      {"call's right edge", 151, -1, {150, 149, 148}, {false, false, true}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(MapWith({}));
      game.form->Loptica->SetLeft(400);
      BirdX = row.birdX;
      BirdStep = row.birdStep;
      game.form->Ptica->SetLeft(row.birdX);
      std::vector<int> seenPlaces;
      std::vector<bool> seenCalls;
      for (std::size_t i = 0; i < row.places.size(); ++i) {
        game.Tick();
        seenPlaces.push_back(BirdX);
        seenCalls.push_back(game.form->Label5->Visible());
        CHECK(game.form->Ptica->Left() == BirdX);
      }
      CHECK(seenPlaces == row.places);
      CHECK(seenCalls == row.calls);
    }
  }
}
