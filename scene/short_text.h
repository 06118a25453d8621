#pragma once

#include <array>
#include <cstddef>

#include "text.h"

namespace vipsor {

// A text of a few characters, held in place: a caption that a handler
// writes at every tick, most often the one its label shows already, is
// built and compared without an allocation (TLabel::SetCaption copies it
// only when it is new).
class ShortText {
 public:
  static constexpr std::size_t kCapacity = 32;

  ShortText() = default;
  // Throws std::length_error past kCapacity characters, as does +=.
  explicit ShortText(TextView text) { *this += text; }

  ShortText& operator+=(TextView more);
  operator TextView() const { return {chars_.data(), size_}; }

 private:
  std::array<char16_t, kCapacity> chars_{};
  std::size_t size_ = 0;
};

ShortText operator+(TextView text, const ShortText& more);

// `value` in decimal digits, with a minus sign when negative.
ShortText Decimal(int value);

}  // namespace vipsor
