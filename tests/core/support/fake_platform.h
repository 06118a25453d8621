// The scene's platform for tests on the core alone: windows that keep what
// they are told and draw only when the test asks, wake-ups that the test
// fires by hand, fonts of simple fixed metrics and tiny built-in pictures.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "recording_canvas.h"
#include "scene/platform.h"

namespace vipsor::testing {

class FakePlatform;

// A window, top-level or inside another: the parts marked for drawing wait
// until the test paints them.
class FakeWindow final : public NativeWindow {
 public:
  FakeWindow(FakePlatform& platform, WindowClient& client, FakeWindow* parent);
  ~FakeWindow() override;
  FakeWindow(const FakeWindow&) = delete;
  FakeWindow& operator=(const FakeWindow&) = delete;

  FakeWindow* Parent() const { return parent_; }
  WindowFrame Frame() const { return frame_; }
  bool Visible() const { return visible_; }
  // In the parent, or on the screen.
  Rect Geometry() const { return {position_, size_}; }
  // The areas marked since the window was last painted, in the order marked,
  // each cut at the window's edges.
  const std::vector<Rect>& Marked() const { return marked_; }
  // Draws the marked areas, as the window system's next redraw would; false
  // when nothing was marked.
  bool Paint(Canvas& canvas);
  // The desktop gives the window another size.
  void Resize(Size size);
  // What PaintNow and PaintAllNow drew, one after the other.
  const RecordingCanvas& PaintedNow() const { return paintedNow_; }

  // NativeWindow
  void SetCaption(TextView caption) override { caption_ = caption; }
  Text Caption() const override { return caption_; }
  void SetFrame(WindowFrame frame) override { frame_ = frame; }
  Point Position() const override { return position_; }
  void Move(Point to) override { position_ = to; }
  Size ClientSize() const override { return size_; }
  void SetFixedClientSize(Size size) override { size_ = size; }
  void SetGeometry(const Rect& place) override;
  void SetVisible(bool visible) override { visible_ = visible; }
  void Invalidate(const Rect& area) override;
  void InvalidateAll() override;
  void PaintNow(const Rect& area) override;
  void PaintAllNow() override;

 private:
  Rect Whole() const { return {Point(), size_}; }

  FakePlatform& platform_;
  WindowClient& client_;
  FakeWindow* parent_;
  Text caption_;
  WindowFrame frame_ = WindowFrame::Sizeable;
  Point position_;
  Size size_;  // none until it is given one
  bool visible_ = false;
  std::vector<Rect> marked_;
  RecordingCanvas paintedNow_;
};

// A wake-up that comes only when the test fires it.
class FakeWakeUp final : public WakeUp {
 public:
  FakeWakeUp(FakePlatform& platform, std::function<void()> wake);
  ~FakeWakeUp() override;
  FakeWakeUp(const FakeWakeUp&) = delete;
  FakeWakeUp& operator=(const FakeWakeUp&) = delete;

  bool Armed() const { return armed_; }
  // The time it was last started with.
  std::chrono::milliseconds Delay() const { return delay_; }
  // Comes now, as if its time had passed; it must be armed.
  void Fire();

  // WakeUp
  void Start(std::chrono::milliseconds after) override;
  void Stop() override { armed_ = false; }

 private:
  FakePlatform& platform_;
  std::function<void()> wake_;
  std::chrono::milliseconds delay_{};
  bool armed_ = false;
  bool firing_ = false;
};

// Each character is half the font's height wide, rounded up (6 px at the
// default height of 11); a line is the height and 2 px more, its baseline at
// the height. No system font is asked.
class FakeFace final : public TypeFace {
 public:
  explicit FakeFace(const FontSpec& spec) : spec_(spec) {}
  const FontSpec& Spec() const { return spec_; }
  int Advance(TextView line) const override;
  LineMetrics Line() const override;

 private:
  int Height() const { return spec_.height < 0 ? -spec_.height : spec_.height; }
  FontSpec spec_;
};

class FakePlatform final : public Platform {
 public:
  // The game's three pictures are built in, each a 2×2 picture of a colour of
  // its own with its top-left pixel transparent.
  FakePlatform();

  // The windows and the wake-ups that live now, in the order they were made.
  const std::vector<FakeWindow*>& Windows() const { return windows_; }
  const std::vector<FakeWakeUp*>& WakeUps() const { return wakeUps_; }
  // The one wake-up armed with that delay; null when there is none or more.
  FakeWakeUp* ArmedFor(std::chrono::milliseconds delay) const;
  // A system that wakes a timer as soon as it is started, before Start
  // returns, which no system does on time; the test sees what runs too early.
  void SetWakeUpsFireAtOnce(bool atOnce) { wakeUpsFireAtOnce_ = atOnce; }

  // Platform
  std::unique_ptr<NativeWindow> MakeWindow(WindowClient& client) override;
  std::unique_ptr<NativeWindow> MakeChildWindow(NativeWindow& parent, WindowClient& client) override;
  std::unique_ptr<WakeUp> MakeWakeUp(std::function<void()> wake) override;
  std::shared_ptr<const TypeFace> MakeFace(const FontSpec& font) override;
  std::optional<HeldData> BuiltIn(std::string_view name) override;

 private:
  friend class FakeWindow;
  friend class FakeWakeUp;

  std::vector<FakeWindow*> windows_;
  std::vector<FakeWakeUp*> wakeUps_;
  std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>, std::less<>> builtIn_;
  bool wakeUpsFireAtOnce_ = false;
};

}  // namespace vipsor::testing
