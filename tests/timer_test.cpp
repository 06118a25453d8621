// The timers' ticks on the real clock; the tick schedule on a fake clock is
// tested on the core, in tests/core/tick_schedule_test.cpp.
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "platform/qt/qt_platform.h"
#include "scene/form.h"
#include "scene/timer.h"

using namespace vipsor;
using namespace std::chrono_literals;

class TimerTest : public QObject {
  Q_OBJECT

 private slots:
  // On the real clock, with the thread held for 70 ms just before a period
  // ends every 700 ms: still ten ticks a second.
  void tenTicksASecondThroughHoldUps() {
    QtPlatform platform;
    TForm window(platform);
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
    QtPlatform platform;
    TForm window(platform);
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
