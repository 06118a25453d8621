/*
 * Measures text with Qt. The constructor relies on font_ being declared first, since metrics_ and
 * line_ are made from it.
 */
#include "qt_face.h"

#include "fonts.h"
#include "qt_text.h"

namespace vipsor {

QtFace::QtFace(const FontSpec& spec)
    : font_(MakeFont(QtString(spec.family), spec.height, spec.bold)),
      metrics_(font_),
      line_(MeasureLine(font_)) {}

int QtFace::Advance(TextView line) const {
  return metrics_.horizontalAdvance(QtView(line));
}

}  // namespace vipsor
