// Gamepads as the game sees them: SDL's virtual pads, in SDL's own event
// path, through the shell's key path to a window's key handler.
#include <SDL.h>
#include <QtTest>
#include <memory>
#include <thread>
#include <vector>

#include "app/shell.h"
#include "app/shell_as_gamepad_host.h"
#include "gamepad/gamepads.h"
#include "gamepad/gamepads_on_demand.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "support/virtual_pad.h"

using namespace vipsor;

namespace {

// Any vendor and product: the test lets SDL see pads with these alone.
constexpr Uint16 kVendor = 0x1209;
constexpr Uint16 kProduct = 0x5650;

// A pad plugged in while it lives, with every button and axis of SDL's
// game-controller layout.
class VirtualPad {
 public:
  VirtualPad() : joystick_(PlugInVirtualPad(kVendor, kProduct)) {
    if (joystick_ == nullptr) qFatal("no virtual pad: %s", SDL_GetError());
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void SetButton(int button, int value) { SDL_JoystickSetVirtualButton(joystick_, button, Uint8(value)); }
  void SetAxis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value)); }
  void Unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// What a row does at a moment of the fake clock. Button, axis and plug steps
// only change the pads; a poll takes what they did, as the poll timer would,
// and so does a tick, before its handler runs.
struct Step {
  enum Kind { Button, Axis, Plug, Unplug, Poll, Tick, TickPressingDuringPause, Deactivate, Activate };
  Kind kind;
  qint64 at;
  int control = 0;
  int value = 0;
  int pad = 0;
};
using Steps = std::vector<Step>;

Step Press(qint64 at, int button, int pad = 0) {
  return {Step::Button, at, button, 1, pad};
}
Step Release(qint64 at, int button, int pad = 0) {
  return {Step::Button, at, button, 0, pad};
}
Step Stick(qint64 at, int axis, int value) {
  return {Step::Axis, at, axis, value};
}
Step Poll(qint64 at) {
  return {Step::Poll, at};
}
Step Tick(qint64 at) {
  return {Step::Tick, at};
}
// Pressed, taken, released 50 ms later and taken again.
Steps Tap(qint64 at, int button) {
  return {Press(at, button), Poll(at), Release(at + 50, button), Poll(at + 50)};
}
Steps Join(std::initializer_list<Steps> parts) {
  Steps all;
  for (const Steps& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

QString KeyName(Word key) {
  switch (key) {
    case VK_LEFT:
      return QStringLiteral("Left");
    case VK_UP:
      return QStringLiteral("Up");
    case VK_RIGHT:
      return QStringLiteral("Right");
    default:
      return QString::number(key);
  }
}

// An active bare window under a shell, with pads on a fake clock, logging
// "<ms> <key>" for each key that reaches its key handler and "<ms> tick" for
// each tick.
struct PadFixture {
  explicit PadFixture(int padsAtStart, const Gamepads::Clock& clock) : shell(QStringLiteral("Game")) {
    form.SetOnKeyDown([this](Word& key, TShiftState shift) {
      log << QStringLiteral("%1 %2").arg(now).arg(KeyName(key));
      shifts.push_back(shift);
    });
    shell.Attach(form);
    form.SetClientSize(100, 100);
    shell.ShowMainWindow();
    QVERIFY(QTest::qWaitFor([this] { return Widget().isActiveWindow(); }));
    // Plugged in before the game starts: SDL reports them when it starts.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    for (int pad = 0; pad < padsAtStart; ++pad) pads.push_back(std::make_unique<VirtualPad>());
    gamepads = Gamepads::Start(
        host, {660, 40}, clock ? clock : [this] { return now; });
    if (gamepads) gamepads->Poll();
  }
  ~PadFixture() {
    pads.clear();
    gamepads.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  void Run(const Step& step) {
    now = step.at;
    switch (step.kind) {
      case Step::Button:
        pads.at(step.pad)->SetButton(step.control, step.value);
        break;
      case Step::Axis:
        pads.at(step.pad)->SetAxis(step.control, step.value);
        break;
      case Step::Plug:
        pads.push_back(std::make_unique<VirtualPad>());
        break;
      case Step::Unplug:
        pads.at(step.pad)->Unplug();
        break;
      case Step::Poll:
        gamepads->Poll();
        break;
      case Step::Tick:
        shell.Events().Tick([this] { log << QStringLiteral("%1 tick").arg(now); });
        break;
      case Step::TickPressingDuringPause:
        shell.Events().Tick([this, step] {
          log << QStringLiteral("%1 tick").arg(now);
          std::thread press([this, step] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            pads.at(step.pad)->SetButton(step.control, 1);
          });
          shell.Pause(100);
          press.join();
          log << QStringLiteral("%1 tick ends").arg(now);
        });
        break;
      case Step::Deactivate:
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return !Widget().isActiveWindow(); }));
        break;
      case Step::Activate:
        Widget().activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return Widget().isActiveWindow(); }));
        break;
    }
  }

  QWidget& Widget() { return *WidgetOf(form.Window()); }

  QtPlatform platform;
  TForm form{platform};
  Shell shell;
  ShellAsGamepadHost host{shell};
  QWidget other;
  std::vector<std::unique_ptr<VirtualPad>> pads;
  std::unique_ptr<Gamepads> gamepads;
  qint64 now = 0;
  QStringList log;
  std::vector<TShiftState> shifts;
};

}  // namespace

