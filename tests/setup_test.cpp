// The new-game set-up: the start values the window's create handler gives.
#include <QtTest>
#include <variant>
#include <vector>

#include "scene/layout.h"
#include "scene/layout_error.h"
#include "support/game_fixture.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

// The kind of object a layout row makes, by the name its errors give it.
QString KindOf(const ObjectEntry& entry) {
  struct {
    const char* operator()(const ShapeEntry&) const { return TShape::kKindName; }
    const char* operator()(const LabelEntry&) const { return TLabel::kKindName; }
    const char* operator()(const ImageEntry&) const { return TImage::kKindName; }
    const char* operator()(const PanelEntry&) const { return TPanel::kKindName; }
    const char* operator()(const TimerEntry&) const { return TTimer::kKindName; }
  } kind;
  return QLatin1String(std::visit(kind, entry.kind));
}

}  // namespace

class SetupTest : public QObject {
  Q_OBJECT
 private slots:
  void startValues();
  void stateBeforeTheSetUp();
  void resetPutsEveryVariableBack();
  void windowWithoutAnObjectOfItsLayoutFailsAsItIsMade_data();
  void windowWithoutAnObjectOfItsLayoutFailsAsItIsMade();
  void cellRuleRoundsHalvesToEven_data();
  void cellRuleRoundsHalvesToEven();
  void eachTimerCallsItsOwnHandler_data();
  void eachTimerCallsItsOwnHandler();
};

void SetupTest::startValues() {
  Game game(MapWith({{2, '2'}, {3, '0'}}));
  const TForm1& form = *game.form;
  QCOMPARE(form.DoubleBuffered(), true);
  QCOMPARE(TimeLeft, 100);
  QCOMPARE(form.Label2->Visible(), false);
  QCOMPARE(Lives, 3);
  QCOMPARE(MoveReady, true);
  QCOMPARE(Jumping, false);
  QCOMPARE(BirdX, 600);
  QCOMPARE(form.Ptica->Left(), 600);
  QCOMPARE(BirdStep, -1);
  QCOMPARE(BallCell, 1);
  QCOMPARE(Track[2], '2');
  QCOMPARE(Track[3], '0');
  // Left for the first tick to set.
  QCOMPARE(JumpPhase, 0);
  QCOMPARE(JumpWait, 0);
  QCOMPARE(EnemyCell, 0);
  QCOMPARE(form.Label3->Caption(), QStringLiteral("Label3"));
  QCOMPARE(form.Label4->Caption(), QString::fromUtf8("Po\u010Detak!"));
  QCOMPARE(form.Label5->Visible(), false);
  QCOMPARE(form.Label6->Visible(), false);
  QCOMPARE(form.Loptica->BoundsRect().topLeft(), QPoint(1, 370));
  QCOMPARE(form.Govno->Left(), 780);
  QCOMPARE(game.TakeEvents(), QStringList());
}

// Building the window alone changes no game state: the program-start zeros
// hold until the create handler runs.
void SetupTest::stateBeforeTheSetUp() {
  ResetGameState();
  RecordingHost host;
  TForm1 form(host);
  QCOMPARE(Lives, 0);
  QCOMPARE(TimeLeft, 0);
  QCOMPARE(BirdX, 0);
  QCOMPARE(MoveReady, false);
  QCOMPARE(Track[1], '\0');
  QCOMPARE(form.Label2->Visible(), true);
  QCOMPARE(form.DoubleBuffered(), false);
  QCOMPARE(form.findChild<QObject*>(QStringLiteral("Put1")), nullptr);
}

// A fresh game in the same process starts from the program-start zeros,
// whatever the game before it left.
void SetupTest::resetPutsEveryVariableBack() {
  Track.Set(1, '1');
  BallCell = EnemyCell = Lives = TimeLeft = BirdX = BirdStep = JumpPhase = JumpWait = 7;
  MoveReady = Jumping = true;
  ResetGameState();
  QVERIFY(Track == TrackCells{});
  QCOMPARE(BallCell, 0);
  QCOMPARE(EnemyCell, 0);
  QCOMPARE(Lives, 0);
  QCOMPARE(TimeLeft, 0);
  QCOMPARE(BirdX, 0);
  QCOMPARE(BirdStep, 0);
  QCOMPARE(MoveReady, false);
  QCOMPARE(Jumping, false);
  QCOMPARE(JumpPhase, 0);
  QCOMPARE(JumpWait, 0);
}

