/*
 * Renders a paint function to a small image by painting it larger and averaging blocks of scale x
 * scale pixels. Both renderers share the painting and the summing and differ in alpha: one makes
 * each pixel fully opaque or fully clear, the other keeps partial coverage.
 */
#include "raster.h"

namespace vipsor {
namespace {

QImage PaintLarge(int width, int height, int scale, const PaintFunction& paint) {
  QImage big(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be cleared.
  big.fill(Qt::transparent);
  QPainter p(&big);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Lets paint work in output pixel units whatever the scale.
  p.scale(scale, scale);
  paint(p);
  p.end();
  return big;
}

struct Sum {
  long r = 0, g = 0, b = 0, a = 0;
};

// The sums stay premultiplied, so clear pixels add no colour and edges do not darken.
Sum BlockSum(const QImage& big, int x, int y, int scale) {
  Sum s;
  for (int dy = 0; dy < scale; ++dy) {
    const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * scale + dy));
    for (int dx = 0; dx < scale; ++dx) {
      const QRgb c = line[x * scale + dx];
      s.r += qRed(c);
      s.g += qGreen(c);
      s.b += qBlue(c);
      s.a += qAlpha(c);
    }
  }
  return s;
}

// Block sums work as well as averages, since the block size cancels out. Channel 100 with alpha
// 200 gives 25600 / 200 = 128.
int Unpremultiply(long channel, long alpha) {
  return alpha == 0 ? 0 : int(std::min<long>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

QImage RenderHardEdged(int width, int height, int scale, const PaintFunction& paint) {
  const QImage big = PaintLarge(width, height, scale, paint);
  // At scale 8 this is 16320; a pixel is kept from an alpha sum of 8160, exactly half.
  const long full = 255L * scale * scale;
  QImage out(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const Sum s = BlockSum(big, x, y, scale);
      if (s.a * 2 < full)
        line[x] = qRgba(0, 0, 0, 0);
      else
        line[x] = qRgb(Unpremultiply(s.r, s.a), Unpremultiply(s.g, s.a), Unpremultiply(s.b, s.a));
    }
  }
  return out;
}

QImage RenderSoft(int width, int height, int scale, const PaintFunction& paint) {
  const QImage big = PaintLarge(width, height, scale, paint);
  const long n = long(scale) * scale;
  QImage out(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const Sum s = BlockSum(big, x, y, scale);
      // Rounded mean: at scale 8 a sum of 31 gives 0 and 32 gives 1.
      const int a = int((s.a + n / 2) / n);
      if (a == 0)
        line[x] = qRgba(0, 0, 0, 0);
      else
        line[x] = qRgba(Unpremultiply(s.r, s.a), Unpremultiply(s.g, s.a), Unpremultiply(s.b, s.a), a);
    }
  }
  return out;
}

}  // namespace vipsor
