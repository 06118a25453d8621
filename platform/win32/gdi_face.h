#pragma once

#include <utility>
#include <vector>

#include "gdi_handles.h"
#include "scene/platform.h"

namespace vipsor {

// A GDI font by its family name, measured as GDI lays text out.
class GdiFace final : public TypeFace {
 public:
  explicit GdiFace(const FontSpec& spec);

  int Advance(TextView line) const override;
  LineMetrics Line() const override { return line_; }

  // The font for drawing at `scale` times the scene's size, made at that
  // height the first time it is asked for.
  HFONT FontAt(double scale) const;

 private:
  FontSpec spec_;
  FontHandle font_;
  MemoryDc measure_;  // holds font_ for measuring
  LineMetrics line_;
  mutable std::vector<std::pair<double, FontHandle>> scaled_;
};

}  // namespace vipsor
