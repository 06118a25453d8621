// The end of the desktop session: the signals and the session manager's
// request end the game like a close request, after the running handler.
#include <pthread.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include "app/session_end.h"
#include "app/shell.h"
#include "game/errors.h"
#include "support/counted_form.h"

using namespace vipsor;

namespace {

constexpr int kCommitDataRequest = 0;  // a row's "signal" for the session manager's request

// A bare window under a shell that the session's end is wired to, counting
// the requests that reach the shell.
struct SessionFixture {
  SessionFixture()
      : shell(QStringLiteral("Game")), sessionEnd([this] {
          ++endRequests;
          shell.EndSession();
        }) {
    shell.Attach(form);
    form.SetClientSize(100, 100);
  }

  QWidget& Widget() { return *WidgetOf(form.Window()); }

  SessionSignals sessionSignals;
  QtPlatform platform;
  CountedForm form{platform};
  Shell shell;
  int endRequests = 0;
  SessionEnd sessionEnd;
};

void EmitCommitDataRequest() {
  auto* manager = qApp->findChild<QSessionManager*>();
  QVERIFY(manager != nullptr);
  emit qApp->commitDataRequest(*manager);
}

// Sends the signal twice to the thread that runs the game, while it sleeps.
std::thread SignalTwiceDuring(int number, pthread_t game) {
  return std::thread([number, game] {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(game, number);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(game, number);
  });
}

}  // namespace

class SessionEndTest : public QObject {
  Q_OBJECT

 private slots:
  // As a job started in the background, the test may have found SIGINT ignored.
  void initTestCase() {
    for (const int number : SessionSignals::kSignals) std::signal(number, SIG_DFL);
  }

  // Twice during a pause: the pause runs to its end, then the loop ends with
  // code 0, one request made, and neither the waiting tick handled nor what
  // the handler changed after its pause drawn.
  // clang-format off
  void endsAfterRunningHandler_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("session manager's request") << kCommitDataRequest;
  }
  // clang-format on
  void endsAfterRunningHandler() {
    QFETCH(int, number);
    SessionFixture fixture;
    fixture.shell.ShowMainWindow();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { fixture.shell.Events().Tick([&ticks] { ++ticks; }); });
    timer.start(20);
    // A request that never comes must not hold the test.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    qint64 paused = 0;
    bool ranToEnd = false;
    int paintsAfterPause = -1;
    QTimer::singleShot(0, [&] {
      fixture.shell.Events().Tick([&] {
        if (number == kCommitDataRequest) {
          EmitCommitDataRequest();
          EmitCommitDataRequest();
        }
        std::thread sender =
            number == kCommitDataRequest ? std::thread() : SignalTwiceDuring(number, pthread_self());
        ticks = 0;
        QElapsedTimer pause;
        pause.start();
        fixture.shell.Pause(400);
        paused = pause.elapsed();
        if (sender.joinable()) sender.join();
        // As the ball goes home at the end of a fall.
        fixture.form.InvalidateRect(Rect(0, 0, 30, 30));
        paintsAfterPause = fixture.form.Paints();
        ranToEnd = true;
      });
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(ranToEnd);
    QVERIFY2(paused >= 400, qPrintable(QString::number(paused)));
    QCOMPARE(fixture.endRequests, 1);
    QCOMPARE(ticks, 0);
    QVERIFY(fixture.shell.QuitRequested());
    QVERIFY(fixture.Widget().isVisible());
    // The redraw is dropped, not just left waiting.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.form.Paints(), paintsAfterPause);
  }

  // A signal that comes in the start-up, before anything could take it, is
  // noted and ends the game as soon as the watch of the session's end is made.
  void signalInStartUpIsTaken() {
    const SessionSignals sessionSignals;
    std::raise(SIGTERM);
    Shell shell(QStringLiteral("Game"));
    int endRequests = 0;
    std::optional<SessionEnd> sessionEnd;
    // Made inside the loop, so that the loop takes the quit request it makes.
    QTimer::singleShot(0, [&] {
      sessionEnd.emplace([&] {
        ++endRequests;
        shell.EndSession();
      });
      QCOMPARE(endRequests, 1);
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(shell.QuitRequested());
  }

  // The session can end while the set-up's error box is open, before the
  // window is the main window: the box goes and the window is never shown.
  void endsWhileSetUpErrorBoxIsOpen() {
    SessionFixture fixture;
    QTimer::singleShot(100, &fixture.Widget(), [] { std::raise(SIGTERM); });
    // Answered with OK, should the box still be open then.
    QTimer::singleShot(3000, &fixture.Widget(), [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    QElapsedTimer open;
    open.start();
    fixture.shell.Events().Create([] { throw EInOutError(2, "File not found"); });
    QVERIFY2(open.elapsed() < 2000, qPrintable(QString::number(open.elapsed())));
    QVERIFY(fixture.shell.QuitRequested());
    fixture.shell.ShowMainWindow();
    QVERIFY(!fixture.Widget().isVisible());
  }

  // A signal ignored from the start, as under nohup, stays ignored; once the
  // watch ends every signal is as it was before.
  void ignoredFromStartStaysIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGHUP, &ignore, &before);
    {
      SessionFixture fixture;
      std::raise(SIGHUP);
      QCoreApplication::processEvents();
      QCOMPARE(fixture.endRequests, 0);
    }
    for (const int number : SessionSignals::kSignals) {
      struct sigaction now {};
      sigaction(number, nullptr, &now);
      QVERIFY2(now.sa_handler == (number == SIGHUP ? SIG_IGN : SIG_DFL), strsignal(number));
    }
    sigaction(SIGHUP, &before, nullptr);
  }
};

QTEST_MAIN(SessionEndTest)
#include "session_end_test.moc"
