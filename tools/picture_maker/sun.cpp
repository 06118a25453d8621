// The sun: a heraldic "sun in splendour", a face ringed by 32 rays,
// straight and wavy in turn. Only three colours are used, so every line is
// drawn thick: the game shows it at 105 px, sampling about every 3.5th pixel.

#include "drawings.h"
#include "quantize.h"
#include "raster.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace vipsor {
namespace {

constexpr int kSize = 368;
constexpr double kCentre = kSize / 2.0;
const QRgb kBrown = qRgb(204, 102, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);  // fills the table to four; never drawn
constexpr int kWhiteIndex = 2;

constexpr double kFaceRadius = 92;
constexpr double kRayOutline = 7;  // seen outside each ray
constexpr double kLineWidth = 8;   // features of the face

QPointF Polar(double radius, double angle) {
  return {kCentre + radius * std::cos(angle), kCentre + radius * std::sin(angle)};
}

QPainterPath StraightRay(double angle) {
  const double base = kFaceRadius - 12;
  const double halfAngle = 0.135;
  QPainterPath p;
  p.moveTo(Polar(base, angle - halfAngle));
  p.lineTo(Polar(kCentre - 1.5, angle));
  p.lineTo(Polar(base, angle + halfAngle));
  p.closeSubpath();
  return p;
}

// A flame: its middle line swings from side to side 1.5 times while the
// width narrows to a point.
QPainterPath WavyRay(double angle) {
  const double base = kFaceRadius - 12;
  const double tip = kCentre - 12;
  const int steps = 48;
  const QPointF along(std::cos(angle), std::sin(angle));
  const QPointF across(-along.y(), along.x());
  std::vector<QPointF> left, right;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const double r = base + t * (tip - base);
    const double swing = 9.0 * std::sin(t * 3.0 * std::numbers::pi) * std::min(1.0, t * 3);
    const double half = 12.0 * std::pow(1.0 - t, 0.75);
    const QPointF mid = QPointF(kCentre, kCentre) + along * r + across * swing;
    left.push_back(mid + across * half);
    right.push_back(mid - across * half);
  }
  QPainterPath p;
  p.moveTo(left.front());
  for (const QPointF& pt : left) p.lineTo(pt);
  for (auto it = right.rbegin(); it != right.rend(); ++it) p.lineTo(*it);
  p.closeSubpath();
  return p;
}

void PaintFace(QPainter& p) {
  const QColor brown = QColor::fromRgb(kBrown);
  const QColor yellow = QColor::fromRgb(kYellow);
  const double c = kCentre;

  p.setPen(Qt::NoPen);
  p.setBrush(brown);
  p.drawEllipse(QPointF(c, c), kFaceRadius + kRayOutline, kFaceRadius + kRayOutline);
  p.setBrush(yellow);
  p.drawEllipse(QPointF(c, c), kFaceRadius, kFaceRadius);

  QPen line(brown, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(line);
  p.setBrush(Qt::NoBrush);

  for (int side : {-1, 1}) {
    // Brow: a high arch, its inner end running on into the nose.
    QPainterPath brow;
    brow.moveTo(c + side * 6, c - 30);
    brow.cubicTo(c + side * 14, c - 54, c + side * 46, c - 56, c + side * 60, c - 34);
    p.drawPath(brow);

    // Almond eye with a round pupil under a heavy lid.
    QPainterPath eye;
    const double ex = c + side * 33, ey = c - 16;
    eye.moveTo(ex - 19, ey);
    eye.cubicTo(ex - 9, ey - 13, ex + 9, ey - 13, ex + 19, ey);
    eye.cubicTo(ex + 9, ey + 10, ex - 9, ey + 10, ex - 19, ey);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(brown);
    p.drawEllipse(QPointF(ex, ey - 1), 7.5, 7.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(line);

    // Round cheek.
    QPainterPath cheek;
    cheek.moveTo(c + side * 46, c + 12);
    cheek.cubicTo(c + side * 56, c + 18, c + side * 58, c + 30, c + side * 54, c + 40);
    p.drawPath(cheek);
  }

  // Nose: down from between the brows, then a curl round the nostrils.
  QPainterPath nose;
  nose.moveTo(c - 6, c - 30);
  nose.cubicTo(c - 8, c - 10, c - 12, c + 8, c - 16, c + 18);
  nose.cubicTo(c - 20, c + 28, c - 6, c + 32, c, c + 26);
  nose.cubicTo(c + 6, c + 32, c + 20, c + 28, c + 16, c + 18);
  p.drawPath(nose);

  // Mouth: a calm smile with a short under-lip.
  QPainterPath mouth;
  mouth.moveTo(c - 32, c + 44);
  mouth.cubicTo(c - 16, c + 56, c + 16, c + 56, c + 32, c + 44);
  p.drawPath(mouth);
  QPainterPath lip;
  lip.moveTo(c - 12, c + 64);
  lip.cubicTo(c - 4, c + 68, c + 4, c + 68, c + 12, c + 64);
  p.drawPath(lip);
}

void PaintSun(QPainter& p) {
  p.fillRect(QRectF(0, 0, kSize, kSize), QColor::fromRgb(kWhite));

  std::vector<QPainterPath> rays;
  for (int i = 0; i < 32; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 16;
    rays.push_back(i % 2 == 0 ? StraightRay(angle) : WavyRay(angle));
  }
  // All outlines first, then all fills, so neighbouring rays never paint
  // over each other's yellow.
  p.setPen(QPen(QColor::fromRgb(kBrown), 2 * kRayOutline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(QColor::fromRgb(kBrown));
  for (const auto& ray : rays) p.drawPath(ray);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(kYellow));
  for (const auto& ray : rays) p.drawPath(ray);

  PaintFace(p);
}

}  // namespace

GifPicture DrawSun() {
  GifPicture pic;
  pic.width = kSize;
  pic.height = kSize;
  pic.globalTable = {kBrown, kYellow, kWhite, kBlack};
  pic.colourResolution = 2;
  pic.background = 0;

  const QImage art = RenderSoft(kSize, kSize, 4, PaintSun);
  const std::vector<QRgb> drawable = {kBrown, kYellow, kWhite};
  GifFrame frame;
  frame.interlaced = true;
  frame.transparentIndex = kWhiteIndex;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      frame.indices.push_back((unsigned char)NearestIndex(drawable, art.pixel(x, y)));
  pic.frames.push_back(std::move(frame));
  return pic;
}

}  // namespace vipsor
