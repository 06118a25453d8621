#pragma once

#include <Qt>
#include <optional>

#include "scene/keys.h"

namespace vipsor {

// The Windows virtual-key code of a Qt key press. Windows names the key, not
// the character it types, so a shifted digit or punctuation key gives the
// code of its unshifted key (on the US layout), and the keypad has codes of
// its own.
std::optional<Word> VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace vipsor
