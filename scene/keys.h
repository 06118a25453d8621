#pragma once

#include <cstdint>

namespace vipsor {

// Windows virtual-key codes, as the window's key handler receives them.
using Word = std::uint16_t;
inline constexpr Word VK_LEFT = 37;
inline constexpr Word VK_UP = 38;
inline constexpr Word VK_RIGHT = 39;
inline constexpr Word VK_DOWN = 40;

// The modifiers held with a key.
enum TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = int;

}  // namespace vipsor
