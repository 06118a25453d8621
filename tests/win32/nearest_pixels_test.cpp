// The point sampling of pictures: no pixel is made up, none is smoothed, and
// a whole enlargement repeats each pixel exactly.
#include <doctest/doctest.h>

#include <vector>

#include "platform/win32/nearest_pixels.h"

using namespace vipsor;

TEST_CASE("nearest pixels") {
  struct Row {
    int from;
    int to;
  };
  // The sun reduced into its box, the pictures at 2x and 3x, and a row kept.
  const Row rows[] = {{368, 105}, {105, 210}, {110, 330}, {14, 28}, {13, 13}, {3, 1}, {1, 4}};
  for (const Row& row : rows) {
    CAPTURE(row.from);
    CAPTURE(row.to);
    std::vector<int> sources;
    sources.reserve(static_cast<std::size_t>(row.to));
    for (int at = 0; at < row.to; ++at) sources.push_back(NearestSource(at, row.from, row.to));
    CHECK(sources.front() >= 0);
    CHECK(sources.back() <= row.from - 1);
    for (std::size_t i = 1; i < sources.size(); ++i) CHECK(sources[i] >= sources[i - 1]);
    if (row.to % row.from == 0) {
      const int times = row.to / row.from;
      for (int at = 0; at < row.to; ++at) CHECK(sources[static_cast<std::size_t>(at)] == at / times);
    }
  }
}

TEST_CASE("nearest pixels of a picture") {
  // Two by two, doubled: each pixel becomes a block of four.
  const std::vector<std::uint32_t> pixels = {1, 2, 3, 4};
  const std::vector<std::uint32_t> doubled = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  CHECK(NearestPixels(pixels, {2, 2}, {4, 4}) == doubled);
  CHECK(NearestPixels(pixels, {2, 2}, {1, 2}) == std::vector<std::uint32_t>{1, 3});
  CHECK(NearestPixels(pixels, {2, 2}, {0, 2}).empty());
}
