// A drawing surface that draws nothing and writes down every call it gets,
// one line a call, for tests of what the scene draws and in which order.
#pragma once

#include <string>
#include <vector>

#include "scene/platform.h"

namespace vipsor::testing {

class RecordingCanvas final : public Canvas {
 public:
  // In the order called:
  //   "fill 0,0 803x495 #c0dcc0"
  //   "bitmap 3,4 15x15"               at its own size
  //   "bitmap 0,0 30x30 from 15x15"    scaled
  //   "text 0,11 \"LIVES: 3\" #000000"  the text as UTF-8
  //   "translate 2.5,3", "scale 2", "clip 0,0 10x10", "save", "restore"
  std::vector<std::string> calls;

  void FillRect(const Rect& box, Rgb colour) override;
  void DrawBitmap(Point corner, const Bitmap& bitmap) override;
  void DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) override;
  void DrawText(Point baseline, TextView line, const TypeFace& face, Rgb colour) override;
  void Translate(double dx, double dy) override;
  void Scale(double by) override;
  void Clip(const Rect& box) override;
  void Save() override;
  void Restore() override;
};

// "x,y", "wxh", "x,y wxh" and "#rrggbb", as the calls write them.
std::string Written(Point point);
std::string Written(Size size);
std::string Written(const Rect& box);
std::string Written(Rgb colour);

}  // namespace vipsor::testing
