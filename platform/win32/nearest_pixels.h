#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scene/geometry.h"

namespace vipsor {

// Which of `from` source pixels the nearest-pixel scaling to `to` pixels
// shows at `at`: the choice Qt's raster engine makes, so that a reduced
// picture shows the same pixels on Windows as on Linux. Whole enlargements
// repeat each pixel.
int NearestSource(int at, int from, int to);

// Pixels scaled to `to` from the nearest pixels of `from`.
std::vector<std::uint32_t> NearestPixels(std::span<const std::uint32_t> pixels, Size from, Size to);

}  // namespace vipsor
