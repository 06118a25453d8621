// A bare Qt window that repaints what the game repaints in idle play: the
// enemy and the bird moving every 100 ms, the clock text every second, over
// a background, the water, the 40 blocks and a ball of its own window. No
// scene, no game rules, no shell.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Ball : public QWidget {
 public:
  explicit Ball(QWidget* parent) : QWidget(parent) { setGeometry(1, 370, 30, 30); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 220, 192));
    painter.setBrush(QColor(0, 128, 0));
    painter.setPen(QColor(0, 128, 0));
    painter.drawEllipse(0, 0, 29, 29);
    painter.fillRect(0, 0, 30, 4, Qt::blue);
  }
};

class BareWindow : public QWidget {
 public:
  BareWindow() {
    setWindowTitle(QStringLiteral("Bare window"));
    setFixedSize(803, 495);
    move(307, 159);
    setAttribute(Qt::WA_OpaquePaintEvent);
    new Ball(this);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
    connect(&clock_, &QTimer::timeout, this, [this] {
      --time_;
      update(kClock);
    });
    tick_.setTimerType(Qt::PreciseTimer);
    clock_.setTimerType(Qt::PreciseTimer);
    tick_.start(100);
    clock_.start(1000);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& part : event->region()) painter.fillRect(part, QColor(192, 220, 192));
    painter.setClipRegion(event->region());
    painter.fillRect(0, 418, 803, 77, QColor(149, 149, 255));
    painter.setPen(Qt::black);
    painter.setBrush(QColor(128, 0, 0));
    for (int cell = 0; cell < 40; ++cell) painter.drawRect(1 + 20 * cell, 400, 19, 19);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(Bird());
    painter.setBrush(Qt::blue);
    painter.drawRect(Enemy());
    painter.setFont(QFont(QStringLiteral("Sans"), 18, QFont::Bold));
    painter.drawText(kClock, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Vreme: %1").arg(time_));
  }

 private:
  static constexpr QRect kClock{533, 466, 140, 29};

  QRect Enemy() const { return {enemyX_, 386, 15, 15}; }
  QRect Bird() const { return {birdX_, 112, 105, 65}; }

  void Tick() {
    const QRect enemy = Enemy();
    const QRect bird = Bird();
    enemyX_ -= 4;
    if (enemyX_ <= 1) enemyX_ = 780;
    birdX_ += birdStep_;
    if (birdX_ >= 300) birdStep_ = -1;
    if (birdX_ <= 50) birdStep_ = 1;
    update(enemy | Enemy());
    update(bird | Bird());
  }

  QTimer tick_;
  QTimer clock_;
  int enemyX_ = 780;
  int birdX_ = 600;
  int birdStep_ = -1;
  int time_ = 100;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  BareWindow window;
  window.show();
  return application.exec();
}
