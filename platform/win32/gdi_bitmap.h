#pragma once

#include "gdi_handles.h"
#include "scene/bitmap.h"

namespace vipsor {

// A bitmap's pixels in a DIB section, which GDI draws and blends from.
struct Dib {
  BitmapHandle bitmap;
  Size size;
};

// The bitmap scaled first to `target`, its size in the scene, and then to
// `device`, its size on the screen, each time from the nearest pixels; at
// its own sizes the bitmap itself. Made once for each pair of sizes.
const Dib& DibOf(const Bitmap& bitmap, Size target, Size device);

}  // namespace vipsor
