// The fake platform as the tests on the core use it: windows that paint what
// was marked when the test asks, wake-ups that come when the test fires them
// and fonts of fixed metrics.
#include <doctest/doctest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/support/fake_platform.h"
#include "core/support/printing.h"
#include "scene/form.h"
#include "scene/label.h"
#include "scene/panel.h"
#include "scene/timer.h"

using namespace vipsor;
using namespace vipsor::testing;
using namespace std::chrono_literals;

TEST_CASE("a window paints what was marked, once") {
  FakePlatform platform;
  TForm form(platform);
  form.SetClientSize(100, 50);
  REQUIRE(platform.Windows().size() == 1);
  FakeWindow& window = *platform.Windows().front();
  CHECK(window.ClientSize() == Size{100, 50});

  form.SetColor(clRed);
  CHECK(window.Marked() == std::vector<Rect>{Rect(0, 0, 100, 50)});
  RecordingCanvas canvas;
  CHECK(window.Paint(canvas));
  CHECK(canvas.calls == std::vector<std::string>{"fill 0,0 100x50 #ff0000"});

  RecordingCanvas again;
  CHECK_FALSE(window.Paint(again));
  CHECK(again.calls.empty());
}

TEST_CASE("a panel's window lies inside its parent's at the panel's place") {
  FakePlatform platform;
  TForm form(platform);
  form.SetClientSize(100, 50);
  TPanel panel(form);
  panel.SetParent(&form);
  panel.SetBounds(5, 6, 10, 20);
  REQUIRE(platform.Windows().size() == 2);
  const FakeWindow& window = *platform.Windows().back();
  CHECK(window.Parent() == platform.Windows().front());
  CHECK(window.Geometry() == Rect(5, 6, 10, 20));
}

// Half the font's height a character, rounded up; the height and 2 px a line.
TEST_CASE("labels measure with the fake's metrics") {
  struct Row {
    const char* name;
    const char16_t* caption;
    int fontHeight;
    Size size;
  };
  const Row rows[] = {
      {"one line", u"abc", -11, {18, 13}},
      {"two lines, the longer wins", u"ab\r\ncdef", -11, {24, 26}},
      {"a larger font", u"abc", -24, {36, 26}},
  };
  for (const Row& row : rows) {
    SUBCASE(row.name) {
      FakePlatform platform;
      TForm form(platform);
      TLabel label(form);
      label.SetParent(&form);
      label.Font().SetHeight(row.fontHeight);
      label.SetCaption(row.caption);
      CHECK(label.BoundsRect().GetSize() == row.size);
    }
  }
}

TEST_CASE("a timer's wake-up comes when the test fires it") {
  FakePlatform platform;
  TForm form(platform);
  TTimer timer(form);
  int ticks = 0;
  timer.SetInterval(100);
  timer.SetOnTimer([&ticks] { ++ticks; });
  FakeWakeUp* wakeUp = platform.ArmedFor(100ms);
  REQUIRE(wakeUp != nullptr);
  CHECK(ticks == 0);

  wakeUp->Fire();
  CHECK(ticks == 1);
  CHECK(wakeUp->Armed());  // for the next period

  timer.SetEnabled(false);
  CHECK_FALSE(wakeUp->Armed());
  CHECK_THROWS_AS(wakeUp->Fire(), std::logic_error);
  CHECK(ticks == 1);
}
