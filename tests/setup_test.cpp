// The new-game set-up: the start values the window's create handler gives.
#include "rules_fixture.h"

using namespace vipsor;
using namespace vipsor::testing;

class SetupTest : public QObject {
  Q_OBJECT
 private slots:
  void startValues();
  void stateBeforeTheSetUp();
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

QTEST_MAIN(SetupTest)
#include "setup_test.moc"
