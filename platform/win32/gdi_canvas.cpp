/*
 * Draws the scene on a GDI device context in device pixels. Each call maps its coordinates through
 * transform_, and bitmaps and fonts are fetched already made for the resulting size, so GDI has
 * nothing to stretch. The clip lives in the DC while the transform lives here, so Save and Restore
 * move both together. The DC must outlive the canvas, whose destructor still selects a font into
 * it.
 */
#include "gdi_canvas.h"

#include <cmath>

#include "gdi_bitmap.h"
#include "gdi_face.h"
#include "win32_text.h"

namespace vipsor {
namespace {

COLORREF ColourOf(Rgb colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

int Pixel(double at) {
  return static_cast<int>(std::lround(at));
}

}  // namespace

GdiCanvas::GdiCanvas(HDC dc, Point origin) : dc_(dc) {
  // With origin (100, 50), window pixel (100, 50) lands on DC pixel (0, 0).
  transform_.dx = -origin.x;
  transform_.dy = -origin.y;
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

GdiCanvas::~GdiCanvas() {
  if (dcFont_ != nullptr) SelectObject(dc_, dcFont_);
}

// Right() and Bottom() are the last pixels inside, while a RECT ends one past them, hence the + 1.
// Rounding edges rather than widths leaves no gap between neighbours: at scale 1.5, a box from 0
// to 2 ends at 5, and one starting at 3 begins at 5.
RECT GdiCanvas::ToDevice(const Rect& box) const {
  const Transform& t = transform_;
  return RECT{Pixel(box.Left() * t.scale + t.dx), Pixel(box.Top() * t.scale + t.dy),
              Pixel((box.Right() + 1) * t.scale + t.dx), Pixel((box.Bottom() + 1) * t.scale + t.dy)};
}

POINT GdiCanvas::ToDevice(Point point) const {
  return POINT{Pixel(point.x * transform_.scale + transform_.dx),
               Pixel(point.y * transform_.scale + transform_.dy)};
}

void GdiCanvas::FillRect(const Rect& box, Rgb colour) {
  if (box.IsEmpty()) return;
  const RECT device = ToDevice(box);
  SetDCBrushColor(dc_, ColourOf(colour));
  ::FillRect(dc_, &device, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::DrawBitmap(Point corner, const Bitmap& bitmap) {
  DrawBitmapScaled(Rect(corner, bitmap.GetSize()), bitmap);
}

void GdiCanvas::DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) {
  if (bitmap.IsNull() || target.IsEmpty()) return;
  const RECT device = ToDevice(target);
  const Size size{device.right - device.left, device.bottom - device.top};
  // A small box can round to nothing at a low scale.
  if (size.IsEmpty()) return;
  const Dib& dib = DibOf(bitmap, target.GetSize(), size);
  if (!dib.bitmap) return;
  if (!pictures_) pictures_.reset(CreateCompatibleDC(dc_));
  const Selected selected(pictures_.get(), dib.bitmap.get());
  if (bitmap.Opaque()) {
    BitBlt(dc_, device.left, device.top, size.width, size.height, pictures_.get(), 0, 0, SRCCOPY);
    return;
  }
  // The pixels are premultiplied, fully opaque or fully clear.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc_, device.left, device.top, size.width, size.height, pictures_.get(), 0, 0, size.width,
                size.height, blend);
}

void GdiCanvas::DrawText(Point baseline, TextView line, const TypeFace& face, Rgb colour) {
  if (line.empty()) return;
  const HGDIOBJ previous = SelectObject(dc_, static_cast<const GdiFace&>(face).FontAt(transform_.scale));
  // Just the first select returns the DC's own font; later ones return a face's font, which must
  // not replace it.
  if (dcFont_ == nullptr) dcFont_ = previous;
  SetTextColor(dc_, ColourOf(colour));
  const POINT at = ToDevice(baseline);
  ExtTextOutW(dc_, at.x, at.y, 0, nullptr, WideView(line), static_cast<UINT>(line.size()), nullptr);
}

void GdiCanvas::Translate(double dx, double dy) {
  // The shift is in present units: at scale 2, moving by 10 adds 20 pixels. Scale leaves dx and dy
  // alone, so it scales about the current origin.
  transform_.dx += dx * transform_.scale;
  transform_.dy += dy * transform_.scale;
}

void GdiCanvas::Scale(double by) {
  transform_.scale *= by;
}

void GdiCanvas::Clip(const Rect& box) {
  // Device and logical pixels are one here: the DC's mapping is never changed.
  const RECT device = ToDevice(box);
  IntersectClipRect(dc_, device.left, device.top, device.right, device.bottom);
}

void GdiCanvas::Save() {
  saved_.push_back(transform_);
  SaveDC(dc_);
}

void GdiCanvas::Restore() {
  // An unmatched Restore is ignored, which keeps saved_ and the DC's own stack at the same depth.
  if (saved_.empty()) return;
  transform_ = saved_.back();
  saved_.pop_back();
  RestoreDC(dc_, -1);
}

}  // namespace vipsor
