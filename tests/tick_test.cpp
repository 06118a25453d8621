// The game tick: its fourteen steps, the fall, the hit and the end of the game,
// seen through a host that records pauses, forced repaints and close requests.
#include <QtTest>

#include "support/game_fixture.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// The scene and state that a loss shows on the screen through its pause.
struct Moment {
  int ballLeft = 0, ballTop = 0;
  TColor panel = 0, pen = 0, brush = 0;
  bool splash = false;
  QPoint splashAt;
  bool hitLabel = false;
  QPoint hitLabelAt;
  int enemyLeft = 0;
  int lives = 0, timeLeft = 0;
  QString livesShown;

  bool operator==(const Moment&) const = default;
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

char* toString(const Moment& m) {
  return QTest::toString(
      QStringLiteral("ball %1,%2 panel %3 pen %4 brush %5 splash %6 at %7,%8 hit %9 at %10,%11 "
                     "enemy %12 lives %13 time %14 \"%15\"")
          .arg(m.ballLeft)
          .arg(m.ballTop)
          .arg(m.panel)
          .arg(m.pen)
          .arg(m.brush)
          .arg(m.splash)
          .arg(m.splashAt.x())
          .arg(m.splashAt.y())
          .arg(m.hitLabel)
          .arg(m.hitLabelAt.x())
          .arg(m.hitLabelAt.y())
          .arg(m.enemyLeft)
          .arg(m.lives)
          .arg(m.timeLeft)
          .arg(m.livesShown));
}

}  // namespace

Q_DECLARE_METATYPE(Moment)

class TickTest : public QObject {
  Q_OBJECT
 private slots:
  void firstTick();
  void loss_data();
  void loss();
  void fallAndHitInOneTick();
  void lastLifeEndsTheGameInTheNextTick();
  void whenTheGameEnds_data();
  void whenTheGameEnds();
  void jump_data();
  void jump();
  void conveyorOntoAHole_data();
  void conveyorOntoAHole();
  void holeInCellOne();
  void enemyIsNeverAtZero();
  void birdSweep_data();
  void birdSweep();
};

void TickTest::firstTick() {
  Game game(MapWith({}));
  game.Tick();
  QCOMPARE(game.form->Govno->Left(), 776);
  QCOMPARE(EnemyCell, 40);
  QCOMPARE(game.form->Label5->Visible(), false);
  QCOMPARE(BirdX, 599);
  QCOMPARE(game.form->Ptica->Left(), 599);
  QCOMPARE(BallCell, 1);
  QCOMPARE(game.form->Label1->Caption(), QStringLiteral("1"));
  QCOMPARE(game.form->Label3->Caption(), QStringLiteral("LIVES: 3"));
  QCOMPARE(MoveReady, true);
  QCOMPARE(game.TakeEvents(), QStringList());
}

// The ball stands in cell 3 (Left 41) with 57 seconds left; it either sinks
// into a hole there or the enemy arrives in that cell.
// clang-format off
void TickTest::loss_data() {
  QTest::addColumn<QByteArray>("map");
  QTest::addColumn<int>("enemyLeft");
  QTest::addColumn<Moment>("inThePause");
  QTest::addColumn<Moment>("afterwards");

  QTest::newRow("fall") << MapWith({{3, '0'}}) << 404
                        << Moment{41,   420,  kWaterColour, clRed, clRed, true, {41, 450}, false, {40, 328},
                                  400,  2,    100,          "LIVES: 3"}
                        << Moment{1,    370,  clMoneyGreen, clGreen, clGreen, false, {41, 450}, false, {40, 328},
                                  400,  2,    100,          "LIVES: 3"};
  QTest::newRow("hit") << MapWith({}) << 45
                       << Moment{41,  370,  clMoneyGreen, clYellow, clYellow, false, {160, 449}, true, {41, 340},
                                 41,  2,    100,          "LIVES: 3"}
                       << Moment{1,   370,  clMoneyGreen, clGreen, clGreen, false, {160, 449}, false, {41, 340},
                                 780, 2,    100,          "LIVES: 3"};
}
// clang-format on

