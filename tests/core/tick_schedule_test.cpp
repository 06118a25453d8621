// The timers' ticks on a fake clock: at their own phase however late they
// are taken, one waiting at most, the periods that end while it waits lost.
#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>

#include "core/support/printing.h"
#include "scene/tick_schedule.h"

using namespace vipsor;
using namespace std::chrono_literals;

namespace {

using Times = std::vector<int>;  // ms since both timers were armed

Times operator+(Times first, const Times& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The thread is held from `from` to `to`, by no handler of a timer: the
// process stopped, or the set-up running before its error box opens.
struct HoldUp {
  int from;
  int to;
};
// The handler of the first tick of the game timer (or the countdown's)
// taken at or after `from` runs for `ms`.
struct Blocking {
  bool countdown;
  int from;
  int ms;
};
struct Timeline {
  std::vector<HoldUp> holdUps;
  std::vector<Blocking> blocking;
};

// The game's two timers on a fake clock, taken as an event loop takes them:
// it sleeps until a tick falls due, then takes in one round every tick
// waiting then, the earliest due first, each at the moment its turn comes.
// Any loop does that, the error box's as well as the program's.
struct Ticks {
  Times game;
  Times countdown;
};
Ticks Run(const Timeline& timeline, int until) {
  TickSchedule game(0ms, 100ms);
  TickSchedule countdown(0ms, 1000ms);
  std::vector<Blocking> blocking = timeline.blocking;
  Ticks taken;
  std::chrono::milliseconds now = 0ms;
  while (true) {
    now = std::max(
        now, std::chrono::duration_cast<std::chrono::milliseconds>(std::min(game.Due(), countdown.Due())));
    for (const HoldUp& holdUp : timeline.holdUps) {
      if (holdUp.from <= now.count() && now.count() < holdUp.to) now = std::chrono::milliseconds(holdUp.to);
    }
    if (now.count() > until) return taken;
    std::vector<bool> round;  // which timer's tick, in the order taken
    if (game.Waiting(now)) round.push_back(false);
    if (countdown.Waiting(now))
      round.insert(countdown.Due() < game.Due() ? round.begin() : round.end(), true);
    for (const bool isCountdown : round) {
      (isCountdown ? taken.countdown : taken.game).push_back(static_cast<int>(now.count()));
      (isCountdown ? countdown : game).Take(now);
      const auto blocks = std::find_if(blocking.begin(), blocking.end(), [&](const Blocking& block) {
        return block.countdown == isCountdown && block.from <= now.count();
      });
      if (blocks != blocking.end()) {
        now += std::chrono::milliseconds(blocks->ms);
        blocking.erase(blocks);
      }
    }
  }
}

// first, first + step, … up to last.
Times Every(int first, int last, int step = 100) {
  Times times;
  for (int at = first; at <= last; at += step) times.push_back(at);
  return times;
}

Times Within(const Times& times, int from, int until) {
  Times within;
  std::copy_if(times.begin(), times.end(), std::back_inserter(within),
               [&](int at) { return from <= at && at <= until; });
  return within;
}

}  // namespace

// Each row: what holds the thread, the stretch of time looked at, and the
// ticks of the game timer (100 ms) and the countdown (1000 ms) in it.
TEST_CASE("ticks keep their phase") {
  struct Row {
    const char* name;
    Timeline timeline;
    int from, until;
    Times game, countdown;
  };
  // clang-format off
  const Row rows[] = {
      {"idle", {}, 0, 2000, Every(100, 2000), {1000, 2000}},
      // The tick due in the hold-up comes at its end, the next at its own time.
      {"70 ms across a period's end", {{{2350, 2420}}, {}}, 2050, 2700,
       Every(2100, 2300) + Times{2420} + Every(2500, 2700), {}},
      {"650 ms over the countdown's tick", {{{2655, 3305}}, {}}, 2050, 4100,
       Every(2100, 2600) + Times{3305} + Every(3400, 4100), {3305, 4000}},
      // 2400 and 2500 end in it: one tick for both, then 2600 at its time.
      {"250 ms, two periods end", {{{2330, 2580}}, {}}, 2050, 2800,
       Every(2100, 2300) + Times{2580} + Every(2600, 2800), {}},
      // A fall at 1500: one tick of each timer after the pause, not one for
      // every period that passed.
      {"own handler blocks 2000 ms", {{}, {{false, 1500, 2000}}}, 1450, 4200,
       Times{1500} + Every(3500, 4200), {3500, 4000}},
      // The countdown was due in the round of the fall, after it: it is taken
      // once the pause is over, and that one tick stands for every period that
      // ended meanwhile, the one ending at 4000 included.
      {"other's handler blocks 2000 ms", {{}, {{false, 2000, 2000}}}, 1950, 5000,
       Times{2000} + Every(4000, 5000), {4000, 5000}},
      {"both due at once", {{{1950, 2050}}, {}}, 1850, 3000,
       Times{1900, 2050} + Every(2100, 3000), {2050, 3000}},
      // The set-up holds the thread for 250 ms, then its box's loop takes the
      // ticks; a hit behind the box pauses it.
      {"error box's loop", {{{0, 250}}, {{false, 1900, 2000}}}, 0, 4100,
       Times{250} + Every(300, 1900) + Every(3900, 4100), {1000, 3900, 4000}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      const Ticks taken = Run(row.timeline, row.until);
      CHECK(Within(taken.game, row.from, row.until) == row.game);
      CHECK(Within(taken.countdown, row.from, row.until) == row.countdown);
    }
  }
}

// A tick that fires a hair early, as rounding may make it, is still the one
// tick of its period.
TEST_CASE("an early tick takes only its own period") {
  TickSchedule schedule(0ms, 100ms);
  schedule.Take(99'500us);
  CHECK(schedule.Due() == TickSchedule::Time(200ms));
}
