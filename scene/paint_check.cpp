/*
 * Paints a control either straight onto the canvas or, with VIPSOR_CHECK_PAINT defined, through a
 * wrapper canvas. The wrapper tests each call before passing it on, so the first breach throws
 * without reaching the real canvas. Calls that passed earlier stay drawn.
 */
#include "paint_check.h"

#include <stdexcept>
#include <string>

#include "control.h"
#include "platform.h"

namespace vipsor {
namespace {

#ifdef VIPSOR_CHECK_PAINT
// Passes drawing on and stops at the first thing an object that paints inside
// its box must not do.
class BoxCheck final : public Canvas {
 public:
  // The box starts at 0, 0 because a control draws in its own coordinates, whatever its Left and
  // Top.
  BoxCheck(Canvas& canvas, const TControl& control)
      : canvas_(canvas), control_(control), box_(0, 0, control.Width(), control.Height()) {}

  void FillRect(const Rect& box, Rgb colour) override {
    Inside(box);
    canvas_.FillRect(box, colour);
  }
  void DrawBitmap(Point corner, const Bitmap& bitmap) override {
    Inside(Rect(corner, bitmap.GetSize()));
    canvas_.DrawBitmap(corner, bitmap);
  }
  void DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) override {
    Inside(target);
    canvas_.DrawBitmapScaled(target, bitmap);
  }
  // Refused wherever it lands: the call carries a point but no extent to compare with the box.
  void DrawText(Point, TextView, const TypeFace&, Rgb) override { Fail("draws text"); }
  void Translate(double, double) override { Fail("moves the canvas"); }
  void Scale(double) override { Fail("scales the canvas"); }
  void Clip(const Rect&) override { Fail("clips the canvas"); }
  void Save() override { Fail("saves the canvas"); }
  void Restore() override { Fail("restores the canvas"); }

 private:
  void Inside(const Rect& drawn) const {
    // An empty rectangle passes wherever it lies, as it covers no pixels. In a 30 by 30 box, a
    // fill 30 wide starting at x 1 fails.
    if (!drawn.IsEmpty() && !box_.Contains(drawn)) Fail("draws outside its box");
  }
  [[noreturn]] void Fail(const char* what) const {
    throw std::logic_error(control_.Name() + " paints inside its box, it says, but " + what);
  }

  Canvas& canvas_;
  const TControl& control_;
  const Rect box_;
};
#endif

}  // namespace

void PaintInsideBox(const TControl& control, Canvas& canvas, const Rect& marked) {
#ifdef VIPSOR_CHECK_PAINT
  BoxCheck checked(canvas, control);
  control.Paint(checked, marked);
#else
  control.Paint(canvas, marked);
#endif
}

}  // namespace vipsor
