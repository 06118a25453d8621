#pragma once

#include <Qt>
#include <optional>

#include "game/form1.h"

namespace vipsor {

// The Windows virtual-key code of a Qt key, for the keys a player may press.
std::optional<Word> VirtualKeyOf(int qtKey);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace vipsor
