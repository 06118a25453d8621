// The player's keys: one action between two ticks, and which keys act.
#include <QtTest>

#include "support/game_fixture.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

constexpr Word kSpace = 32;
constexpr Word kLetterA = 65;

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT
 private slots:
  void oneKey_data();
  void oneKey();
  void keysWithinOneTick_data();
  void keysWithinOneTick();
  void upDuringAJumpIsNotRemembered();
};

// clang-format off
void ControlsTest::oneKey_data() {
  QTest::addColumn<int>("ballLeft");
  QTest::addColumn<int>("jumpPhase");  // with Jumping set alike
  QTest::addColumn<Word>("key");
  QTest::addColumn<int>("shift");
  QTest::addColumn<int>("leftAfter");
  QTest::addColumn<bool>("latchOpen");
  QTest::addColumn<bool>("jumpAsked");

  QTest::newRow("Right") << 1 << 0 << VK_RIGHT << 0 << 6 << false << false;
  QTest::newRow("Left") << 11 << 0 << VK_LEFT << 0 << 6 << false << false;
  QTest::newRow("Left at home") << 1 << 0 << VK_LEFT << 0 << 1 << true << false;
  QTest::newRow("Left from 2") << 2 << 0 << VK_LEFT << 0 << -3 << false << false;
  QTest::newRow("Left from 6") << 6 << 0 << VK_LEFT << 0 << 1 << false << false;
  QTest::newRow("Left at -3") << -3 << 0 << VK_LEFT << 0 << -3 << true << false;
  QTest::newRow("Up") << 1 << 0 << VK_UP << 0 << 1 << false << true;
  QTest::newRow("Down") << 11 << 0 << VK_DOWN << 0 << 11 << true << false;
  QTest::newRow("space") << 11 << 0 << kSpace << 0 << 11 << true << false;
  QTest::newRow("A") << 11 << 0 << kLetterA << 0 << 11 << true << false;
  QTest::newRow("Shift+Right") << 11 << 0 << VK_RIGHT << int(ssShift) << 16 << false << false;
  QTest::newRow("Ctrl+Right") << 11 << 0 << VK_RIGHT << int(ssCtrl) << 16 << false << false;
  QTest::newRow("Shift+Ctrl+Left") << 11 << 0 << VK_LEFT << int(ssShift | ssCtrl) << 6 << false << false;
  QTest::newRow("Alt+Up") << 11 << 0 << VK_UP << int(ssAlt) << 11 << false << true;
  QTest::newRow("Right before take-off") << 11 << 1 << VK_RIGHT << 0 << 11 << true << false;
  QTest::newRow("Left in the air") << 27 << 2 << VK_LEFT << 0 << 27 << true << false;
  QTest::newRow("Up in the air") << 27 << 2 << VK_UP << 0 << 27 << true << false;
}
// clang-format on

// The latch is open on entry; the ball stands on the track at Top 370.
void ControlsTest::oneKey() {
  QFETCH(int, ballLeft);
  QFETCH(int, jumpPhase);
  QFETCH(Word, key);
  QFETCH(int, shift);
  QFETCH(int, leftAfter);
  QFETCH(bool, latchOpen);
  QFETCH(bool, jumpAsked);

  Game game(MapWith({}));
  game.form->Loptica->SetLeft(ballLeft);
  JumpPhase = jumpPhase;
  Jumping = jumpPhase != 0;
  const int top = game.form->Loptica->Top();

  Word pressed = key;
  game.form->FormKeyDown(pressed, shift);
  QCOMPARE(pressed, key);  // read, never changed
  QCOMPARE(game.form->Loptica->Left(), leftAfter);
  QCOMPARE(game.form->Loptica->Top(), top);
  QCOMPARE(MoveReady, latchOpen);
  if (jumpPhase == 0) {
    QCOMPARE(JumpPhase, jumpAsked ? 1 : 0);
    QCOMPARE(Jumping, jumpAsked);
  } else {
    QCOMPARE(JumpPhase, jumpPhase);
  }
  QCOMPARE(BallCell, 1);  // the cell waits for the tick
  QCOMPARE(game.TakeEvents(), QStringList());
}

// Keys pressed between two ticks; the first accepted one closes the latch,
// the tick opens it again.
// clang-format off
void ControlsTest::keysWithinOneTick_data() {
  QTest::addColumn<int>("ballLeft");
  QTest::addColumn<QList<Word>>("keys");
  QTest::addColumn<int>("leftAfter");
  QTest::addColumn<bool>("jumpAsked");

  QTest::newRow("Left then Right") << 11 << QList<Word>{VK_LEFT, VK_RIGHT} << 6 << false;
  QTest::newRow("Right then Up") << 11 << QList<Word>{VK_RIGHT, VK_UP} << 16 << false;
  QTest::newRow("Up then Right") << 11 << QList<Word>{VK_UP, VK_RIGHT} << 11 << true;
  QTest::newRow("Left at home then Right") << 1 << QList<Word>{VK_LEFT, VK_RIGHT} << 6 << false;
  QTest::newRow("Left at home then Up") << 1 << QList<Word>{VK_LEFT, VK_UP} << 1 << true;
  QTest::newRow("Down then Right") << 11 << QList<Word>{VK_DOWN, VK_RIGHT} << 16 << false;
  QTest::newRow("Right held, repeats") << 11 << QList<Word>{VK_RIGHT, VK_RIGHT, VK_RIGHT} << 16 << false;
}
// clang-format on

void ControlsTest::keysWithinOneTick() {
  QFETCH(int, ballLeft);
  QFETCH(QList<Word>, keys);
  QFETCH(int, leftAfter);
  QFETCH(bool, jumpAsked);

  Game game(MapWith({}));
  game.form->Loptica->SetLeft(ballLeft);
  for (Word key : keys) game.Key(key);
  QCOMPARE(game.form->Loptica->Left(), leftAfter);
  QCOMPARE(Jumping, jumpAsked);
  QCOMPARE(MoveReady, false);

  // After the tick the next key acts again.
  game.Tick();
  QCOMPARE(MoveReady, true);
}

// An Up in the air is dropped: after the landing no second jump starts.
void ControlsTest::upDuringAJumpIsNotRemembered() {
  Game game(MapWith({}));
  game.Key(VK_UP);
  game.Tick();  // take-off
  QCOMPARE(MoveReady, true);
  game.Key(VK_UP);
  QCOMPARE(JumpPhase, 2);
  game.Tick();  // landing
  QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(33, 370));
  game.Tick();
  QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(33, 370));
  QCOMPARE(Jumping, false);

  // A key after the landing starts the next jump.
  game.Key(VK_UP);
  game.Tick();
  QCOMPARE(game.form->Loptica->BoundsRect().topLeft(), QPoint(49, 360));
}

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
