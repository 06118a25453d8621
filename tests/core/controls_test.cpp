// The player's keys: one action between two ticks, and which keys act.
#include <doctest/doctest.h>

#include <vector>

#include "core/support/game_fixture.h"
#include "core/support/printing.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

constexpr Word kSpace = 32;
constexpr Word kLetterA = 65;

Point BallAt(const Game& game) {
  return game.form->Loptica->BoundsRect().TopLeft();
}

}  // namespace

// The latch is open on entry; the ball stands on the track at Top 370.
TEST_CASE("one key") {
  struct Row {
    const char* name;
    int ballLeft;
    int jumpPhase;  // with Jumping set alike
    Word key;
    TShiftState shift;
    int leftAfter;
    bool latchOpen, jumpAsked;
  };
  // clang-format off
  const Row rows[] = {
      {"Right", 1, 0, VK_RIGHT, 0, 6, false, false},
      {"Left", 11, 0, VK_LEFT, 0, 6, false, false},
      {"Left at home", 1, 0, VK_LEFT, 0, 1, true, false},
      {"Left from 2", 2, 0, VK_LEFT, 0, -3, false, false},
      {"Left from 6", 6, 0, VK_LEFT, 0, 1, false, false},
      {"Left at -3", -3, 0, VK_LEFT, 0, -3, true, false},
      {"Up", 1, 0, VK_UP, 0, 1, false, true},
      {"Down", 11, 0, VK_DOWN, 0, 11, true, false},
      {"space", 11, 0, kSpace, 0, 11, true, false},
      {"A", 11, 0, kLetterA, 0, 11, true, false},
      {"Shift+Right", 11, 0, VK_RIGHT, ssShift, 16, false, false},
      {"Ctrl+Right", 11, 0, VK_RIGHT, ssCtrl, 16, false, false},
      {"Shift+Ctrl+Left", 11, 0, VK_LEFT, ssShift | ssCtrl, 6, false, false},
      {"Alt+Up", 11, 0, VK_UP, ssAlt, 11, false, true},
      {"Right before take-off", 11, 1, VK_RIGHT, 0, 11, true, false},
      {"Left in the air", 27, 2, VK_LEFT, 0, 27, true, false},
      {"Up in the air", 27, 2, VK_UP, 0, 27, true, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(MapWith({}));
      game.form->Loptica->SetLeft(row.ballLeft);
      JumpPhase = row.jumpPhase;
      Jumping = row.jumpPhase != 0;
      const int top = game.form->Loptica->Top();

      Word pressed = row.key;
      game.form->FormKeyDown(pressed, row.shift);
      CHECK(pressed == row.key);  // read, never changed
      CHECK(game.form->Loptica->Left() == row.leftAfter);
      CHECK(game.form->Loptica->Top() == top);
      CHECK(MoveReady == row.latchOpen);
      if (row.jumpPhase == 0) {
        CHECK(JumpPhase == (row.jumpAsked ? 1 : 0));
        CHECK(Jumping == row.jumpAsked);
      } else {
        CHECK(JumpPhase == row.jumpPhase);
      }
      CHECK(BallCell == 1);  // the cell waits for the tick
      CHECK(game.TakeEvents() == Events{});
    }
  }
}

// Keys pressed between two ticks; the first accepted one closes the latch,
// the tick opens it again.
TEST_CASE("keys within one tick") {
  struct Row {
    const char* name;
    int ballLeft;
    std::vector<Word> keys;
    int leftAfter;
    bool jumpAsked;
  };
  // clang-format off
  const Row rows[] = {
      {"Left then Right", 11, {VK_LEFT, VK_RIGHT}, 6, false},
      {"Right then Up", 11, {VK_RIGHT, VK_UP}, 16, false},
      {"Up then Right", 11, {VK_UP, VK_RIGHT}, 11, true},
      {"Left at home then Right", 1, {VK_LEFT, VK_RIGHT}, 6, false},
      {"Left at home then Up", 1, {VK_LEFT, VK_UP}, 1, true},
      {"Down then Right", 11, {VK_DOWN, VK_RIGHT}, 16, false},
      {"Right held, repeats", 11, {VK_RIGHT, VK_RIGHT, VK_RIGHT}, 16, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(MapWith({}));
      game.form->Loptica->SetLeft(row.ballLeft);
      for (const Word key : row.keys) game.Key(key);
      CHECK(game.form->Loptica->Left() == row.leftAfter);
      CHECK(Jumping == row.jumpAsked);
      CHECK(MoveReady == false);

      // After the tick the next key acts again.
      game.Tick();
      CHECK(MoveReady == true);
    }
  }
}

// An Up in the air is dropped: after the landing no second jump starts.
TEST_CASE("Up during a jump is not remembered") {
  Game game(MapWith({}));
  game.Key(VK_UP);
  game.Tick();  // take-off
  CHECK(MoveReady == true);
  game.Key(VK_UP);
  CHECK(JumpPhase == 2);
  game.Tick();  // landing
  CHECK(BallAt(game) == Point{33, 370});
  game.Tick();
  CHECK(BallAt(game) == Point{33, 370});
  CHECK(Jumping == false);

  // A key after the landing starts the next jump.
  game.Key(VK_UP);
  game.Tick();
  CHECK(BallAt(game) == Point{49, 360});
}
