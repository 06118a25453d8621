#pragma once

#include <cstdint>

namespace vipsor {

// A colour as the layout stores it: blue-green-red, the low byte is red.
// Values with the top bit set name a system colour instead.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0;
inline constexpr TColor clMaroon = 128;
inline constexpr TColor clGreen = 32768;
inline constexpr TColor clOlive = 32896;
inline constexpr TColor clRed = 255;
inline constexpr TColor clBlue = 16711680;
inline constexpr TColor clYellow = 65535;
inline constexpr TColor clWhite = 16777215;
inline constexpr TColor clMoneyGreen = 12639424;
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
// The water strip, and the sunk ball's panel; it has no name of its own.
inline constexpr TColor kWaterColour = 16749973;

// A colour as it is drawn: red, green and blue.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlackRgb{0, 0, 0};

// The drawn colour of a stored one; the system colours as the standard
// scheme has them.
Rgb ToRgb(TColor colour);

}  // namespace vipsor
