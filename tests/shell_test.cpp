// The application shell: the program title, the error box's text, key
// delivery, closing and errors that leave a handler.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <optional>
#include <vector>

#include "app/display_check.h"
#include "app/error_box.h"
#include "app/key_codes.h"
#include "app/program.h"
#include "app/program_title.h"
#include "app/session_end.h"
#include "app/shell.h"
#include "game/errors.h"
#include "game/form1.h"
#include "platform/qt/qt_canvas.h"
#include "scene/layout_table.h"
#include "scene/placement.h"
#include "support/counted_form.h"

using namespace vipsor;

namespace {

struct DeliveredKey {
  Word key;
  TShiftState shift;
  bool operator==(const DeliveredKey&) const = default;
};

// A bare window under a shell, recording the keys that reach its key handler.
struct ShellFixture {
  ShellFixture() : shell(QStringLiteral("Game")) {
    form.SetOnKeyDown([this](Word& key, TShiftState shift) { keys.push_back({key, shift}); });
    shell.Attach(form);
    form.SetClientSize(100, 100);
  }
  void Press(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(&Widget(), &press);
  }
  void Release(int qtKey) {
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(&Widget(), &release);
  }
  bool TickRuns() {
    bool ran = false;
    form.Deliver(EventKind::Tick, [&ran] { ran = true; });
    return ran;
  }

  QWidget& Widget() { return *WidgetOf(form.Window()); }

  QtPlatform platform;
  CountedForm form{platform};
  Shell shell;
  std::vector<DeliveredKey> keys;
};

// What the next modal box showed; it is answered with OK after `openFor` ms.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool programIcon = false;  // the title bar's icon
};

void AnswerNextBox(SeenBox& seen, int openFor) {
  QTimer::singleShot(openFor, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {box->windowTitle(), box->text(), box->icon(), !box->windowIcon().isNull()};
    box->button(QMessageBox::Ok)->click();
  });
}

