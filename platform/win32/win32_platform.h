#pragma once

#include "scene/platform.h"
#include "timer_window.h"
#include "win32_window.h"

namespace vipsor {

// The scene on Win32: windows of its own classes, GDI for drawing and fonts,
// the system's timers and the exe's resources.
class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);

  std::unique_ptr<NativeWindow> MakeWindow(WindowClient& client) override;
  std::unique_ptr<NativeWindow> MakeChildWindow(NativeWindow& parent, WindowClient& client) override;
  std::unique_ptr<WakeUp> MakeWakeUp(std::function<void()> wake) override;
  std::shared_ptr<const TypeFace> MakeFace(const FontSpec& font) override;
  std::optional<HeldData> BuiltIn(std::string_view name) override;

 private:
  WindowClasses classes_;
  TimerWindow timers_;
};

// The Win32 window of a scene window made by this platform; null for another's.
Win32Window* Win32WindowOf(NativeWindow* window);

}  // namespace vipsor
