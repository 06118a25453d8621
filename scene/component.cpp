#include "component.h"

#include <algorithm>

namespace vipsor {

Component::Component(Owner& owner) : owner_(&owner) {
  owner.Adopt(*this);
}

// One that goes before its owner (made on the stack, say) leaves its list.
Component::~Component() {
  if (owner_ != nullptr) owner_->Release(*this);
}

Platform& Component::System() const {
  return owner_->System();
}

void Owner::Adopt(Component& component) {
  owned_.emplace_back(&component);
}

void Owner::Release(Component& component) {
  const auto found = std::find_if(owned_.begin(), owned_.end(),
                                  [&](const auto& owned) { return owned.get() == &component; });
  if (found == owned_.end()) return;
  (void)found->release();  // it is being destroyed already
  owned_.erase(found);
}

void Owner::DestroyComponents() {
  while (!owned_.empty()) {
    std::unique_ptr<Component> last = std::move(owned_.back());
    owned_.pop_back();
    last->owner_ = nullptr;
  }
}

}  // namespace vipsor
