// Drawing the whole scene against drawing what one game tick marks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "game/form1.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_window.h"
#include "support/game_fixture.h"

using namespace vipsor;

namespace {

// A game window set up on an all-block map, a few ticks in.
struct Scene {
  testing::Game game{testing::MapWith({})};
  // Both references are taken from the game above, so it has to stay declared first.
  TForm1& form = *game.form;
  QWidget& window = *WidgetOf(form.Window());
  QImage target{803, 495, QImage::Format_RGB32};

  Scene() { game.Tick(5); }

  QRegion TickRegion() {
    QRegion marked;
    // The probe writes to a local region, so it must be cleared before this method returns;
    // otherwise a later redraw request would write to a dead object.
    form.SetInvalidateProbe([&marked](const Rect& area) { marked += ToQRect(area); });
    game.Tick();
    form.SetInvalidateProbe({});
    return marked;
  }

  // DrawChildren alone leaves out the window background flag, and drawing is limited to the region
  // given.
  void Draw(const QRegion& region) { window.render(&target, QPoint(), region, QWidget::DrawChildren); }
};

void BM_DrawFullScene(benchmark::State& state) {
  Scene scene;
  const QRegion everything(scene.window.rect());
  for (auto _ : state) scene.Draw(everything);
}
BENCHMARK(BM_DrawFullScene);

void BM_DrawTickRegion(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // The tick runs with the clock stopped, so only the drawing of its marked region is measured,
    // not the game rules.
    state.PauseTiming();
    const QRegion region = scene.TickRegion();
    state.ResumeTiming();
    scene.Draw(region);
  }
}
BENCHMARK(BM_DrawTickRegion);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is built, so this must come first;
  // no display is then needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
