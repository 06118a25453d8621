#pragma once

#include <functional>
#include <optional>
#include <span>

#include "gdi_handles.h"
#include "scene/platform.h"

namespace vipsor {

// The window classes of the platform's windows, registered while it lives.
class WindowClasses {
 public:
  explicit WindowClasses(HINSTANCE instance);
  ~WindowClasses();
  WindowClasses(const WindowClasses&) = delete;
  WindowClasses& operator=(const WindowClasses&) = delete;

  HINSTANCE Instance() const { return instance_; }
  const wchar_t* TopLevel() const;
  const wchar_t* Child() const;

 private:
  HINSTANCE instance_;
};

// A scene window: the game window, double-buffered, or a child window inside
// it, which draws straight to the screen. Sizes and places are in the
// screen's pixels; a top-level window of a fixed client size is that size
// times its monitor's scale, and the scene is drawn at that scale.
class Win32Window final : public NativeWindow {
 public:
  // Sees the window's messages before the window handles them; a result
  // answers the message, none leaves it to the window.
  using MessageFilter = std::function<std::optional<LRESULT>(UINT message, WPARAM, LPARAM)>;

  // A top-level window, or a child of `parent`.
  Win32Window(const WindowClasses& classes, WindowClient& client, Win32Window* parent);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  HWND Handle() const { return window_; }
  void SetMessageFilter(MessageFilter filter) { filter_ = std::move(filter); }
  // The monitor's pixels per inch over 96, in whole steps and at least 1.
  int PixelScale() const;
  // Nothing more is drawn in this window or its children; what waits to be
  // drawn is dropped.
  void StopPainting();

  void SetCaption(TextView caption) override;
  Text Caption() const override;
  void SetFrame(WindowFrame frame) override;
  Point Position() const override;
  void Move(Point to) override;
  Size ClientSize() const override;
  void SetFixedClientSize(Size size) override;
  void SetGeometry(const Rect& place) override;
  void SetVisible(bool visible) override;
  void Invalidate(const Rect& area) override;
  void InvalidateAll() override;
  void PaintNow(const Rect& area) override;
  void PaintAllNow() override;

 private:
  friend struct WindowProcedure;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void PaintBuffered(HDC screen, const RECT& box, std::span<const Rect> parts);
  void ApplyFixedSize();
  bool PaintingStopped() const;

  WindowClient* client_;
  Win32Window* const parent_;
  HWND window_ = nullptr;
  MessageFilter filter_;
  std::optional<Size> fixedClient_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  bool created_ = false;
  bool stopped_ = false;
  // The off-screen image a paint is composed in, kept for the next paint.
  MemoryDc backDc_;
  BitmapHandle backBitmap_;
  Size backSize_;
};

}  // namespace vipsor
