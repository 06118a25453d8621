#pragma once

#include <QColor>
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

QColor ToQColor(TColor colour);

}  // namespace vipsor
