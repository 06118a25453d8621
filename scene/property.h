#pragma once

#include <type_traits>

namespace vipsor {

// The one path of every property setter: a value equal to the one the
// property has does nothing, not even a redraw; a new value is stored, then
// `changed` runs. Returns whether the value was new.
template <class T, class Changed>
bool SetProperty(T& field, const std::type_identity_t<T>& value, Changed&& changed) {
  if (field == value) return false;
  field = value;
  changed();
  return true;
}

}  // namespace vipsor
