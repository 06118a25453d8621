/*
 * Ties a bitmap's pixel span to a shared owner, so copies share the same pixels.
 */
#include "bitmap.h"

namespace vipsor {

Bitmap::Bitmap(Size size, std::vector<std::uint32_t> pixels, bool opaque) : size_(size), opaque_(opaque) {
  auto owned = std::make_shared<std::vector<std::uint32_t>>(std::move(pixels));
  // The span points into the vector that keep_ holds.
  pixels_ = *owned;
  keep_ = std::move(owned);
}

Bitmap::Bitmap(Size size, std::span<const std::uint32_t> pixels, std::shared_ptr<const void> keep)
    : size_(size), keep_(std::move(keep)), pixels_(pixels) {}

}  // namespace vipsor