// A loss draws the scene before it holds the game still; Label3 still shows
// the count from before the loss until the next tick.
void TickTest::loss() {
  QFETCH(QByteArray, map);
  QFETCH(int, enemyLeft);
  QFETCH(Moment, inThePause);
  QFETCH(Moment, afterwards);

  Game game(map);
  game.form->Loptica->SetLeft(41);
  game.form->Govno->SetLeft(enemyLeft);
  TimeLeft = 57;
  QList<Moment> seen;
  game.host.duringPause = [&] { seen << MomentOf(*game.form); };

  game.Tick();
  QCOMPARE(game.TakeEvents(), LossEvents());
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0], inThePause);
  QCOMPARE(MomentOf(*game.form), afterwards);

  game.Tick();
  QCOMPARE(game.form->Label3->Caption(), QStringLiteral("LIVES: 2"));
}

// The enemy is in the cell of the hole the ball drops into: both losses
// happen, the fall first.
void TickTest::fallAndHitInOneTick() {
  Game game(MapWith({{2, '0'}}));
  game.form->Loptica->SetLeft(21);
  game.form->Govno->SetLeft(25);  // 21 after its step: cell 2
  QList<Moment> seen;
  game.host.duringPause = [&] { seen << MomentOf(*game.form); };

  game.Tick();
  QCOMPARE(game.TakeEvents(), LossEvents() + LossEvents());
  QCOMPARE(seen.size(), 2);
  QCOMPARE(seen[0].lives, 2);
  QCOMPARE(seen[0].ballTop, 420);
  // The fall has put the ball home, so the hit label stands above home.
  QCOMPARE(seen[1].lives, 1);
  QCOMPARE(seen[1].hitLabel, true);
  QCOMPARE(seen[1].hitLabelAt, QPoint(1, 340));
  QCOMPARE(seen[1].brush, clYellow);
  QCOMPARE(Lives, 1);
  QCOMPARE(game.form->Govno->Left(), 780);
  QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(1, 370));
}

// The tick of the last loss asks no close; the next one does and goes on:
// the ball, back on the hole of cell 1, falls again, and the count below
// zero is shown with its sign.
void TickTest::lastLifeEndsTheGameInTheNextTick() {
  Game game(MapWith({{1, '0'}}));
  Lives = 1;
  game.Tick();
  QCOMPARE(game.TakeEvents(), LossEvents());
  QCOMPARE(Lives, 0);
  QCOMPARE(game.form->Label3->Caption(), QStringLiteral("LIVES: 1"));

  game.Tick();
  QCOMPARE(game.form->Label3->Caption(), QStringLiteral("LIVES: 0"));
  QCOMPARE(game.TakeEvents(), QStringList{"close"} + LossEvents());
  QCOMPARE(Lives, -1);

  game.Tick();
  QCOMPARE(game.form->Label3->Caption(), QStringLiteral("LIVES: -1"));
  QCOMPARE(game.TakeEvents().first(), QStringLiteral("close"));
}

// One tick, from a placed ball, enemy and counters, and what it asks of the
// shell.
// clang-format off
void TickTest::whenTheGameEnds_data() {
  QTest::addColumn<QByteArray>("map");
  QTest::addColumn<int>("ballLeft");
  QTest::addColumn<int>("enemyLeft");
  QTest::addColumn<int>("lives");
  QTest::addColumn<int>("timeLeft");
  QTest::addColumn<bool>("jump");
  QTest::addColumn<QStringList>("events");

  const QByteArray plain = MapWith({});
  const QStringList close{"close"};
  const QStringList none;
  QTest::newRow("playing on") << plain << 1 << 400 << 1 << 1 << false << none;
  QTest::newRow("no lives left") << plain << 1 << 400 << 0 << 50 << false << close;
  QTest::newRow("time out") << plain << 1 << 400 << 3 << 0 << false << close;
  QTest::newRow("time out, then a fall") << MapWith({{1, '0'}}) << 1 << 400 << 3 << 0 << false
                                         << close + LossEvents();
  QTest::newRow("time out, then a hit") << plain << 1 << 12 << 3 << 0 << false << close + LossEvents();
  QTest::newRow("cell 39") << plain << 770 << 400 << 3 << 50 << false << none;
  QTest::newRow("cell 40") << plain << 771 << 400 << 3 << 50 << false << close;
  QTest::newRow("fall in cell 40") << MapWith({{40, '0'}}) << 781 << 400 << 3 << 50 << false
                                   << LossEvents() + close;
  QTest::newRow("hit in cell 40") << plain << 781 << 780 << 3 << 50 << false << LossEvents() + close;
  QTest::newRow("take-off into cell 40, over a hole") << MapWith({{40, '0'}}) << 761 << 780 << 3 << 50 << true
                                                      << close;
}
// clang-format on

