/*
 * Turns stored colours into drawn ones.
 */
#include "colour.h"

namespace vipsor {

Rgb ToRgb(TColor colour) {
  if (colour == clWindowText) return {0, 0, 0};
  if (colour == clBtnFace) return {240, 240, 240};
  const auto bgr = static_cast<std::uint32_t>(colour);
  // The low byte is red: 16711680, or 0xFF0000, gives {0, 0, 255}.
  return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
          static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
}

}  // namespace vipsor
