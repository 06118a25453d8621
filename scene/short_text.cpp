/*
 * Appends to fixed-capacity text and writes integers in decimal, building the digits backwards in
 * a local buffer before copying them out.
 */
#include "short_text.h"

#include <algorithm>
#include <stdexcept>

namespace vipsor {

ShortText& ShortText::operator+=(TextView more) {
  // Comparing with the room left avoids overflow in a sum, and throwing before the copy leaves the
  // text unchanged.
  if (more.size() > kCapacity - size_) throw std::length_error("a short text holds at most 32 characters");
  std::copy(more.begin(), more.end(), chars_.begin() + static_cast<std::ptrdiff_t>(size_));
  size_ += more.size();
  return *this;
}

ShortText operator+(TextView text, const ShortText& more) {
  ShortText joined(text);
  joined += more;
  return joined;
}

ShortText Decimal(int value) {
  // Digits from the last; the magnitude as unsigned, so that INT_MIN has one.
  std::array<char16_t, 11> digits{};
  const char16_t* const end = digits.data() + digits.size();
  char16_t* first = digits.data() + digits.size();
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  // The body runs at least once, so 0 gives "0"; INT_MIN fills all 11 places, ten digits and the
  // sign.
  do {
    *--first = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = u'-';
  return ShortText(TextView(first, static_cast<std::size_t>(end - first)));
}

}  // namespace vipsor
