/*
 * Turns scene bitmaps into DIB sections for GDI and keeps them with the bitmap. DibOf copies the
 * pixels once at their own size, then makes and caches a scaled copy for each new pair of target
 * and device sizes.
 */
#include "gdi_bitmap.h"

#include <cstring>
#include <vector>

#include "nearest_pixels.h"

namespace vipsor {
namespace {

// The bitmap's 0xAARRGGBB words, premultiplied, are a top-down 32-bit DIB's
// blue, green, red and alpha bytes.
Dib MakeDib(std::span<const std::uint32_t> pixels, Size size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.width;
  // A negative height makes the rows run top-down, as the bitmap's do.
  info.bmiHeader.biHeight = -size.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // On failure the handle stays null, which the canvas checks before drawing.
  if (bitmap && bits != nullptr) std::memcpy(bits, pixels.data(), pixels.size_bytes());
  return Dib{std::move(bitmap), size};
}

constexpr std::size_t kSizesKept = 8;

struct Sized {
  Size target;
  Size device;
  Dib dib;
};

struct GdiBitmap {
  Dib own;
  std::vector<Sized> sized;
};

}  // namespace

const Dib& DibOf(const Bitmap& bitmap, Size target, Size device) {
  GdiBitmap& native = bitmap.NativeOf<GdiBitmap>([](const Bitmap& from) {
    return GdiBitmap{MakeDib(from.Pixels(), from.GetSize()), {}};
  });
  const Size own = bitmap.GetSize();
  if (target == own && device == own) return native.own;
  for (const Sized& made : native.sized) {
    if (made.target == target && made.device == device) return made.dib;
  }
  // A window that keeps changing its size would otherwise collect them.
  if (native.sized.size() >= kSizesKept) native.sized.clear();
  std::vector<std::uint32_t> pixels = NearestPixels(bitmap.Pixels(), own, target);
  // Scaling in two steps keeps the scene's choice of pixels: a 20-pixel picture shown at 40 on a
  // scale of 1.5 goes to 40 first, then to 60.
  if (device != target) pixels = NearestPixels(pixels, target, device);
  native.sized.push_back(Sized{target, device, MakeDib(pixels, device)});
  // The reference lasts until the next call for this bitmap, which may clear or regrow the vector.
  return native.sized.back().dib;
}

}  // namespace vipsor
