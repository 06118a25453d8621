// The enemy: a tiny glossy blue arrowhead flying left. At 14 x 13 every pixel
// counts, so it is computed per pixel rather than painted with shapes.

#include "drawings.h"
#include "quantize.h"

#include <algorithm>
#include <cmath>

namespace vipsor {
namespace {

constexpr int kWidth = 14;
constexpr int kHeight = 13;
constexpr int kWhiteIndex = 63;

QRgb Mix(QRgb a, QRgb b, double t) {
  auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return qRgb(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

// The blues, deep to light, as one continuous ramp over 0..1.
QRgb BlueRamp(double t) {
  const QRgb stops[] = {qRgb(6, 12, 64), qRgb(20, 48, 150), qRgb(52, 104, 214), qRgb(120, 168, 232),
                        qRgb(186, 206, 232)};
  t = std::clamp(t, 0.0, 1.0) * 4;
  const int i = std::min(3, int(t));
  return Mix(stops[i], stops[i + 1], t - i);
}

std::vector<QRgb> Palette() {
  std::vector<QRgb> table;
  table.reserve(56 + 7 + 1);
  for (int i = 0; i < 56; ++i) table.push_back(BlueRamp(i / 55.0));
  for (int i = 0; i < 7; ++i) {  // greys for the gloss, a touch cool
    const int v = 204 + i * 7;
    table.push_back(qRgb(v - 4, v - 1, std::min(252, v + 4)));
  }
  table.push_back(qRgb(255, 255, 255));
  return table;
}

// Half the wedge's height at horizontal position x (pixel units): zero just
// left of column 0, the full half-height at the right edge.
double HalfHeight(double x) {
  return std::max(0.0, (x + 0.7) * (kHeight / 2.0) / (kWidth + 0.7));
}

// Share of pixel (px, py) inside the wedge, by 8 x 8 samples.
double Coverage(int px, int py) {
  int inside = 0;
  for (int sy = 0; sy < 8; ++sy)
    for (int sx = 0; sx < 8; ++sx) {
      const double x = px + (sx + 0.5) / 8, y = py + (sy + 0.5) / 8;
      inside += std::abs(y - kHeight / 2.0) <= HalfHeight(x);
    }
  return inside / 64.0;
}

}  // namespace

GifPicture DrawEnemy() {
  GifPicture pic;
  pic.width = kWidth;
  pic.height = kHeight;
  pic.globalTable = Palette();
  pic.colourResolution = 6;
  pic.background = kWhiteIndex;

  auto opaque = [](int x, int y) {
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight && Coverage(x, y) >= 0.5;
  };

  GifFrame frame;
  frame.transparentIndex = kWhiteIndex;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!opaque(x, y)) {
        frame.indices.push_back(kWhiteIndex);
        continue;
      }
      const double cx = x + 0.5, cy = y + 0.5;
      const double t = cx / kWidth;                                           // 0 at the point
      const double v = (cy - kHeight / 2.0) / std::max(0.5, HalfHeight(cx));  // -1 top
      double light = 0.1 + 0.62 * t;
      light -= 0.28 * std::pow(std::max(0.0, v), 2);  // belly in shade
      const double gloss = std::exp(-std::pow((v + 0.42) / 0.26, 2)) * (0.25 + 0.75 * t);
      const bool rim = !opaque(x, y - 1) || !opaque(x, y + 1) || !opaque(x - 1, y) || !opaque(x + 1, y);
      QRgb colour = BlueRamp(light);
      colour = Mix(colour, qRgb(246, 248, 252), std::clamp(gloss * 0.9, 0.0, 1.0));
      if (rim)  // a darker edge keeps the shape crisp on pale skies
        colour = Mix(colour, BlueRamp(0.12), 0.35);
      frame.indices.push_back((unsigned char)NearestIndex(pic.globalTable, colour, kWhiteIndex));
    }
  }
  pic.frames.push_back(std::move(frame));
  return pic;
}

}  // namespace vipsor
