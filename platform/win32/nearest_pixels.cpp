/*
 * Scales a picture by picking one source pixel for each target pixel, with the column choices
 * worked out once and reused for each row.
 */
#include "nearest_pixels.h"

#include <algorithm>
#include <cmath>

namespace vipsor {

// In 16.16 fixed point from the centre of the first pixel, as Qt steps.
int NearestSource(int at, int from, int to) {
  const auto step = static_cast<std::int64_t>(65536.0 * from / to);
  // The one taken off makes an exact tie fall to the lower pixel: 4 to 2 has step 131072 and first
  // 65535, which picks pixels 0 and 2, not 1 and 3. Enlarging 2 to 4 picks 0, 0, 1, 1.
  const auto first = static_cast<std::int64_t>(std::ceil(0.5 * static_cast<double>(step))) - 1;
  const auto source = static_cast<int>((first + at * step) >> 16);
  return std::clamp(source, 0, from - 1);
}

std::vector<std::uint32_t> NearestPixels(std::span<const std::uint32_t> pixels, Size from, Size to) {
  std::vector<std::uint32_t> scaled;
  if (from.IsEmpty() || to.IsEmpty()) return scaled;
  scaled.reserve(static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height));
  std::vector<int> columns(static_cast<std::size_t>(to.width));
  for (int x = 0; x < to.width; ++x)
    columns[static_cast<std::size_t>(x)] = NearestSource(x, from.width, to.width);
  for (int y = 0; y < to.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(NearestSource(y, from.height, to.height)) *
                            static_cast<std::size_t>(from.width);
    for (const int column : columns) scaled.push_back(pixels[row + static_cast<std::size_t>(column)]);
  }
  return scaled;
}

}  // namespace vipsor
