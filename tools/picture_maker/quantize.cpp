/*
 * Reduces a set of pixels to a small palette and finds the palette entry nearest to a colour.
 * MedianCut counts the distinct colours, puts them in one box and keeps splitting boxes until
 * there are enough or none can be split, then averages each box into one colour. NearestIndex
 * works on any palette, so callers may add entries of their own to the result before looking
 * colours up.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace vipsor {
namespace {

// One distinct colour and the number of pixels that have it.
struct Entry {
  std::array<int, 3> c;
  long weight;
};

struct Box {
  std::vector<Entry> entries;

  // range starts at -1 so that the first channel is accepted even with no spread. On a tie the
  // earlier channel stays.
  int WidestChannel(int* range) const {
    int best = 0;
    *range = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (const Entry& e : entries) {
        lo = std::min(lo, e.c[ch]);
        hi = std::max(hi, e.c[ch]);
      }
      if (hi - lo > *range) {
        *range = hi - lo;
        best = ch;
      }
    }
    return best;
  }

  long TotalWeight() const {
    long w = 0;
    for (const Entry& e : entries) w += e.weight;
    return w;
  }

  // Mean weighted by pixel count and rounded to nearest: red 10 three times and 20 once gives (50
  // + 2) / 4 = 13. The box must not be empty, or w would be 0.
  QRgb Average() const {
    long sum[3] = {0, 0, 0};
    const long w = TotalWeight();
    for (const Entry& e : entries)
      for (int ch = 0; ch < 3; ++ch) sum[ch] += long(e.c[ch]) * e.weight;
    return qRgb(int((sum[0] + w / 2) / w), int((sum[1] + w / 2) / w), int((sum[2] + w / 2) / w));
  }
};

}  // namespace

std::vector<QRgb> MedianCut(const std::vector<QRgb>& pixels, int maxColours) {
  std::map<QRgb, long> counts;
  // Forcing alpha to opaque merges pixels that differ only in alpha. The sorted map makes the
  // result independent of pixel order.
  for (QRgb p : pixels) ++counts[p | 0xff000000u];
  if (counts.empty()) return {};

  std::vector<Box> boxes(1);
  for (const auto& [rgb, n] : counts) boxes[0].entries.push_back({{qRed(rgb), qGreen(rgb), qBlue(rgb)}, n});

  while (int(boxes.size()) < maxColours) {
    // Split the box whose spread, weighted by how many pixels it holds,
    // is largest: busy areas get more colours than rare stray shades.
    int pick = -1;
    double pickScore = 0;
    for (int i = 0; i < int(boxes.size()); ++i) {
      // A single colour cannot be split. When only such boxes remain, pick stays -1 and the
      // palette ends up smaller than maxColours.
      if (boxes[i].entries.size() < 2) continue;
      int range = 0;
      boxes[i].WidestChannel(&range);
      const double score = double(range) * double(boxes[i].TotalWeight());
      if (pick < 0 || score > pickScore) {
        pick = i;
        pickScore = score;
      }
    }
    if (pick < 0) break;

    Box& box = boxes[pick];
    int range = 0;
    const int ch = box.WidestChannel(&range);
    std::sort(box.entries.begin(), box.entries.end(), [ch](const Entry& a, const Entry& b) {
      if (a.c[ch] != b.c[ch]) return a.c[ch] < b.c[ch];
      return a.c < b.c;
    });
    // Cuts where half the pixels are reached, but leaves at least one entry on each side: weights
    // 1, 1, 6 never reach 4 within the loop, so the cut stays at 2.
    const long half = box.TotalWeight() / 2;
    long run = 0;
    size_t cut = 1;
    for (size_t i = 0; i + 1 < box.entries.size(); ++i) {
      run += box.entries[i].weight;
      cut = i + 1;
      if (run >= half) break;
    }
    Box upper;
    upper.entries.assign(box.entries.begin() + long(cut), box.entries.end());
    box.entries.resize(cut);
    // This may move the boxes in memory, so box must not be used afterwards.
    boxes.push_back(std::move(upper));
  }

  std::vector<QRgb> palette;
  palette.reserve(boxes.size());
  for (const Box& b : boxes) palette.push_back(b.Average());
  // Runs from dark to light. Different boxes can average to the same colour, and sorting brings
  // such duplicates together for unique.
  std::sort(palette.begin(), palette.end(), [](QRgb a, QRgb b) {
    const int la = qGray(a), lb = qGray(b);
    return la != lb ? la < lb : a < b;
  });
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

// Returns -1 if there is no entry besides skip. On equal distance the lowest index wins.
int NearestIndex(const std::vector<QRgb>& palette, QRgb colour, int skip) {
  int best = -1;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < int(palette.size()); ++i) {
    if (i == skip) continue;
    const long dr = qRed(palette[i]) - qRed(colour);
    const long dg = qGreen(palette[i]) - qGreen(colour);
    const long db = qBlue(palette[i]) - qBlue(colour);
    // Green weighs most, as the eye is most sensitive to it.
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace vipsor
