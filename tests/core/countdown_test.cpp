// The countdown clock: one second off every countdown tick, shown in Label4.
#include <doctest/doctest.h>

#include <algorithm>
#include <vector>

#include "core/support/game_fixture.h"
#include "core/support/printing.h"

using namespace vipsor;
using namespace vipsor::testing;

TEST_CASE("counts") {
  struct Row {
    const char* name;
    int ticks;
    Text shown;
    bool gameTickCloses;
  };
  const Row rows[] = {
      {"none yet", 0, u"Po\u010Detak!", false},
      {"first", 1, u"Vreme: 99", false},
      {"ten", 10, u"Vreme: 90", false},
      {"ninety-nine", 99, u"Vreme: 1", false},
      {"time out", 100, u"Vreme: 0", true},
      // The game tick would have closed the window by now; the clock itself
      // has no lower bound.
      {"past zero", 101, u"Vreme: -1", true},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(MapWith({}));
      for (int i = 0; i < row.ticks; ++i) game.form->VremeTimer();
      CHECK(game.form->Label4->Caption() == row.shown);
      CHECK(TimeLeft == 100 - row.ticks);
      CHECK(game.TakeEvents() == Events{});

      game.Tick();
      const Events events = game.TakeEvents();
      CHECK((std::find(events.begin(), events.end(), "close") != events.end()) == row.gameTickCloses);
    }
  }
}

// A loss gives a fresh 100 seconds but leaves the display alone through its
// pause; the next countdown tick shows 99.
TEST_CASE("starts again after a loss") {
  struct Row {
    const char* name;
    std::string map;
    int enemyLeft;
  };
  const Row rows[] = {
      {"fall", MapWith({{1, '0'}}), 400},
      {"hit", MapWith({}), 12},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      Game game(row.map);
      for (int i = 0; i < 43; ++i) game.form->VremeTimer();
      CHECK(game.form->Label4->Caption() == u"Vreme: 57");

      std::vector<Text> shownInThePause;
      game.host.duringPause = [&] { shownInThePause.push_back(game.form->Label4->Caption()); };
      game.form->Govno->SetLeft(row.enemyLeft);
      game.Tick();
      CHECK(shownInThePause == std::vector<Text>{u"Vreme: 57"});
      CHECK(TimeLeft == 100);
      CHECK(game.form->Label4->Caption() == u"Vreme: 57");

      game.form->VremeTimer();
      CHECK(game.form->Label4->Caption() == u"Vreme: 99");
    }
  }
}
