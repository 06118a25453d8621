// The timers' ticks: at their own phase however late they are taken, one
// waiting at most, the periods that end while it waits lost.
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "scene/form.h"
#include "scene/tick_schedule.h"
#include "scene/timer.h"

using namespace vipsor;
using namespace std::chrono_literals;

namespace {

using Times = QList<int>;  // ms since both timers were armed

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

// The game's two timers on a fake clock, taken as Qt's event loop takes
// them: it sleeps until a tick falls due, then takes in one round every tick
// waiting then, the earliest due first, each at the moment its turn comes.
// Any loop does that, the error box's as well as the event loop.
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

Q_DECLARE_METATYPE(Timeline)

class TimerTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: what holds the thread, the stretch of time looked at, and the
  // ticks of the game timer (100 ms) and the countdown (1000 ms) in it.
  // clang-format off
  void ticksKeepTheirPhase_data() {
    QTest::addColumn<Timeline>("timeline");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("until");
    QTest::addColumn<Times>("game");
    QTest::addColumn<Times>("countdown");

    QTest::newRow("idle") << Timeline{} << 0 << 2000 << Every(100, 2000) << Times{1000, 2000};
    // The tick due in the hold-up comes at its end, the next at its own time.
    QTest::newRow("70 ms across a period's end")
        << Timeline{{{2350, 2420}}, {}} << 2050 << 2700 << Every(2100, 2300) + Times{2420} + Every(2500, 2700)
        << Times{};
    QTest::newRow("650 ms over the countdown's tick")
        << Timeline{{{2655, 3305}}, {}} << 2050 << 4100 << Every(2100, 2600) + Times{3305} + Every(3400, 4100)
        << Times{3305, 4000};
    // 2400 and 2500 end in it: one tick for both, then 2600 at its time.
    QTest::newRow("250 ms, two periods end")
        << Timeline{{{2330, 2580}}, {}} << 2050 << 2800 << Every(2100, 2300) + Times{2580} + Every(2600, 2800)
        << Times{};
    // A fall at 1500: one tick of each timer after the pause, not one for
    // every period that passed.
    QTest::newRow("own handler blocks 2000 ms")
        << Timeline{{}, {{false, 1500, 2000}}} << 1450 << 4200 << Times{1500} + Every(3500, 4200)
        << Times{3500, 4000};
    // The countdown was due in the round of the fall, after it: it is taken
    // once the pause is over, and that one tick stands for every period that
    // ended meanwhile, the one ending at 4000 included.
    QTest::newRow("other's handler blocks 2000 ms")
        << Timeline{{}, {{false, 2000, 2000}}} << 1950 << 5000 << Times{2000} + Every(4000, 5000)
        << Times{4000, 5000};
    QTest::newRow("both due at once") << Timeline{{{1950, 2050}}, {}} << 1850 << 3000
                                      << Times{1900, 2050} + Every(2100, 3000) << Times{2050, 3000};
    // The set-up holds the thread for 250 ms, then its box's loop takes the
    // ticks; a hit behind the box pauses it.
    QTest::newRow("error box's loop")
        << Timeline{{{0, 250}}, {{false, 1900, 2000}}} << 0 << 4100
        << Times{250} + Every(300, 1900) + Every(3900, 4100) << Times{1000, 3900, 4000};
  }
  // clang-format on
  void ticksKeepTheirPhase() {
    QFETCH(Timeline, timeline);
    QFETCH(int, from);
    QFETCH(int, until);
    QFETCH(Times, game);
    QFETCH(Times, countdown);
    const Ticks taken = Run(timeline, until);
    QCOMPARE(Within(taken.game, from, until), game);
    QCOMPARE(Within(taken.countdown, from, until), countdown);
  }

  // A tick that fires a hair early, as rounding may make it, is still the
  // one tick of its period.
  void anEarlyTickTakesOnlyItsOwnPeriod() {
    TickSchedule schedule(0ms, 100ms);
    schedule.Take(99'500us);
    QCOMPARE(schedule.Due(), TickSchedule::Time(200ms));
  }

  // On the real clock, with the thread held for 70 ms just before a period
  // ends every 700 ms: still ten ticks a second.
  void tenTicksASecondThroughHoldUps() {
    TForm window;
    TTimer timer(window);
    QElapsedTimer clock;
    int ticks = 0;
    timer.SetInterval(100);
    clock.start();
    timer.SetOnTimer([&ticks] { ++ticks; });
    QTimer holdUp;
    holdUp.setTimerType(Qt::PreciseTimer);
    holdUp.setSingleShot(true);
    int nextHoldUp = 95;
    QObject::connect(&holdUp, &QTimer::timeout, [&] {
      QThread::msleep(70);
      nextHoldUp += 700;
      holdUp.start(static_cast<int>(std::max<qint64>(0, nextHoldUp - clock.elapsed())));
    });
    holdUp.start(nextHoldUp);
    QTest::qWait(3050);
    // 30 are due; a busy machine may hold a tick up past the next period.
    QVERIFY2(28 <= ticks && ticks <= 30, qPrintable(QStringLiteral("%1 ticks in 3.05 s").arg(ticks)));
  }

  // On the real clock: the tick that fell due while a handler blocked (a fall
  // or a hit holds the scene still) comes as soon as the handler is done, not
  // a period later.
  void aTickDueDuringABlockingHandlerComesAtItsEnd() {
    TForm window;
    TTimer timer(window);
    QElapsedTimer clock;
    qint64 blockEnded = -1;
    qint64 nextTick = -1;
    timer.SetInterval(100);
    clock.start();
    timer.SetOnTimer([&] {
      if (blockEnded >= 0) {
        if (nextTick < 0) nextTick = clock.elapsed();
        return;
      }
      QThread::msleep(250);
      blockEnded = clock.elapsed();
    });
    QTRY_VERIFY_WITH_TIMEOUT(nextTick >= 0, 2000);
    const qint64 late = nextTick - blockEnded;
    // At once it comes 0 ms after, a period late 100 ms; a loaded machine may
    // add some tens.
    QVERIFY2(late < 50, qPrintable(QStringLiteral("%1 ms after the handler's end").arg(late)));
  }
};

QTEST_MAIN(TimerTest)
#include "timer_test.moc"