// Sets an environment variable, or unsets it for a null value, while it lives.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value)
      : name_(name), before_(qgetenv(name)), was_(qEnvironmentVariableIsSet(name)) {
    if (value != nullptr) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (was_) {
      qputenv(name_, before_);
    } else {
      qunsetenv(name_);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
  const QByteArray before_;
  const bool was_;
};

// The game's layout objects without the one of that name.
std::vector<ObjectEntry> ObjectsWithout(const QString& name) {
  std::vector<ObjectEntry> objects;
  for (const ObjectEntry& entry : GameLayout().objects) {
    if (QLatin1String(entry.name) != name) objects.push_back(entry);
  }
  return objects;
}

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT

  // The program's start-up catches them before the game runs.
  const SessionSignals sessionSignals_;

 private slots:
  // clang-format off
  void programTitle_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "GAME.EXE" << "Game";
    QTest::newRow("cut at the first dot") << "my.game.exe" << "my";
    QTest::newRow("folder dropped, first letter as it was") << "/usr/bin/vipsor" << "vipsor";
    QTest::newRow("folder dropped") << "/usr/bin/Vipsor" << "Vipsor";
    QTest::newRow("dots in the folder") << "/opt/v1.2/VIPSOR.exe" << "Vipsor";
    QTest::newRow("first letter keeps its case") << "vIPSOR" << "vipsor";
    QTest::newRow("non-ASCII lowered") << "ŽABA.EXE" << "Žaba";
    QTest::newRow("digits and signs") << "X-WING2" << "X-wing2";
    QTest::newRow("name starting with a dot") << "/home/a/.hidden" << "";
    QTest::newRow("no extension, one letter") << "A" << "A";
  }
  // clang-format on
  void programTitle() {
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(ProgramTitle(executable), title);
  }

  // clang-format off
  void fitOnScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("opensAt");
    QTest::newRow("fits where it asks") << QRect(307, 159, 809, 528) << QRect(0, 0, 1920, 1080) << QPoint(307, 159);
    QTest::newRow("fits exactly") << QRect(307, 159, 809, 528) << QRect(0, 0, 1116, 687) << QPoint(307, 159);
    QTest::newRow("moved just enough") << QRect(307, 159, 809, 528) << QRect(0, 0, 1024, 600) << QPoint(215, 72);
    QTest::newRow("too wide: left edge") << QRect(307, 159, 809, 528) << QRect(0, 0, 800, 600) << QPoint(0, 72);
    QTest::newRow("too small: top-left") << QRect(307, 159, 809, 528) << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("free area below a panel") << QRect(307, 159, 809, 528) << QRect(0, 30, 800, 570) << QPoint(0, 72);
    QTest::newRow("second screen") << QRect(2000, 159, 809, 528) << QRect(1920, 0, 800, 600) << QPoint(1920, 72);
  }
  // clang-format on
  void fitOnScreen() {
    QFETCH(QRect, frame);
    QFETCH(QRect, screen);
    QFETCH(QPoint, opensAt);
    const Point at = FitOnScreen(FromQRect(frame), FromQRect(screen));
    QCOMPARE(QPoint(at.x, at.y), opensAt);
  }

  // clang-format off
  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "File not found" << "File not found.";
    QTest::newRow("digit") << "I/O error 32" << "I/O error 32.";
    QTest::newRow("slash") << "a/" << "a/.";
    QTest::newRow("colon") << "reason:" << "reason:.";
    QTest::newRow("question mark") << "why?" << "why?.";
    QTest::newRow("above 127") << "Početak č" << "Početak č.";
    QTest::newRow("zero, just above the dot") << "0" << "0.";
    QTest::newRow("dot") << "Done." << "Done.";
    QTest::newRow("blank") << "trailing " << "trailing ";
    QTest::newRow("line break") << "line\r\n" << "line\r\n";
    QTest::newRow("exclamation mark") << "Mrtav sam!!!" << "Mrtav sam!!!";
    QTest::newRow("quotation mark") << "\"quoted\"" << "\"quoted\"";
    QTest::newRow("parenthesis") << "(aside)" << "(aside)";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("hyphen") << "a-" << "a-";
    QTest::newRow("empty") << "" << "";
  }
  // clang-format on
  void errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }

  void applicationErrorText() {
    QCOMPARE(ApplicationErrorText("EOutOfResources", "vipsor", reinterpret_cast<const void*>(0x4A2B),
                                  "Not enough timers available"),
             QStringLiteral("Exception EOutOfResources in module vipsor at 0000000000004A2B.\r\n"
                            "Not enough timers available.\r\n"));
    QCOMPARE(ApplicationErrorText("E", "m", nullptr, "Ends here."),
             QStringLiteral("Exception E in module m at 0000000000000000.\r\nEnds here.\r\n"));
    QCOMPARE(ApplicationErrorText("E", "m", nullptr, ""),
             QStringLiteral("Exception E in module m at 0000000000000000.\r\n\r\n"));
  }

  // clang-format off
  void virtualKey_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");  // -1: no code
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 38;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 39;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40;
    QTest::newRow("keypad Left, Num Lock off") << int(Qt::Key_Left) << int(Qt::KeypadModifier) << 37;
    QTest::newRow("A") << int(Qt::Key_A) << 0 << 65;
    QTest::newRow("Z with Shift") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << 90;
    QTest::newRow("0") << int(Qt::Key_0) << 0 << 48;
    QTest::newRow("9") << int(Qt::Key_9) << 0 << 57;
    QTest::newRow("Shift+1 types !") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 49;
    QTest::newRow("Shift+0 types )") << int(Qt::Key_ParenRight) << int(Qt::ShiftModifier) << 48;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << 0x60;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 0x65;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << 0x69;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << 0x6B;
    QTest::newRow("plain + is the = key") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << 0xBB;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 32;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 27;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8;
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 0x70;
    QTest::newRow("F4") << int(Qt::Key_F4) << 0 << 0x73;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 0x10;
    QTest::newRow("Alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << 0x12;
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << 0xBC;
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << 0 << -1;
  }
  // clang-format on
  void virtualKey() {
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    const std::optional<Word> found = VirtualKeyOf(qtKey, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(found.has_value() ? int(*found) : -1, code);
  }

  // What reaches the key handler for each key event on the window.
  // clang-format off
  void keyDelivery_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("code");  // -1: nothing reaches the handler
    QTest::addColumn<int>("shift");
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << false << 39 << 0;
    QTest::newRow("Right repeated") << int(Qt::Key_Right) << 0 << true << 39 << 0;
    QTest::newRow("Up with Shift") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << false << 38 << int(ssShift);
    QTest::newRow("Tab is used up") << int(Qt::Key_Tab) << 0 << false << -1 << 0;
    QTest::newRow("Shift+Tab is used up") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false << -1 << 0;
    QTest::newRow("Ctrl+Tab passes") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << false << 9 << int(ssCtrl);
    QTest::newRow("Ctrl+Shift+Tab passes")
        << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 9
        << int(ssCtrl | ssShift);
    QTest::newRow("letter") << int(Qt::Key_Q) << 0 << false << 81 << 0;
    QTest::newRow("Ctrl+Alt+digit") << int(Qt::Key_7) << int(Qt::ControlModifier | Qt::AltModifier) << false << 55
                                    << int(ssCtrl | ssAlt);
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << 0 << false << -1 << 0;
  }
  // clang-format on
  void keyDelivery() {
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, code);
    QFETCH(int, shift);
    ShellFixture fixture;
    fixture.Press(qtKey, Qt::KeyboardModifiers(modifiers), autoRepeat);
    fixture.Release(qtKey);
    const std::vector<DeliveredKey> expected =
        code < 0 ? std::vector<DeliveredKey>{} : std::vector<DeliveredKey>{{Word(code), shift}};
    QCOMPARE(fixture.keys, expected);
  }

  // Closing before the window is the main window only hides it.
  void closeBeforeMainWindowHides() {
    ShellFixture fixture;
    fixture.Widget().show();
    fixture.shell.Close();
    QVERIFY(!fixture.Widget().isVisible());
    QVERIFY(!fixture.shell.QuitRequested());
    QVERIFY(fixture.TickRuns());
    fixture.shell.ShowMainWindow();
    QVERIFY(fixture.Widget().isVisible());
  }

  // Every way of closing the main window ends the game and leaves the window
  // as it was; nothing is handled or drawn afterwards, and a second request
  // changes nothing.
  // clang-format off
  void closeOfMainWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("by the game") << "game";
    QTest::newRow("close button") << "close event";
    QTest::newRow("Alt+F4") << "Alt+F4";
  }
  // clang-format on
  void closeOfMainWindow() {
    QFETCH(QString, how);
    ShellFixture fixture;
    fixture.shell.ShowMainWindow();
    QVERIFY(fixture.TickRuns());
    bool closeAccepted = true;
    int paintsAtRequest = -1;
    QTimer::singleShot(0, [&] {
      if (how == "game") {
        // From a tick, which goes on changing the scene after it.
        fixture.form.Deliver(EventKind::Tick, [&] {
          fixture.form.InvalidateRect(Rect(0, 0, 30, 30));
          paintsAtRequest = fixture.form.Paints();
          fixture.shell.Close();
          fixture.form.InvalidateRect(Rect(40, 40, 30, 30));
        });
        return;
      }
      // A change waits to be drawn.
      fixture.form.InvalidateRect(Rect(0, 0, 30, 30));
      paintsAtRequest = fixture.form.Paints();
      if (how == "close event") {
        QCloseEvent close;
        QCoreApplication::sendEvent(&fixture.Widget(), &close);
        closeAccepted = close.isAccepted();
      } else {
        fixture.Press(Qt::Key_F4, Qt::AltModifier);
      }
    });
    // The event loop ends with exit code 0 once the request is made.
    QCOMPARE(QCoreApplication::exec(), 0);
    if (how == "close event") QVERIFY(!closeAccepted);
    // Alt+F4 is a key press too, as on Windows.
    const std::vector<DeliveredKey> keys =
        how == "Alt+F4" ? std::vector<DeliveredKey>{{0x73, ssAlt}} : std::vector<DeliveredKey>{};
    QCOMPARE(fixture.keys, keys);
    QVERIFY(fixture.shell.QuitRequested());
    QVERIFY(fixture.Widget().isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(fixture.form.Paints(), paintsAtRequest);
    fixture.shell.Close();
    QVERIFY(fixture.shell.QuitRequested());
    QVERIFY(!fixture.TickRuns());
    fixture.Press(Qt::Key_Right);
    QCOMPARE(fixture.keys, keys);
  }

  // A window the layout cannot build ends the program with exit code 1,
  // after the "Application Error" box.
  // clang-format off
  void fatalErrorWhileBuildingTheWindow_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::newRow("shape") << "Voda" << "the layout has no TShape named Voda";
    QTest::newRow("picture box") << "Govno" << "the layout has no TImage named Govno";
    QTest::newRow("label") << "Label3" << "the layout has no TLabel named Label3";
    QTest::newRow("timer") << "Vreme" << "the layout has no TTimer named Vreme";
    QTest::newRow("parent of the ball's shapes") << "Loptica" << "the layout has no TPanel named Loptica";
  }
  // clang-format on
  void fatalErrorWhileBuildingTheWindow() {
    QFETCH(QString, missing);
    QFETCH(QString, message);
    const std::vector<ObjectEntry> objects = ObjectsWithout(missing);
    SeenBox seen;
    AnswerNextBox(seen, 0);
    const int code = RunGame(QStringLiteral("vipsor"), [&objects](GameHost& host, Platform& platform) {
      return std::make_unique<TForm1>(host, platform, Layout{GameLayout().window, objects});
    });
    QCOMPARE(code, 1);
    QCOMPARE(seen.title, QStringLiteral("Application Error"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    const QRegularExpression report(
        QStringLiteral("^Exception vipsor::LayoutError in module vipsor at [0-9A-F]{16}\\.\r\n") +
        QRegularExpression::escape(message) + QStringLiteral("\\.\r\n$"));
    QVERIFY2(report.match(seen.text).hasMatch(), qPrintable(seen.text));
  }

  // No X server behind DISPLAY: an error, unless Qt would go to Wayland
  // first, which it then does with no platform asked for.
  // clang-format off
  void displayNobodyServes_data() {
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QString>("problem");
    QTest::newRow("X alone") << false << "Cannot connect to the display :987";
    QTest::newRow("a Wayland session") << true << QString();
  }
  // clang-format on
  void displayNobodyServes() {
    QFETCH(bool, wayland);
    QFETCH(QString, problem);
    const EnvironmentVariable platform("QT_QPA_PLATFORM", nullptr);
    const EnvironmentVariable display("DISPLAY", ":987");
    const EnvironmentVariable waylandDisplay("WAYLAND_DISPLAY", wayland ? "wayland-0" : nullptr);
    QCOMPARE(ChooseDisplay().value_or(QString()), problem);
    QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
  }

  // A window that is built runs its create handler, is shown, and ends the
  // program with exit code 0 once it is closed.
  void windowClosedByTheGameEndsWithCode0() {
    bool created = false;
    // A lost create event would leave the loop running; this ends it.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    const int code = RunGame(QStringLiteral("vipsor"), [&created](GameHost& host, Platform& platform) {
      auto form = std::make_unique<TForm>(platform);
      form->SetClientSize(100, 100);
      form->SetOnCreate([&created, &host] {
        created = true;
        // A timer, as the game's own close comes from a tick.
        QTimer::singleShot(10, [&host] { host.Close(); });
      });
      return form;
    });
    QVERIFY(created);
    QCOMPARE(code, 0);
  }

  // The program's icon is read once the window's first frame is on the
  // screen, not while the window is built.
  void iconComesOnceTheWindowIsShown() {
    QGuiApplication::setWindowIcon(QIcon());
    bool iconWhileBuilt = true;
    bool iconWhenShown = false;
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    const int code = RunGame(QStringLiteral("vipsor"), [&](GameHost& host, Platform& platform) {
      auto form = std::make_unique<TForm>(platform);
      form->SetClientSize(100, 100);
      iconWhileBuilt = !QGuiApplication::windowIcon().isNull();
      form->SetOnCreate([&] {
        QTimer::singleShot(10, [&] {
          iconWhenShown = !QGuiApplication::windowIcon().isNull();
          host.Close();
        });
      });
      return form;
    });
    QCOMPARE(code, 0);
    QVERIFY(!iconWhileBuilt);
    QVERIFY(iconWhenShown);
  }

  // A box that opens before the game window is shown bears the icon too.
  void errorBoxBeforeTheWindowBearsTheIcon() {
    QGuiApplication::setWindowIcon(QIcon());
    SeenBox seen;
    AnswerNextBox(seen, 0);
    ShowErrorBox(QStringLiteral("Game"), QStringLiteral("File not found"));
    QCOMPARE(seen.text, QStringLiteral("File not found."));
    QVERIFY(seen.programIcon);
  }

  // An error that leaves a handler goes to the error box, titled with the
  // program title; the game goes on, its timers ticking behind the box.
  void errorLeavingHandler() {
    ShellFixture fixture;
    int ticksBehindBox = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout,
                     [&] { fixture.form.Deliver(EventKind::Tick, [&] { ++ticksBehindBox; }); });
    timer.start(10);
    SeenBox seen;
    AnswerNextBox(seen, 300);
    bool restRan = false;
    fixture.form.Deliver(EventKind::Create, [&restRan] {
      throw EInOutError(2, "File not found");
      restRan = true;
    });
    QVERIFY(!restRan);
    QCOMPARE(seen.title, QStringLiteral("Game"));
    QCOMPARE(seen.text, QStringLiteral("File not found."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY2(ticksBehindBox >= 5, qPrintable(QString::number(ticksBehindBox)));
    QVERIFY(fixture.TickRuns());
  }

  // The box takes the activation from the game window while it is open; once
  // it is answered the game window has it back, so keys reach the game again.
  void errorBoxGivesTheActivationBack() {
    ShellFixture fixture;
    fixture.shell.ShowMainWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &fixture.Widget());
    SeenBox seen;
    AnswerNextBox(seen, 100);
    fixture.form.Deliver(EventKind::Tick, [] { throw EInOutError(2, "File not found"); });
    QCOMPARE(seen.text, QStringLiteral("File not found."));
    QTRY_COMPARE(QApplication::activeWindow(), &fixture.Widget());
  }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
