/*
 * Makes GDI fonts and measures text with them. The constructor selects the unscaled font into a
 * memory DC and reads its line metrics; Advance measures in that same DC, so widths stay those of
 * the unscaled font whatever scale is drawn.
 */
#include "gdi_face.h"

#include <cmath>
#include <string>

#include "win32_text.h"

namespace vipsor {
namespace {

// A negative height asks for the character height without internal leading.
// A family that is not installed gets GDI's nearest sans-serif font.
FontHandle MakeFont(const FontSpec& spec, int height) {
  const std::wstring family = WideString(spec.family);
  return FontHandle(CreateFontW(height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_SWISS, family.c_str()));
}

}  // namespace

GdiFace::GdiFace(const FontSpec& spec)
    : spec_(spec), font_(MakeFont(spec, spec.height)), measure_(CreateCompatibleDC(nullptr)) {
  // Stays selected for the DC's life. measure_ is declared after font_, so the DC is destroyed
  // first and the font is free to be deleted.
  SelectObject(measure_.get(), font_.get());
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(measure_.get(), &metrics)) line_ = {metrics.tmHeight, metrics.tmAscent};
}

int GdiFace::Advance(TextView line) const {
  SIZE extent{};
  if (!GetTextExtentPoint32W(measure_.get(), WideView(line), static_cast<int>(line.size()), &extent))
    return 0;
  return extent.cx;
}

HFONT GdiFace::FontAt(double scale) const {
  if (scale == 1.0) return font_.get();
  for (const auto& [at, font] : scaled_) {
    if (at == scale) return font.get();
  }
  // lround rounds halves away from zero: height -11 at scale 1.5 gives -17.
  const int height = static_cast<int>(std::lround(spec_.height * scale));
  scaled_.emplace_back(scale, MakeFont(spec_, height));
  return scaled_.back().second.get();
}

}  // namespace vipsor
