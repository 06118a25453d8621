// The countdown clock: one second off every countdown tick, shown in Label4.
#include <QtTest>

#include "support/game_fixture.h"

using namespace vipsor;
using namespace vipsor::testing;

class CountdownTest : public QObject {
  Q_OBJECT
 private slots:
  void counts_data();
  void counts();
  void startsAgainAfterALoss_data();
  void startsAgainAfterALoss();
};

// clang-format off
void CountdownTest::counts_data() {
  QTest::addColumn<int>("ticks");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("gameTickCloses");

  QTest::newRow("none yet") << 0 << QString::fromUtf8("Po\u010Detak!") << false;
  QTest::newRow("first") << 1 << "Vreme: 99" << false;
  QTest::newRow("ten") << 10 << "Vreme: 90" << false;
  QTest::newRow("ninety-nine") << 99 << "Vreme: 1" << false;
  QTest::newRow("time out") << 100 << "Vreme: 0" << true;
  // The game tick would have closed the window by now; the clock itself
  // has no lower bound.
  QTest::newRow("past zero") << 101 << "Vreme: -1" << true;
}
// clang-format on

void CountdownTest::counts() {
  QFETCH(int, ticks);
  QFETCH(QString, shown);
  QFETCH(bool, gameTickCloses);

  Game game(MapWith({}));
  for (int i = 0; i < ticks; ++i) game.form->VremeTimer();
  QCOMPARE(game.form->Label4->Caption(), shown);
  QCOMPARE(TimeLeft, 100 - ticks);
  QCOMPARE(game.TakeEvents(), QStringList());

  game.Tick();
  QCOMPARE(game.TakeEvents().contains(QStringLiteral("close")), gameTickCloses);
}

// A loss gives a fresh 100 seconds but leaves the display alone through its
// pause; the next countdown tick shows 99.
// clang-format off
void CountdownTest::startsAgainAfterALoss_data() {
  QTest::addColumn<QByteArray>("map");
  QTest::addColumn<int>("enemyLeft");

  QTest::newRow("fall") << MapWith({{1, '0'}}) << 400;
  QTest::newRow("hit") << MapWith({}) << 12;
}
// clang-format on

void CountdownTest::startsAgainAfterALoss() {
  QFETCH(QByteArray, map);
  QFETCH(int, enemyLeft);

  Game game(map);
  for (int i = 0; i < 43; ++i) game.form->VremeTimer();
  QCOMPARE(game.form->Label4->Caption(), QStringLiteral("Vreme: 57"));

  QStringList shownInThePause;
  game.host.duringPause = [&] { shownInThePause << game.form->Label4->Caption(); };
  game.form->Govno->SetLeft(enemyLeft);
  game.Tick();
  QCOMPARE(shownInThePause, QStringList{"Vreme: 57"});
  QCOMPARE(TimeLeft, 100);
  QCOMPARE(game.form->Label4->Caption(), QStringLiteral("Vreme: 57"));

  game.form->VremeTimer();
  QCOMPARE(game.form->Label4->Caption(), QStringLiteral("Vreme: 99"));
}

QTEST_MAIN(CountdownTest)
#include "countdown_test.moc"
