// The order of waiting work, as every shell gets it from the core: input
// before the redraw, the redraw before a tick, after a handler too, and
// nothing once the quit request has been made.
#include <doctest/doctest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "scene/event_sink.h"
#include "scene/text.h"

using namespace vipsor;

namespace {

// A platform that logs what the sink asks of it. Its waiting input is
// whatever a case puts there, handed over when the sink takes input, and its
// error box's loop runs what a case puts there.
struct LoggingWork final : WaitingWork {
  std::vector<std::string> log;
  std::function<void()> waitingInput;
  std::function<void()> duringBox;

  void TakeInput() override {
    log.emplace_back("take input");
    // Emptied before it runs, so the input is handed over once even if its handler leads back
    // here.
    if (auto input = std::exchange(waitingInput, {})) input();
  }
  void DrawRedraw() override { log.emplace_back("draw"); }
  void EndLoop() override { log.emplace_back("end loop"); }
  void DropRedraws() override { log.emplace_back("drop redraws"); }
  void ShowError(TextView message) override {
    log.push_back("error: " + ToUtf8(message));
    // The box's loop also runs once; a second error finds nothing left to run.
    if (auto loop = std::exchange(duringBox, {})) loop();
  }
};

// Sends events through a real EventSink with the logging platform behind it. `work` is declared
// first so that it is built before the sink that refers to it and destroyed after it.
struct Fixture {
  LoggingWork work;
  EventSink sink{work};

  void Key(const char* name, const std::function<void()>& also = {}) {
    // The name is logged before `also` runs, so the steps that `also` causes follow it in the log.
    // VK_RIGHT is only a filler, as the handler ignores the key it is given.
    sink.KeyDown(
        [this, name, also](Word&, TShiftState) {
          work.log.emplace_back(name);
          if (also) also();
        },
        VK_RIGHT, 0);
  }
  void Tick(const std::function<void()>& also = {}) {
    sink.Tick([this, also] {
      work.log.emplace_back("tick");
      if (also) also();
    });
  }
};

// One string for a whole log lets a failed check print both orders in full.
std::string Joined(const std::vector<std::string>& log) {
  std::string joined;
  for (const std::string& step : log) joined += (joined.empty() ? "" : ", ") + step;
  return joined;
}

}  // namespace

TEST_CASE("what a shell is asked to do with what waits, and when") {
  struct Row {
    const char* name;
    std::function<void(Fixture&)> events;
    std::vector<std::string> log;
  };
  // clang-format off
  const Row rows[] = {
      {"a tick: what waits first, and what waits after it",
       [](Fixture& f) { f.Tick(); },
       {"take input", "draw", "tick", "take input", "draw"}},
      {"a key: then what waits",
       [](Fixture& f) { f.Key("key"); },
       {"key", "take input", "draw"}},
      {"keys of a pause: handled as input is taken, drawn once after them",
       [](Fixture& f) {
         // The input appears only while the tick's handler runs, so the take before the tick finds
         // nothing and the one after it gets both keys. Neither key draws for itself, because both
         // are handled inside the tick's own event.
         f.Tick([&f] { f.work.waitingInput = [&f] { f.Key("key 1"); f.Key("key 2"); }; });
       },
       {"take input", "draw", "tick", "take input", "key 1", "key 2", "draw"}},
      {"a close of a pause: taken before the redraw, which is dropped",
       [](Fixture& f) {
         f.Tick([&f] { f.work.waitingInput = [&f] { f.sink.RequestQuit(); f.Key("key after"); }; });
         // Neither the key after the request nor this whole tick may leave a trace in the log.
         f.Tick();
       },
       {"take input", "draw", "tick", "take input", "end loop", "drop redraws"}},
      {"a key waiting before a tick comes first",
       [](Fixture& f) { f.work.waitingInput = [&f] { f.Key("key"); }; f.Tick(); },
       {"take input", "key", "draw", "tick", "take input", "draw"}},
      {"a close waiting before a tick: no tick",
       [](Fixture& f) { f.work.waitingInput = [&f] { f.sink.RequestQuit(); }; f.Tick(); },
       {"take input", "end loop", "drop redraws"}},
      {"the game's close: its handler runs to its end, then what waits is dropped",
       [](Fixture& f) {
         // RequestQuit ends the loop at once but returns to the handler, so "rest of the tick"
         // falls between "end loop" and "drop redraws".
         f.Tick([&f] { f.sink.RequestQuit(); f.work.log.emplace_back("rest of the tick"); });
         f.Key("key after");
         f.Tick();
       },
       {"take input", "draw", "tick", "end loop", "rest of the tick", "drop redraws"}},
      {"Alt+F4: the close after its key-down, before anything else",
       [](Fixture& f) {
         // Joins the key and the close into one event that lasts until the scope ends. Without it
         // the key would be followed by "take input" and "draw", as in the second row.
         const EventSink::OneEvent event(f.sink);
         f.Key("Alt+F4");
         f.sink.RequestQuit();
       },
       {"Alt+F4", "end loop", "drop redraws"}},
      {"an error: its box, then the game goes on",
       [](Fixture& f) {
         // The exception does not leave Tick: its message goes to the box, and the input and
         // redraw that follow a tick still come.
         f.Tick([] { throw std::runtime_error("File not found"); });
         f.Key("key");
       },
       {"take input", "draw", "tick", "error: File not found", "take input", "draw", "key", "take input", "draw"}},
      {"a tick behind an error box: in the box's loop, then the order goes on outside it",
       [](Fixture& f) {
         // Set before Create, whose exception opens the box. The inner tick takes input and draws
         // before it runs, but the work after it waits until the box has returned, so the log ends
         // with one take and one draw, not two.
         f.work.duringBox = [&f] { f.Tick(); };
         f.sink.Create([] { throw std::runtime_error("File not found"); });
       },
       {"error: File not found", "take input", "draw", "tick", "take input", "draw"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      // New for each row, since a sink stays silent once a quit has been requested.
      Fixture fixture;
      row.events(fixture);
      CHECK(Joined(fixture.work.log) == Joined(row.log));
    }
  }
}
