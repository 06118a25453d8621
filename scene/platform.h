#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "bitmap.h"
#include "colour.h"
#include "geometry.h"
#include "text.h"

// What the scene needs of the system it runs on, and no more: a surface to
// draw on, windows, fonts, wake-ups for its timers, and the data built into
// the program. Each platform implements it once.
namespace vipsor {

// A font as the layout names it: a family, a Windows font height (negative:
// the character height without internal leading) and boldness.
struct FontSpec {
  Text family;
  int height = 0;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Line height and baseline as Windows lays text out.
struct LineMetrics {
  int height = 0;
  int ascent = 0;
};

// A font ready for measuring and drawing.
class TypeFace {
 public:
  virtual ~TypeFace() = default;
  virtual int Advance(TextView line) const = 0;
  virtual LineMetrics Line() const = 0;
};

// Where the scene is drawn. Coordinates are transformed by the translations
// and scale set so far; Save and Restore bracket changes of the transform
// and the clip.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void FillRect(const Rect& box, Rgb colour) = 0;
  // At its own size, and scaled to `target` from the nearest pixels.
  virtual void DrawBitmap(Point corner, const Bitmap& bitmap) = 0;
  virtual void DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) = 0;
  // One line of text, its baseline's start at `baseline`.
  virtual void DrawText(Point baseline, TextView line, const TypeFace& face, Rgb colour) = 0;
  virtual void Translate(double dx, double dy) = 0;
  virtual void Scale(double by) = 0;
  // Cuts drawing off outside `box`, within the present clip.
  virtual void Clip(const Rect& box) = 0;
  virtual void Save() = 0;
  virtual void Restore() = 0;
};

// What a window asks of the scene object it shows.
class WindowClient {
 public:
  // Draws the parts `area` (window coordinates) of the window.
  virtual void PaintWindow(Canvas& canvas, std::span<const Rect> area) = 0;
  // The window system gave the window another size.
  virtual void WindowResized() {}

 protected:
  ~WindowClient() = default;
};

enum class WindowFrame { Fixed, Sizeable };

// A window on the screen: the game window, or a child window inside it.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  virtual void SetCaption(TextView caption) = 0;
  virtual Text Caption() const = 0;
  virtual void SetFrame(WindowFrame frame) = 0;
  // Position on the screen for a top-level window, in the parent otherwise.
  virtual Point Position() const = 0;
  virtual void Move(Point to) = 0;
  // The drawing area's size; a top-level window of a fixed size keeps it,
  // though the desktop may change it all the same.
  virtual Size ClientSize() const = 0;
  virtual void SetFixedClientSize(Size size) = 0;
  // A child window's place in its parent.
  virtual void SetGeometry(const Rect& place) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Marks an area for drawing at the window system's next redraw.
  virtual void Invalidate(const Rect& area) = 0;
  virtual void InvalidateAll() = 0;
  // Draws the marked area within `area` now, or the whole window.
  virtual void PaintNow(const Rect& area) = 0;
  virtual void PaintAllNow() = 0;
};

// Calls its function once, when a time set with Start has passed.
class WakeUp {
 public:
  virtual ~WakeUp() = default;
  virtual void Start(std::chrono::milliseconds after) = 0;
  virtual void Stop() = 0;
};

// Bytes and what holds them for as long as they are used: nothing for data
// that lives as long as the program.
struct HeldData {
  std::span<const std::uint8_t> bytes;
  std::shared_ptr<const void> keep;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::unique_ptr<NativeWindow> MakeWindow(WindowClient& client) = 0;
  virtual std::unique_ptr<NativeWindow> MakeChildWindow(NativeWindow& parent, WindowClient& client) = 0;
  virtual std::unique_ptr<WakeUp> MakeWakeUp(std::function<void()> wake) = 0;
  virtual std::shared_ptr<const TypeFace> MakeFace(const FontSpec& font) = 0;
  // Data built into the program, by name; none when there is none.
  virtual std::optional<HeldData> BuiltIn(std::string_view name) = 0;
};

}  // namespace vipsor