void TickTest::whenTheGameEnds() {
  QFETCH(QByteArray, map);
  QFETCH(int, ballLeft);
  QFETCH(int, enemyLeft);
  QFETCH(int, lives);
  QFETCH(int, timeLeft);
  QFETCH(bool, jump);
  QFETCH(QStringList, events);

  Game game(map);
  game.form->Loptica->SetLeft(ballLeft);
  game.form->Govno->SetLeft(enemyLeft);
  Lives = lives;
  TimeLeft = timeLeft;
  if (jump) game.Key(VK_UP);
  game.Tick();
  QCOMPARE(game.TakeEvents(), events);
}

// A jump passes cell 2 in the air and lands in cell 3; neither the hole nor
// the enemy is looked at in the take-off tick, and a conveyor carries the
// ball only once it has landed.
// clang-format off
void TickTest::jump_data() {
  QTest::addColumn<QByteArray>("map");
  QTest::addColumn<int>("enemyLeft");
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("takeOff");
  QTest::addColumn<int>("landed");
  QTest::addColumn<QStringList>("landing");

  QTest::newRow("over a hole") << MapWith({{2, '0'}}) << 400 << 1 << 17 << 33 << QStringList();
  QTest::newRow("over the enemy") << MapWith({}) << 29 << 1 << 17 << 33 << QStringList();  // cell 2 in both ticks
  QTest::newRow("onto a hole") << MapWith({{3, '0'}}) << 400 << 1 << 17 << 33 << LossEvents();
  QTest::newRow("onto the enemy") << MapWith({}) << 52 << 1 << 17 << 33 << LossEvents();  // cell 3 in both ticks
  QTest::newRow("along conveyors") << MapWith({}, '2') << 400 << 11 << 27 << 44 << QStringList();
}
// clang-format on

void TickTest::jump() {
  QFETCH(QByteArray, map);
  QFETCH(int, enemyLeft);
  QFETCH(int, from);
  QFETCH(int, takeOff);
  QFETCH(int, landed);
  QFETCH(QStringList, landing);

  Game game(map);
  game.form->Loptica->SetLeft(from);
  game.form->Govno->SetLeft(enemyLeft);
  game.Key(VK_UP);
  QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(from, 370));  // the key only asks

  game.Tick();
  QCOMPARE(game.TakeEvents(), QStringList());
  QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(takeOff, 360));
  QCOMPARE(BallCell, 2);
  QCOMPARE(game.form->Label1->Caption(), QStringLiteral("2"));  // the cell of this tick, not the last
  QCOMPARE(JumpPhase, 2);
  QCOMPARE(JumpWait, 1);
  QCOMPARE(Jumping, true);

  QList<QPoint> inThePause;
  game.host.duringPause = [&] { inThePause << game.form->Loptica->BoundsRect().topLeft(); };
  game.Tick();
  QCOMPARE(game.TakeEvents(), landing);
  QCOMPARE(BallCell, 3);
  QCOMPARE(JumpPhase, 0);
  QCOMPARE(JumpWait, 0);
  QCOMPARE(Jumping, false);
  if (landing.isEmpty())
    QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(landed, 370));
  else
    QCOMPARE(inThePause.first().x(), landed);
}

