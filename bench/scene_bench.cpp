// Drawing the whole scene against drawing what one game tick marks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "game/form1.h"
#include "game/state.h"

using namespace vipsor;

namespace {

class NullHost : public GameHost {
 public:
  void Repaint(TControl&) override {}
  void Pause(int) override {}
  void Close() override {}
};

// A game window set up on an all-block map, a few ticks in.
struct Game {
  NullHost host;
  TForm1 form{host};
  QImage target{803, 495, QImage::Format_RGB32};

  Game() {
    QTemporaryDir folder;
    QFile map(folder.filePath(QStringLiteral("mapa.txt")));
    map.open(QIODevice::WriteOnly);
    map.write(QByteArray(40, '1'));
    map.close();
    const QString home = QDir::currentPath();
    QDir::setCurrent(folder.path());
    form.FormCreate();
    QDir::setCurrent(home);
    for (int i = 0; i < 5; ++i) form.Timer1Timer();
  }

  QRegion TickRegion() {
    QRegion marked;
    form.SetInvalidateProbe([&marked](const QRect& area) { marked += area; });
    form.Timer1Timer();
    form.SetInvalidateProbe({});
    return marked;
  }

  void Draw(const QRegion& region) { form.render(&target, QPoint(), region, QWidget::DrawChildren); }
};

void BM_DrawFullScene(benchmark::State& state) {
  Game game;
  const QRegion everything(game.form.rect());
  for (auto _ : state) game.Draw(everything);
}
BENCHMARK(BM_DrawFullScene);

void BM_DrawTickRegion(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    state.PauseTiming();
    const QRegion region = game.TickRegion();
    state.ResumeTiming();
    game.Draw(region);
  }
}
BENCHMARK(BM_DrawTickRegion);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
