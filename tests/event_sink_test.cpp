// The order of waiting work, as every shell gets it from the core: input
// before the redraw, the redraw before a tick, after a handler too, and
// nothing once the quit request has been made.
#include <QStringList>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "scene/event_sink.h"
#include "scene/text.h"

using namespace vipsor;

namespace {

// A platform that logs what the sink asks of it. Its waiting input is
// whatever a case puts there, handed over when the sink takes input, and its
// error box's loop runs what a case puts there.
struct LoggingWork final : WaitingWork {
  // One list takes both the sink's requests and the names that the handlers add themselves, so a
  // case can check how the two interleave.
  QStringList log;
  std::function<void()> waitingInput;
  std::function<void()> duringBox;

  void TakeInput() override {
    log << "take input";
    // The slot is emptied before the call, so waiting input is handed over once. A later "take
    // input" finds nothing unless a handler has put something there again.
    if (auto input = std::exchange(waitingInput, {})) input();
  }
  void DrawRedraw() override { log << "draw"; }
  void EndLoop() override { log << "end loop"; }
  void DropRedraws() override { log << "drop redraws"; }
  void ShowError(TextView message) override {
    log << "error: " + QString::fromStdString(ToUtf8(message));
    // Emptied first here too, so an error raised from inside the box's loop would not start the
    // same loop again.
    if (auto loop = std::exchange(duringBox, {})) loop();
  }
};

// The sink is built on a reference to `work`, so `work` has to stay declared before it: members
// are built in this order and destroyed in reverse.
struct Fixture {
  LoggingWork work;
  EventSink sink{work};

  // The lambda holds `name` as a bare pointer, so the text must outlive the call; the cases pass
  // literals. The key sent is Right whatever the name says, as the name only labels the log entry.
  void Key(const char* name, const std::function<void()>& also = {}) {
    sink.KeyDown(
        [this, name, also](Word&, TShiftState) {
          work.log << name;
          if (also) also();
        },
        VK_RIGHT, 0);
  }
  // The handler logs before it runs `also`, so whatever `also` causes comes after "tick" in the
  // log.
  void Tick(const std::function<void()>& also = {}) {
    sink.Tick([this, also] {
      work.log << "tick";
      if (also) also();
    });
  }
};

using Case = std::function<void(Fixture&)>;

}  // namespace

// Lets QTest keep a Case in its data table and QFETCH take it out again. The macro specialises a
// Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)

class EventSinkTest : public QObject {
  Q_OBJECT

 private slots:
  // clang-format off
  void order_data() {
    QTest::addColumn<Case>("events");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("a tick: what waits first, and what waits after it")
        << Case([](Fixture& f) { f.Tick(); })
        << QStringList{"take input", "draw", "tick", "take input", "draw"};
    QTest::newRow("a key: then what waits")
        << Case([](Fixture& f) { f.Key("key"); })
        << QStringList{"key", "take input", "draw"};
    QTest::newRow("keys of a pause: handled as input is taken, drawn once after them")
        << Case([](Fixture& f) {
             // The tick itself leaves the keys waiting, so the first "take input" finds nothing
             // and the second hands over both. Neither key brings a "take input" or "draw" of its
             // own while input is being taken.
             f.Tick([&f] { f.work.waitingInput = [&f] { f.Key("key 1"); f.Key("key 2"); }; });
           })
        << QStringList{"take input", "draw", "tick", "take input", "key 1", "key 2", "draw"};
    QTest::newRow("a close of a pause: taken before the redraw, which is dropped")
        << Case([](Fixture& f) {
             // The key sent after the quit request leaves no entry, though it belongs to the same
             // batch of input.
             f.Tick([&f] { f.work.waitingInput = [&f] { f.sink.RequestQuit(); f.Key("key after"); }; });
             // This tick comes after the quit and adds nothing, not even a "take input".
             f.Tick();
           })
        << QStringList{"take input", "draw", "tick", "take input", "end loop", "drop redraws"};
    QTest::newRow("a key waiting before a tick comes first")
        << Case([](Fixture& f) { f.work.waitingInput = [&f] { f.Key("key"); }; f.Tick(); })
        << QStringList{"take input", "key", "draw", "tick", "take input", "draw"};
    // The quit arrives in the input taken ahead of the tick, so both the redraw and the tick that
    // were to follow are given up.
    QTest::newRow("a close waiting before a tick: no tick")
        << Case([](Fixture& f) { f.work.waitingInput = [&f] { f.sink.RequestQuit(); }; f.Tick(); })
        << QStringList{"take input", "end loop", "drop redraws"};
    QTest::newRow("the game's close: its handler runs to its end, then what waits is dropped")
        << Case([](Fixture& f) {
             // "end loop" is logged inside the request, while "drop redraws" waits until the
             // handler has returned, which puts "rest of the tick" between them.
             f.Tick([&f] { f.sink.RequestQuit(); f.work.log << "rest of the tick"; });
             f.Key("key after");
             f.Tick();
           })
        << QStringList{"take input", "draw", "tick", "end loop", "rest of the tick", "drop redraws"};
    QTest::newRow("Alt+F4: the close after its key-down, before anything else")
        << Case([](Fixture& f) {
             // Holds the key and the quit together as one event for this scope. Sent alone, the
             // key would be followed by "take input" and "draw", as in the plain key's row, before
             // the quit was made.
             const EventSink::OneEvent event(f.sink);
             f.Key("Alt+F4");
             f.sink.RequestQuit();
           })
        << QStringList{"Alt+F4", "end loop", "drop redraws"};
    QTest::newRow("an error: its box, then the game goes on")
        << Case([](Fixture& f) {
             // The exception does not leave the sink: its text reaches ShowError, and what waits
             // is then handled as after a handler that returned.
             f.Tick([] { throw std::runtime_error("File not found"); });
             f.Key("key");
           })
        << QStringList{"take input", "draw", "tick", "error: File not found", "take input", "draw",
                       "key", "take input", "draw"};
    QTest::newRow("a tick behind an error box: in the box's loop, then the order goes on outside it")
        << Case([](Fixture& f) {
             // The tick runs while ShowError has not yet returned and still gets its input and
             // redraw first. One "take input" and "draw" pair follows it, not one for the tick and
             // another for the failed Create.
             f.work.duringBox = [&f] { f.Tick(); };
             f.sink.Create([] { throw std::runtime_error("File not found"); });
           })
        << QStringList{"error: File not found", "take input", "draw", "tick", "take input", "draw"};
  }
  // clang-format on
  void order() {
    QFETCH(Case, events);
    QFETCH(QStringList, log);
    // A new fixture for each row, so no quit request or waiting input carries over to the next.
    Fixture fixture;
    events(fixture);
    // The whole list is compared, so an extra request fails a row just as a missing one does.
    QCOMPARE(fixture.work.log, log);
  }
};

QTEST_APPLESS_MAIN(EventSinkTest)
#include "event_sink_test.moc"
