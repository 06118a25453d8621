// The program icon: a painter's palette with red, green and blue paint.
// Drawn afresh at each size, with the outline kept at least a pixel wide so
// the shape holds together at 16 px.

#include "drawings.h"
#include "quantize.h"
#include "raster.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace vipsor {
namespace {

constexpr int kIcoSizes[] = {16, 32, 48};
constexpr int kFullColourOnly = 128;

// The palette in a 128-unit square: a wide oval with a bite out of its
// lower right edge and a thumb hole beside the bite.
QPainterPath PaletteShape() {
  QPainterPath board;
  board.addEllipse(QPointF(64, 66), 58, 46);
  QPainterPath bite;
  bite.addEllipse(QPointF(118, 97), 26, 19);
  QPainterPath hole;
  hole.addEllipse(QPointF(80, 86), 9, 8);
  return board.subtracted(bite).subtracted(hole).simplified();
}

void PaintIcon(QPainter& p, int size) {
  p.scale(size / 128.0, size / 128.0);
  const double outline = std::max(6.0, 128.0 / size * 1.2);  // in 128-units

  // A slightly tilted palette reads better than a level one.
  p.translate(64, 64);
  p.rotate(-8);
  p.translate(-64, -64);

  const QPainterPath board = PaletteShape();
  QRadialGradient wood(QPointF(46, 44), 86);
  wood.setColorAt(0, QColor(246, 218, 168));
  wood.setColorAt(0.6, QColor(222, 178, 118));
  wood.setColorAt(1, QColor(184, 130, 72));
  p.setPen(QPen(QColor(98, 58, 22), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(wood);
  p.drawPath(board);

  // Three blobs of paint, each with a shine.
  struct Blob {
    QPointF at;
    double radius;
    QColor paint, dark;
  };
  const Blob blobs[] = {
      {{31, 68}, 12.5, QColor(232, 36, 36), QColor(140, 10, 10)},
      {{59, 47}, 12.5, QColor(40, 184, 52), QColor(14, 100, 24)},
      {{90, 50}, 12.5, QColor(44, 92, 236), QColor(16, 36, 140)},
  };
  for (const Blob& b : blobs) {
    QRadialGradient g(b.at - QPointF(4, 5), b.radius * 1.4);
    g.setColorAt(0, b.paint.lighter(125));
    g.setColorAt(0.6, b.paint);
    g.setColorAt(1, b.dark);
    p.setPen(QPen(b.dark, outline * 0.6));
    p.setBrush(g);
    p.drawEllipse(b.at, b.radius, b.radius * 0.9);
    if (size >= 32) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 190));
      p.drawEllipse(b.at - QPointF(5, 5), 4, 3);
    }
  }
}

std::vector<bool> ClearMask(const QImage& img) {
  std::vector<bool> clear;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) clear.push_back(qAlpha(img.pixel(x, y)) < 128);
  return clear;
}

// Palette image with see-through pixels left to the AND mask (index 0).
IcoImage Indexed(const QImage& hard, int bpp) {
  IcoImage ico;
  ico.size = hard.width();
  ico.bitsPerPixel = bpp;
  ico.clear = ClearMask(hard);
  std::vector<QRgb> opaque;
  for (int y = 0; y < hard.height(); ++y)
    for (int x = 0; x < hard.width(); ++x)
      if (qAlpha(hard.pixel(x, y)) == 255) opaque.push_back(hard.pixel(x, y));

  if (bpp == 1) {
    ico.palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // Light wood turns white; outline and paint turn black.
    for (int y = 0; y < hard.height(); ++y)
      for (int x = 0; x < hard.width(); ++x) {
        const QRgb c = hard.pixel(x, y);
        ico.indices.push_back(qAlpha(c) == 255 && qGray(c) >= 150 ? 1 : 0);
      }
    return ico;
  }
  // Index 0 is black for the see-through pixels (AND 1, XOR 0).
  ico.palette = MedianCut(opaque, (1 << bpp) - 1);
  ico.palette.insert(ico.palette.begin(), qRgb(0, 0, 0));
  for (int y = 0; y < hard.height(); ++y)
    for (int x = 0; x < hard.width(); ++x) {
      const QRgb c = hard.pixel(x, y);
      ico.indices.push_back(qAlpha(c) == 255 ? (unsigned char)NearestIndex(ico.palette, c, 0) : 0);
    }
  return ico;
}

IcoImage FullColour(const QImage& soft) {
  IcoImage ico;
  ico.size = soft.width();
  ico.bitsPerPixel = 32;
  ico.argb = soft;
  ico.clear = ClearMask(soft);
  return ico;
}

}  // namespace

IconSet DrawIcon() {
  IconSet set;
  for (int size : kIcoSizes) {
    auto paint = [size](QPainter& p) { PaintIcon(p, size); };
    const QImage hard = RenderHardEdged(size, size, 8, paint);
    const QImage soft = RenderSoft(size, size, 8, paint);
    set.ico.push_back(Indexed(hard, 1));
    set.ico.push_back(Indexed(hard, 4));
    set.ico.push_back(Indexed(hard, 8));
    set.ico.push_back(FullColour(soft));
    set.png.push_back(soft);
  }
  const QImage big =
      RenderSoft(kFullColourOnly, kFullColourOnly, 4, [](QPainter& p) { PaintIcon(p, kFullColourOnly); });
  set.ico.push_back(FullColour(big));
  set.png.push_back(big);
  return set;
}

}  // namespace vipsor
