/*
 * Hands the scene its windows, timers, fonts and built-in data, each made by the class that wraps
 * the Win32 side. Windows and wake-ups must be gone before the platform: a wake-up refers back to
 * timers_, and a window class cannot be unregistered while a window of it exists.
 */
#include "win32_platform.h"

#include <stdexcept>

#include "built_in.h"
#include "gdi_face.h"

namespace vipsor {

Win32Platform::Win32Platform(HINSTANCE instance) : classes_(instance), timers_(instance) {}

std::unique_ptr<NativeWindow> Win32Platform::MakeWindow(WindowClient& client) {
  return std::make_unique<Win32Window>(classes_, client, nullptr);
}

std::unique_ptr<NativeWindow> Win32Platform::MakeChildWindow(NativeWindow& parent, WindowClient& client) {
  // The cast gives null for a window of another platform, which is refused here.
  Win32Window* const inside = Win32WindowOf(&parent);
  if (inside == nullptr) throw std::logic_error("a child window needs a parent of the Win32 platform");
  return std::make_unique<Win32Window>(classes_, client, inside);
}

std::unique_ptr<WakeUp> Win32Platform::MakeWakeUp(std::function<void()> wake) {
  return timers_.MakeWakeUp(std::move(wake));
}

std::shared_ptr<const TypeFace> Win32Platform::MakeFace(const FontSpec& font) {
  return std::make_shared<GdiFace>(font);
}

std::optional<HeldData> Win32Platform::BuiltIn(std::string_view name) {
  return ResourceData(classes_.Instance(), name);
}

Win32Window* Win32WindowOf(NativeWindow* window) {
  return dynamic_cast<Win32Window*>(window);
}

}  // namespace vipsor
