#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vipsor {

class Owner;
class Platform;

// A named object of a window. Its owner destroys it with itself, unless it
// has gone first.
class Component {
 public:
  explicit Component(Owner& owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 protected:
  // The system the owner's window runs on.
  Platform& System() const;

 private:
  friend class Owner;
  Owner* owner_;
  std::string name_;
};

// Holds components from their creation on and destroys them, last made
// first, when it is destroyed itself.
class Owner {
 public:
  explicit Owner(Platform& platform) : platform_(platform) {}
  virtual ~Owner() { DestroyComponents(); }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;

  Platform& System() const { return platform_; }

  // The first component of that kind and name; null when there is none.
  template <class T>
  T* FindComponent(std::string_view name) const {
    for (const auto& component : owned_) {
      if (component->Name() != name) continue;
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

 protected:
  void DestroyComponents();

 private:
  friend class Component;
  void Adopt(Component& component);
  void Release(Component& component);

  Platform& platform_;
  std::vector<std::unique_ptr<Component>> owned_;
};

}  // namespace vipsor
