#pragma once

#include <vector>

#include "gdi_handles.h"
#include "scene/platform.h"

namespace vipsor {

// Draws on a GDI device context. The transform is kept here, not in the DC,
// so that shapes and text are drawn at the scale itself (text in a font made
// at the scale) and pictures point-sampled, never stretched by GDI.
class GdiCanvas final : public Canvas {
 public:
  // Draws on `dc`, whose pixel (0, 0) is the window's pixel `origin`.
  GdiCanvas(HDC dc, Point origin);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  void FillRect(const Rect& box, Rgb colour) override;
  void DrawBitmap(Point corner, const Bitmap& bitmap) override;
  void DrawBitmapScaled(const Rect& target, const Bitmap& bitmap) override;
  void DrawText(Point baseline, TextView line, const TypeFace& face, Rgb colour) override;
  void Translate(double dx, double dy) override;
  void Scale(double by) override;
  void Clip(const Rect& box) override;
  void Save() override;
  void Restore() override;

 private:
  // From the present coordinates to the DC's pixels.
  struct Transform {
    double scale = 1.0;
    double dx = 0.0;
    double dy = 0.0;
  };
  RECT ToDevice(const Rect& box) const;
  POINT ToDevice(Point point) const;

  HDC dc_;
  Transform transform_;
  std::vector<Transform> saved_;
  MemoryDc pictures_;         // the DC pictures are blended from, made at the first
  HGDIOBJ dcFont_ = nullptr;  // the DC's own font, put back at the end
};

}  // namespace vipsor
