// The scene when the desktop gives the window another size: whole, centred,
// at a whole-number scale with crisp pixels and black around it, or shrunk to
// fit a smaller window.
#include <QBackingStore>
#include <QtTest>
#include <cstring>
#include <memory>

#include "game/form1.h"
#include "game/state.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_window.h"
#include "support/game_fixture.h"
#include "support/pixels.h"

using namespace vipsor;
using namespace vipsor::testing;

namespace {

constexpr QSize kScene(803, 495);

// What a window manager does to the fixed-size window when it fullscreens,
// maximises or tiles it.
void ForceSize(QWidget& window, QSize size) {
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.resize(size);
  QCoreApplication::processEvents();
}

// What the screen shows now: the window's raster back buffer, painted only
// where something was marked. A copy: a buffer still shared with an image
// when the next paint begins is detached, and that paint loses Qt's clip to
// the marked area.
QImage BackBuffer(QWidget& window) {
  return static_cast<QImage*>(window.backingStore()->paintDevice())
      ->copy()
      .convertToFormat(QImage::Format_RGB32);
}

// What has reached the screen once the marked areas are painted.
QImage OnScreen(QWidget& window) {
  QCoreApplication::processEvents();
  return BackBuffer(window);
}

// The window painted whole onto magenta, which the game never draws: a pixel
// that nothing paints stays magenta.
QImage FullRepaint(QWidget& window) {
  QImage image(window.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  window.render(&image);
  return image;
}

// How many pixels differ, and the first of them; empty when none does.
QString Differences(const QImage& got, const QImage& expected) {
  if (got.size() != expected.size() || got.format() != expected.format()) return QStringLiteral("not alike");
  int wrong = 0;
  QString first;
  for (int y = 0; y < got.height(); ++y) {
    if (std::memcmp(got.constScanLine(y), expected.constScanLine(y), got.bytesPerLine()) == 0) continue;
    for (int x = 0; x < got.width(); ++x) {
      if (got.pixel(x, y) == expected.pixel(x, y)) continue;
      if (wrong++ == 0) {
        first = QStringLiteral("at %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(got.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
      }
    }
  }
  return wrong == 0 ? QString() : QStringLiteral("%1 pixels differ, first %2").arg(wrong).arg(first);
}

QWidget& W(TForm& form) {
  return *WidgetOf(form.Window());
}

// Where the labels' text is drawn, in scene coordinates: text is drawn at the
// scale, so it is not a blown-up copy of the 1x text.
QRegion TextAreas(const TForm1& form) {
  QRegion text;
  for (const TLabel* label : {form.Label2, form.Label3, form.Label4, form.Label5, form.Label6}) {
    if (label->Visible()) text += ToQRect(label->BoundsRect()).adjusted(-2, -2, 2, 2);
  }
  return text;
}

}  // namespace

class WindowSizeTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Game> game_;

 private slots:
  void init() {
    // A hole and a conveyor, so that the track has every block colour.
    game_ = std::make_unique<Game>(MapWith({{5, '0'}, {8, '2'}}));
    // The tests tick the game themselves.
    game_->form->Timer1->SetEnabled(false);
    game_->form->Vreme->SetEnabled(false);
    W(*game_->form).show();
    QVERIFY(QTest::qWaitForWindowExposed(&W(*game_->form)));
  }
  void cleanup() { game_.reset(); }

  // clang-format off
  void sceneIsWholeAtAnySize_data() {
    QTest::addColumn<QSize>("window");
    // 0 when the scene is shrunk to fit.
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("normal") << QSize(803, 495) << 1 << QPoint(0, 0);
    QTest::newRow("maximised 1366x705") << QSize(1366, 705) << 1 << QPoint(281, 105);
    QTest::newRow("fullscreen 1920x1080") << QSize(1920, 1080) << 2 << QPoint(157, 45);
    QTest::newRow("maximised 1920x1041") << QSize(1920, 1041) << 2 << QPoint(157, 25);
    QTest::newRow("tiled 1916x1036") << QSize(1916, 1036) << 2 << QPoint(155, 23);
    QTest::newRow("fullscreen 2560x1600") << QSize(2560, 1600) << 3 << QPoint(75, 57);
    QTest::newRow("small tile 640x400") << QSize(640, 400) << 0 << QPoint(0, 2);
    QTest::newRow("tile 800x561") << QSize(800, 561) << 0 << QPoint(0, 34);
  }
  // clang-format on
  void sceneIsWholeAtAnySize() {
    QFETCH(QSize, window);
    QFETCH(int, scale);
    QFETCH(QPoint, corner);
    TForm1& form = *game_->form;
    ForceSize(W(form), window);
    QTRY_COMPARE(OnScreen(W(form)).size(), window);
    // Changes made at that size are drawn at it: only the marked areas are
    // painted, so they must be marked where the scene lies on the window.
    game_->Key(VK_RIGHT);
    game_->Tick(3);
    const QImage scaled = OnScreen(W(form));
    const QImage whole = FullRepaint(W(form));
    const QRegion text = TextAreas(form);
    ForceSize(W(form), kScene);
    QCOMPARE(W(form).size(), kScene);
    const QImage normal = Shot(W(form));

    if (scale == 0) {
      // Shrunk with its shape kept: the scene spans the width, with black bars
      // above and below, and its far corners still show.
      const qreal by = qreal(window.width()) / kScene.width();
      const auto at = [&](int x, int y) {
        return At(scaled, corner.x() + int((x + 0.5) * by), corner.y() + int((y + 0.5) * by));
      };
      for (int x = 0; x < window.width(); x += 7) {
        QCOMPARE(At(scaled, x, 0), QColor(Qt::black));
        QCOMPARE(At(scaled, x, window.height() - 1), QColor(Qt::black));
      }
      // The scene fills exactly the rows it is centred on.
      const int rows = qRound(kScene.height() * by);
      for (const int x : {window.width() / 4, window.width() / 2}) {
        QCOMPARE(At(whole, x, corner.y() - 1), QColor(Qt::black));
        QCOMPARE(At(whole, x, corner.y()), QColor(kWindowRgb));
        QCOMPARE(At(whole, x, corner.y() + rows - 1), QColor(kWaterRgb));
        QCOMPARE(At(whole, x, corner.y() + rows), QColor(Qt::black));
      }
      QCOMPARE(at(400, 250), QColor(kWindowRgb));
      QCOMPARE(at(2, 2), QColor(kWindowRgb));
      QCOMPARE(at(400, 485), QColor(kWaterRgb));
      QCOMPARE(at(800, 490), QColor(kWaterRgb));
      // The middles of the hole, the conveyor and the last block.
      for (const int x : {90, 150, 790}) QCOMPARE(at(x, 410), At(normal, x, 410));
      const QRect ball = ToQRect(game_->form->Loptica->BoundsRect());
      QCOMPARE(at(ball.center().x(), ball.bottom() - 3), QColor(0, 128, 0));
      return;
    }

    // Every scene pixel is scale by scale, black around the scene's box.
    const QRect box(corner, kScene * scale);
    int wrong = 0;
    QString first;
    for (int y = 0; y < window.height(); ++y) {
      for (int x = 0; x < window.width(); ++x) {
        QRgb expected = qRgb(0, 0, 0);
        if (box.contains(x, y)) {
          const QPoint point((x - corner.x()) / scale, (y - corner.y()) / scale);
          if (scale > 1 && text.contains(point)) continue;
          expected = normal.pixel(point);
        }
        if (scaled.pixel(x, y) == expected) continue;
        if (wrong++ == 0) {
          first = QStringLiteral("at %1,%2: %3 instead of %4")
                      .arg(x)
                      .arg(y)
                      .arg(QColor(scaled.pixel(x, y)).name(), QColor(expected).name());
        }
      }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels differ, first %2").arg(wrong).arg(first)));
  }

  // The ball's window reaches past the scene's right edge in the last tick
  // before the end (after a jump or a conveyor); what lies past it is not
  // drawn on the black.
  // clang-format off
  void ballIsCutAtTheScenesEdge_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("box");
    QTest::newRow("maximised 1366x705") << QSize(1366, 705) << QRect(QPoint(281, 105), kScene);
    QTest::newRow("fullscreen 1920x1080") << QSize(1920, 1080) << QRect(QPoint(157, 45), kScene * 2);
    QTest::newRow("fullscreen 2560x1600") << QSize(2560, 1600) << QRect(QPoint(75, 57), kScene * 3);
  }
  // clang-format on
  void ballIsCutAtTheScenesEdge() {
    QFETCH(QSize, window);
    QFETCH(QRect, box);
    TForm1& form = *game_->form;
    ForceSize(W(form), window);
    QTRY_COMPARE(OnScreen(W(form)).size(), window);
    form.Loptica->SetLeft(776);
    const QImage screen = OnScreen(W(form));
    const QRect right(QPoint(box.right() + 1, 0), QPoint(window.width() - 1, window.height() - 1));
    QCOMPARE(CountOf(screen, Qt::black, right), right.width() * right.height());
  }

  // What the screen shows is what a full repaint draws, at every size, while
  // the enemy runs and the ball steps into the hole: after each tick, in the
  // pause after the fall with the shell's forced repaints on the screen, and
  // once another window has uncovered the right half, one rectangle where a
  // tick marks several.
  void markedPaintingLeavesWhatAFullRepaintDraws_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("small tile 640x400") << QSize(640, 400);
    QTest::newRow("small tile 700x430") << QSize(700, 430);
    QTest::newRow("tile 800x561") << QSize(800, 561);
    QTest::newRow("normal") << kScene;
    QTest::newRow("maximised 1366x705") << QSize(1366, 705);
    QTest::newRow("fullscreen 1920x1080") << QSize(1920, 1080);
    QTest::newRow("fullscreen 2560x1600") << QSize(2560, 1600);
  }
  void markedPaintingLeavesWhatAFullRepaintDraws() {
    QFETCH(QSize, window);
    TForm1& form = *game_->form;
    ForceSize(W(form), window);
    QTRY_COMPARE(OnScreen(W(form)).size(), window);
    QStringList wrong;
    const auto check = [&](const QImage& screen, const QString& when) {
      const QString differences = Differences(screen, FullRepaint(W(form)));
      if (!differences.isEmpty()) wrong << when + QStringLiteral(": ") + differences;
    };
    int tick = 0;
    game_->host.onRepaint = [](TControl& object) { object.Repaint(); };
    // The shell sleeps in the pause: the screen shows what was forced onto it.
    game_->host.duringPause = [&] {
      check(BackBuffer(W(form)), QStringLiteral("in the pause of tick %1").arg(tick));
    };
    for (tick = 1; tick <= 24; ++tick) {
      game_->Key(VK_RIGHT);
      game_->Tick();
      check(OnScreen(W(form)), QStringLiteral("after tick %1").arg(tick));
      W(form).update(QRect(window.width() / 2, 0, window.width() / 2, window.height()));
      check(OnScreen(W(form)), QStringLiteral("uncovered after tick %1").arg(tick));
    }
    QVERIFY(game_->TakeEvents().contains(QStringLiteral("pause 2000")));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