// The conveyor of cell 3 carries the ball from 50 to 51, which is cell 4, a
// hole: it falls in the next tick, unless a jump takes off in that tick.
// clang-format off
void TickTest::conveyorOntoAHole_data() {
  QTest::addColumn<Word>("keyBetween");
  QTest::addColumn<QStringList>("nextTick");
  QTest::addColumn<QPoint>("ballAfter");

  QTest::newRow("no key") << Word(0) << LossEvents() << QPoint(1, 370);
  QTest::newRow("a jump") << VK_UP << QStringList() << QPoint(67, 360);
}
// clang-format on

void TickTest::conveyorOntoAHole() {
  QFETCH(Word, keyBetween);
  QFETCH(QStringList, nextTick);
  QFETCH(QPoint, ballAfter);

  Game game(MapWith({{3, '2'}, {4, '0'}}));
  game.form->Loptica->SetLeft(50);
  game.Tick();
  QCOMPARE(BallCell, 3);
  QCOMPARE(game.form->Loptica->Left(), 51);
  QCOMPARE(game.TakeEvents(), QStringList());

  if (keyBetween) game.Key(keyBetween);
  game.Tick();
  QCOMPARE(BallCell, 4);
  QCOMPARE(game.TakeEvents(), nextTick);
  QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), ballAfter);
}

// Home is on the hole: the ball falls in every tick until a jump lifts it.
void TickTest::holeInCellOne() {
  Game game(MapWith({{1, '0'}}));
  for (int lives = 2; lives >= 0; --lives) {
    game.Tick();
    QCOMPARE(game.TakeEvents(), LossEvents());
    QCOMPARE(Lives, lives);
    QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(1, 370));
  }
  Lives = 3;
  game.Key(VK_UP);
  game.Tick();
  QCOMPARE(game.TakeEvents(), QStringList());
  QCOMPARE(Lives, 3);
}

// The step that takes the enemy to 0 puts it back at 780 in the same step.
void TickTest::enemyIsNeverAtZero() {
  Game game(MapWith({}));
  game.form->Loptica->SetLeft(400);  // out of the enemy's way at the left end
  game.form->Govno->SetLeft(12);
  QList<int> lefts, cells;
  for (int i = 0; i < 4; ++i) {
    game.Tick();
    lefts << game.form->Govno->Left();
    cells << EnemyCell;
  }
  QCOMPARE(lefts, (QList<int>{8, 4, 780, 776}));
  QCOMPARE(cells, (QList<int>{1, 1, 40, 40}));
}

// Where the bird turns, and where its call shows: Label5 follows the bird's
// place as the tick before left it.
// clang-format off
void TickTest::birdSweep_data() {
  QTest::addColumn<int>("birdX");
  QTest::addColumn<int>("birdStep");
  QTest::addColumn<QList<int>>("places");
  QTest::addColumn<QList<bool>>("calls");

  QTest::newRow("left turning point") << 52 << -1 << QList<int>{51, 50, 51, 52}
                                      << QList<bool>{true, true, false, true};
  QTest::newRow("right turning point") << 298 << 1 << QList<int>{299, 300, 299, 298}
                                       << QList<bool>{false, false, false, false};
  QTest::newRow("call's right edge") << 151 << -1 << QList<int>{150, 149, 148}
                                     << QList<bool>{false, false, true};
}
// clang-format on

void TickTest::birdSweep() {
  QFETCH(int, birdX);
  QFETCH(int, birdStep);
  QFETCH(QList<int>, places);
  QFETCH(QList<bool>, calls);

  Game game(MapWith({}));
  game.form->Loptica->SetLeft(400);
  BirdX = birdX;
  BirdStep = birdStep;
  game.form->Ptica->SetLeft(birdX);
  QList<int> seenPlaces;
  QList<bool> seenCalls;
  for (int i = 0; i < places.size(); ++i) {
    game.Tick();
    seenPlaces << BirdX;
    seenCalls << game.form->Label5->Visible();
    QCOMPARE(game.form->Ptica->Left(), BirdX);
  }
  QCOMPARE(seenPlaces, places);
  QCOMPARE(seenCalls, calls);
}

QTEST_MAIN(TickTest)
#include "tick_test.moc"