// The window holds every object of its layout: a layout without one stops
// the window as it is made, naming what it misses, never later.
void SetupTest::windowWithoutAnObjectOfItsLayoutFailsAsItIsMade_data() {
  QTest::addColumn<QString>("missing");
  QTest::addColumn<QString>("message");
  for (const ObjectEntry& entry : GameLayout().objects) {
    QTest::newRow(entry.name)
        << QString::fromLatin1(entry.name)
        << QStringLiteral("the layout has no %1 named %2").arg(KindOf(entry), entry.name);
  }
}
void SetupTest::windowWithoutAnObjectOfItsLayoutFailsAsItIsMade() {
  QFETCH(QString, missing);
  QFETCH(QString, message);
  std::vector<ObjectEntry> objects;
  for (const ObjectEntry& entry : GameLayout().objects) {
    if (QLatin1String(entry.name) != missing) objects.push_back(entry);
  }
  RecordingHost host;
  QString error;
  try {
    TForm1 form(host, Layout{GameLayout().window, objects});
  } catch (const LayoutError& thrown) {
    error = QString::fromStdString(thrown.what());
  }
  QCOMPARE(error, message);
}

// An object's cell, from its Left.
// clang-format off
void SetupTest::cellRuleRoundsHalvesToEven_data() {
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("cell");
  QTest::newRow("-3") << -3 << 1;
  QTest::newRow("1") << 1 << 1;
  QTest::newRow("9") << 9 << 1;
  QTest::newRow("10") << 10 << 1;
  QTest::newRow("11") << 11 << 2;
  QTest::newRow("30") << 30 << 3;
  QTest::newRow("50") << 50 << 3;
  QTest::newRow("70") << 70 << 5;
  QTest::newRow("90") << 90 << 5;
  QTest::newRow("770") << 770 << 39;
  QTest::newRow("771") << 771 << 40;
  QTest::newRow("780") << 780 << 40;
  QTest::newRow("787") << 787 << 40;
  QTest::newRow("-10") << -10 << 1;
  QTest::newRow("-11") << -11 << 0;
}
// clang-format on
void SetupTest::cellRuleRoundsHalvesToEven() {
  QFETCH(int, left);
  QFETCH(int, cell);
  QCOMPARE(CellOf(left), cell);
}

// Each timer of the layout, alone and on the real clock, runs its own
// handler: the game tick moves the enemy, the countdown counts the time down.
void SetupTest::eachTimerCallsItsOwnHandler_data() {
  QTest::addColumn<QString>("timer");
  QTest::addColumn<int>("enemyLeft");
  QTest::addColumn<int>("timeLeft");
  QTest::newRow("Timer1, the game tick") << QStringLiteral("Timer1") << 776 << 100;
  QTest::newRow("Vreme, the countdown") << QStringLiteral("Vreme") << 780 << 99;
}
void SetupTest::eachTimerCallsItsOwnHandler() {
  QFETCH(QString, timer);
  QFETCH(int, enemyLeft);
  QFETCH(int, timeLeft);
  Game game(MapWith({}));
  TForm1& form = *game.form;
  form.Timer1->SetEnabled(false);
  form.Vreme->SetEnabled(false);
  TTimer& ticking = *form.Require<TTimer>(timer);
  int ticks = 0;
  form.SetDelivery([&](EventKind, const TForm::Handler& handler) {
    // One tick only.
    ticking.SetEnabled(false);
    ++ticks;
    handler();
  });
  ticking.SetEnabled(true);
  QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 2000);
  QCOMPARE(form.Govno->Left(), enemyLeft);
  QCOMPARE(TimeLeft, timeLeft);
}

QTEST_MAIN(SetupTest)
#include "setup_test.moc"