Q_DECLARE_METATYPE(Steps)

class GamepadTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Only the virtual pads, whatever is plugged into the machine. In the
    // environment, as the game's quitting SDL clears the hints set in SDL.
    qputenv(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x1209/0x5650");
    qputenv(SDL_HINT_JOYSTICK_HIDAPI, "0");
  }

  // Each row starts with one pad plugged in and taken, at 0 ms; the fake
  // clock stands at each step's moment. Delay 660 ms, interval 40 ms.
  // clang-format off
  void padActions_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("D-pad right tap: one Right") << Tap(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << QStringList{"0 Right"};
    QTest::newRow("D-pad left tap: one Left") << Tap(10, SDL_CONTROLLER_BUTTON_DPAD_LEFT) << QStringList{"10 Left"};
    QTest::newRow("D-pad up: Up") << Tap(10, SDL_CONTROLLER_BUTTON_DPAD_UP) << QStringList{"10 Up"};
    QTest::newRow("A jumps") << Tap(10, SDL_CONTROLLER_BUTTON_A) << QStringList{"10 Up"};
    QTest::newRow("hold: a repeat after the delay, then at the rate, until the release")
        << Steps{Press(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Poll(0), Poll(659), Poll(660), Poll(699), Poll(700),
                 Poll(745), Poll(780), Release(790, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Poll(790), Poll(2000)}
        << QStringList{"0 Right", "660 Right", "700 Right", "745 Right", "780 Right"};
    QTest::newRow("repeats missed while nothing polled are not made up")
        << Steps{Press(0, SDL_CONTROLLER_BUTTON_A), Poll(0), Poll(3000), Poll(3039), Poll(3040)}
        << QStringList{"0 Up", "3000 Up", "3040 Up"};
    QTest::newRow("A held with D-pad up: one key, down until both are let go")
        << Steps{Press(0, SDL_CONTROLLER_BUTTON_A), Poll(0), Press(100, SDL_CONTROLLER_BUTTON_DPAD_UP), Poll(100),
                 Release(200, SDL_CONTROLLER_BUTTON_A), Poll(200), Poll(660),
                 Release(670, SDL_CONTROLLER_BUTTON_DPAD_UP), Poll(670), Poll(2000)}
        << QStringList{"0 Up", "660 Up"};
    QTest::newRow("stick right at half its range: nothing")
        << Steps{Stick(0, SDL_CONTROLLER_AXIS_LEFTX, 16384), Poll(0), Poll(2000)} << QStringList{};
    QTest::newRow("stick left at half its range: nothing")
        << Steps{Stick(0, SDL_CONTROLLER_AXIS_LEFTX, -16384), Poll(0), Poll(2000)} << QStringList{};
    QTest::newRow("stick right past half: Right")
        << Steps{Stick(0, SDL_CONTROLLER_AXIS_LEFTX, 16385), Poll(0), Stick(50, SDL_CONTROLLER_AXIS_LEFTX, 0),
                 Poll(50), Poll(2000)} << QStringList{"0 Right"};
    QTest::newRow("stick left past half, held: Left repeats")
        << Steps{Stick(0, SDL_CONTROLLER_AXIS_LEFTX, -32768), Poll(0), Poll(660), Stick(670, SDL_CONTROLLER_AXIS_LEFTX,
                 -16000), Poll(670), Poll(2000)} << QStringList{"0 Left", "660 Left"};
    QTest::newRow("stick up past half: Up")
        << Steps{Stick(0, SDL_CONTROLLER_AXIS_LEFTY, -20000), Poll(0), Stick(50, SDL_CONTROLLER_AXIS_LEFTY, 0),
                 Poll(50)} << QStringList{"0 Up"};
    QTest::newRow("stick down and the other controls: nothing")
        << Join({Steps{Stick(0, SDL_CONTROLLER_AXIS_LEFTY, 32767), Stick(0, SDL_CONTROLLER_AXIS_RIGHTX, 32767),
                       Stick(0, SDL_CONTROLLER_AXIS_RIGHTY, -32768), Stick(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767),
                       Poll(0)},
                 Tap(100, SDL_CONTROLLER_BUTTON_DPAD_DOWN), Tap(200, SDL_CONTROLLER_BUTTON_B),
                 Tap(300, SDL_CONTROLLER_BUTTON_X), Tap(400, SDL_CONTROLLER_BUTTON_Y),
                 Tap(500, SDL_CONTROLLER_BUTTON_START), Tap(600, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
                 Steps{Poll(2000)}})
        << QStringList{};
    QTest::newRow("a press before a waiting tick comes before it")
        << Steps{Press(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Tick(0)} << QStringList{"0 Right", "0 tick"};
    QTest::newRow("a press during a pause: as soon as it ends, before the next tick")
        << Steps{{Step::TickPressingDuringPause, 0, SDL_CONTROLLER_BUTTON_A}, Tick(100)}
        << QStringList{"0 tick", "0 tick ends", "0 Up", "100 tick"};
    QTest::newRow("unplugged during a hold: nothing stays down")
        << Steps{Press(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Poll(0), {Step::Unplug, 300}, Poll(300), Poll(660),
                 Poll(2000), {Step::Plug, 2100}, Poll(2100), Poll(3000)}
        << QStringList{"0 Right"};
    QTest::newRow("two pads: each works, each repeats on its own")
        << Steps{{Step::Plug, 0}, Poll(0), Press(10, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1), Poll(10),
                 Press(20, SDL_CONTROLLER_BUTTON_A, 0), Poll(20), Release(30, SDL_CONTROLLER_BUTTON_A, 0), Poll(30),
                 Poll(670), Release(680, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1), Poll(680), Poll(2000)}
        << QStringList{"10 Right", "20 Up", "670 Right"};
    QTest::newRow("only while the window is active")
        << Join({Steps{{Step::Deactivate, 0}}, Tap(10, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Steps{{Step::Activate, 100}},
                 Tap(200, SDL_CONTROLLER_BUTTON_DPAD_LEFT)})
        << QStringList{"200 Left"};
  }
  // clang-format on
  void padActions() {
    QFETCH(Steps, steps);
    QFETCH(QStringList, keys);
    PadFixture fixture(1, {});
    QVERIFY(fixture.gamepads);
    QCOMPARE(fixture.gamepads->Count(), 1);
    for (const Step& step : steps) fixture.Run(step);
    QCOMPARE(fixture.log, keys);
    // As a key without modifiers.
    QCOMPARE(fixture.shifts, std::vector<TShiftState>(fixture.shifts.size(), 0));
  }

  // On the real clock and timers: a pad plugged in while the game runs works
  // at once, and once it is gone SDL is asked only now and then.
  void padPluggedInWhileRunning() {
    QElapsedTimer clock;
    clock.start();
    PadFixture fixture(0, [&clock] { return clock.elapsed(); });
    QVERIFY(fixture.gamepads);
    QCOMPARE(fixture.gamepads->PollInterval(), Gamepads::kIdlePollInterval);
    fixture.Run({Step::Plug, 0});
    QTRY_COMPARE_WITH_TIMEOUT(fixture.gamepads->Count(), 1, 3000);
    QCOMPARE(fixture.gamepads->PollInterval(), Gamepads::kPadPollInterval);
    fixture.pads[0]->SetButton(SDL_CONTROLLER_BUTTON_A, 1);
    QTRY_COMPARE(fixture.log.size(), 1);
    QVERIFY(fixture.log[0].endsWith(QStringLiteral(" Up")));
    fixture.pads[0]->SetButton(SDL_CONTROLLER_BUTTON_A, 0);
    fixture.pads[0]->Unplug();
    QTRY_COMPARE(fixture.gamepads->Count(), 0);
    QCOMPARE(fixture.gamepads->PollInterval(), Gamepads::kIdlePollInterval);
  }

  // Started on demand, the pads SDL finds at its start work without waiting
  // for the next look.
  void aPadThereWhenTheGamepadsStartIsOpenedAtOnce() {
    Shell shell(QStringLiteral("Game"));
    ShellAsGamepadHost host(shell);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    VirtualPad pad;
    auto pads = std::make_unique<GamepadsOnDemand>(host, [] { return true; });
    QVERIFY(pads->Started());
    QCOMPARE(pads->Started()->Count(), 1);
    QCOMPARE(pads->Started()->PollInterval(), Gamepads::kPadPollInterval);
    // Unplugged before SDL is ended with the gamepads.
    pad.Unplug();
    pads.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
};

QTEST_MAIN(GamepadTest)
#include "gamepad_test.moc"
