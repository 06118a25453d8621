#pragma once

#include <QFont>
#include <QFontMetrics>

#include "scene/platform.h"

namespace vipsor {

// A font of Qt's with its line as Windows lays it out.
class QtFace final : public TypeFace {
 public:
  explicit QtFace(const FontSpec& spec);

  const QFont& Font() const { return font_; }
  int Advance(TextView line) const override;
  LineMetrics Line() const override { return line_; }

 private:
  QFont font_;
  QFontMetrics metrics_;
  LineMetrics line_;
};

}  // namespace vipsor
