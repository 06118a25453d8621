#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "geometry.h"

namespace vipsor {

// Pixels as 32-bit words, 0xAARRGGBB, alpha premultiplied, row by row.
class Bitmap {
 public:
  Bitmap() = default;
  // Owns its pixels.
  Bitmap(Size size, std::vector<std::uint32_t> pixels, bool opaque = false);
  // Pixels that lie elsewhere; `keep` holds them for as long as the bitmap
  // or a copy of it lives.
  Bitmap(Size size, std::span<const std::uint32_t> pixels, std::shared_ptr<const void> keep);

  Size GetSize() const { return size_; }
  // Every pixel's alpha is full.
  bool Opaque() const { return opaque_; }
  bool IsNull() const { return size_.IsEmpty(); }
  std::span<const std::uint32_t> Pixels() const { return pixels_; }
  std::span<const std::uint32_t> Row(int y) const {
    return pixels_.subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width),
                           static_cast<std::size_t>(size_.width));
  }

  // What the platform made of these pixels to draw them, made once.
  template <class Native, class Make>
  Native& NativeOf(Make&& make) const {
    if (auto* held = dynamic_cast<Holder<Native>*>(native_.get())) return held->value;
    auto made = std::make_shared<Holder<Native>>(make(*this));
    Native& value = made->value;
    native_ = std::move(made);
    return value;
  }

 private:
  struct AnyNative {
    virtual ~AnyNative() = default;
  };
  template <class T>
  struct Holder final : AnyNative {
    explicit Holder(T made) : value(std::move(made)) {}
    T value;
  };

  Size size_;
  std::shared_ptr<const void> keep_;
  std::span<const std::uint32_t> pixels_;
  bool opaque_ = false;
  mutable std::shared_ptr<AnyNative> native_;
};

}  // namespace vipsor
