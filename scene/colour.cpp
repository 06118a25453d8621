#include "colour.h"

namespace vipsor {

QColor ToQColor(TColor colour) {
  if (colour == clWindowText) return QColor(0, 0, 0);
  if (colour == clBtnFace) return QColor(240, 240, 240);
  const auto bgr = static_cast<std::uint32_t>(colour);
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace vipsor
