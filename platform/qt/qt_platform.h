#pragma once

#include "scene/platform.h"

namespace vipsor {

// The scene on Qt Widgets: widgets for its windows, QPainter for drawing,
// Qt's fonts, single-shot QTimers and Qt's resources.
class QtPlatform final : public Platform {
 public:
  // Needs a QApplication.
  QtPlatform();

  std::unique_ptr<NativeWindow> MakeWindow(WindowClient& client) override;
  std::unique_ptr<NativeWindow> MakeChildWindow(NativeWindow& parent, WindowClient& client) override;
  std::unique_ptr<WakeUp> MakeWakeUp(std::function<void()> wake) override;
  std::shared_ptr<const TypeFace> MakeFace(const FontSpec& font) override;
  std::optional<HeldData> BuiltIn(std::string_view name) override;
};

}  // namespace vipsor
