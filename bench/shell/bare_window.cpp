// A bare Qt window that does the drawing the game does in idle play and no
// more: the same window, timers and marked areas, the same three pictures
// (decoded once, kept premultiplied), the same labels in the same fonts, the
// blocks only where they are marked, and the ball as a window of its own.
// No scene objects, no game rules, no shell. Alt+F4 ends it, as it does the
// game.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

const QColor kSky(192, 220, 192);
const QColor kWater(149, 149, 255);
const QColor kBlock(128, 0, 0);

// A picture resource is a kind name, a length and the GIF itself.
QImage LoadPicture(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  const int skip = 1 + static_cast<quint8>(data[0]) + 4;
  return QImage::fromData(data.mid(skip), "gif").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QFont Tahoma(int pixels) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(pixels);
  font.setBold(true);
  font.setKerning(false);
  return font;
}

class Ball : public QWidget {
 public:
  explicit Ball(QWidget* parent) : QWidget(parent) {
    setGeometry(1, 370, 30, 30);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kSky);
    painter.setBrush(QColor(0, 128, 0));
    painter.setPen(QColor(0, 128, 0));
    painter.drawEllipse(0, 0, 29, 29);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::black);
    painter.drawEllipse(17, 6, 9, 9);
    painter.fillRect(1, 0, 28, 4, Qt::blue);
  }
};

class BareWindow : public QWidget {
 public:
  BareWindow()
      : bird_(LoadPicture(QStringLiteral(":/pictures/ptica.pic"))),
        sun_(LoadPicture(QStringLiteral(":/pictures/sunce.pic")).scaled(105, 105)),
        enemy_(LoadPicture(QStringLiteral(":/pictures/govno.pic"))),
        big_(Tahoma(24)),
        small_(Tahoma(11)),
        clockBox_(533, 466, QFontMetrics(big_).horizontalAdvance(QStringLiteral("Vreme: 100")), 29) {
    setWindowTitle(QStringLiteral("Bare window"));
    setFixedSize(803, 495);
    move(307, 159);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    new Ball(this);
    connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
    connect(&clock_, &QTimer::timeout, this, [this] {
      --time_;
      update(Clock());
    });
    tick_.setTimerType(Qt::PreciseTimer);
    clock_.setTimerType(Qt::PreciseTimer);
    tick_.start(100);
    clock_.start(1000);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QRegion& area = event->region();
    for (const QRect& part : area) painter.fillRect(part, kSky);
    painter.setClipRegion(area);
    painter.fillRect(0, 418, 803, 77, kWater);
    for (int cell = 0; cell < 40; ++cell) {
      const QRect block(1 + 20 * cell, 400, 20, 20);
      if (!area.intersects(block)) continue;
      painter.fillRect(block, Qt::black);
      painter.fillRect(block.adjusted(1, 1, -1, -1), kBlock);
    }
    painter.drawImage(Bird().topLeft(), bird_, QRect(QPoint(), Bird().size()));
    painter.drawImage(136, 16, sun_);
    painter.drawImage(Enemy().topLeft(), enemy_);
    painter.setPen(Qt::black);
    painter.setFont(big_);
    painter.drawText(5, 464 + 24, QStringLiteral("LIVES: 3"));
    painter.drawText(Clock().left(), Clock().top() + 24, QStringLiteral("Vreme: %1").arg(time_));
    if (50 < birdX_ && birdX_ < 150) {
      painter.fillRect(176, 184, 45, 26, kSky);
      painter.setFont(small_);
      painter.drawText(176, 184 + 11, QStringLiteral("Gra gra!"));
      painter.drawText(176, 184 + 24, QStringLiteral("  Pe\u010De"));
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) QCoreApplication::exit(0);
  }

 private:
  QRect Clock() const { return clockBox_; }
  QRect Enemy() const { return {enemyX_, 386, 15, 15}; }
  QRect Bird() const { return {birdX_, 112, 105, 65}; }

  // Out of line, so that the profile can count the ticks.
  [[gnu::noinline]] void Tick() {
    const QRect enemy = Enemy();
    const QRect bird = Bird();
    const bool calling = 50 < birdX_ && birdX_ < 150;
    enemyX_ -= 4;
    if (enemyX_ <= 1) enemyX_ = 780;
    birdX_ += birdStep_;
    if (birdX_ >= 300) birdStep_ = -1;
    if (birdX_ <= 50) birdStep_ = 1;
    update(enemy | Enemy());
    update(bird | Bird());
    if (calling != (50 < birdX_ && birdX_ < 150)) update(176, 184, 45, 26);
  }

  const QImage bird_;
  const QImage sun_;
  const QImage enemy_;
  const QFont big_;
  const QFont small_;
  const QRect clockBox_;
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
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vipsor.ico")));
  // The bold face is the only one the idle scene shows.
  QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
  BareWindow window;
  window.show();
  window.activateWindow();
  return QApplication::exec();
}
