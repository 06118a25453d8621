#pragma once

#include <functional>
#include <type_traits>
#include <utility>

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

// Base of the property groups of an object (its pen, brush or font): a change
// of any of their properties tells the object.
class PropertyGroup {
 public:
  explicit PropertyGroup(std::function<void()> changed) : changed_(std::move(changed)) {}

 protected:
  template <class T>
  void Set(T& field, const std::type_identity_t<T>& value) {
    SetProperty(field, value, changed_);
  }

 private:
  std::function<void()> changed_;
};

}  // namespace vipsor
