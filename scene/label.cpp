/*
 * Keeps a label's caption as split lines, sizes the box to them and paints them one below the
 * other. A new caption or font ends in AdjustBounds, which measures the lines with the face from
 * Face(). That face is built on first need, together with metrics_, and kept until FontChanged
 * drops it.
 */
#include "label.h"

#include <algorithm>

#include "container.h"

namespace vipsor {

TLabel::TLabel(Owner& owner) : TControl(owner), font_([this] { FontChanged(); }) {
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(TextView caption) {
  // Most ticks write the caption the label has: compared as given, it is
  // copied only when it is new.
  if (caption == caption_) return;
  caption_ = Text(caption);
  Invalidate();
  lines_ = SplitLines(caption_);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize) {
  if (Change(autoSize_, autoSize)) AdjustBounds();
}

TColor TLabel::Color() const {
  if (parentColor_ && Parent() != nullptr) return Parent()->Color();
  return color_;
}

void TLabel::SetColor(TColor color) {
  // While the parent's colour is in use, color_ may not be what shows, so setting even an equal
  // value redraws.
  const bool same = !parentColor_ && color == color_;
  parentColor_ = false;
  if (!same) {
    color_ = color;
    Invalidate();
  }
}

void TLabel::FontChanged() {
  face_.reset();
  Invalidate();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  // Fetched before metrics_ is read below, since Face() refreshes both.
  const TypeFace& face = Face();
  int width = 0;
  for (const Text& line : lines_) width = std::max(width, face.Advance(line));
  // With no lines the box keeps one line's height; three lines of 13 give 39.
  const int height = metrics_.height * static_cast<int>(std::max<std::size_t>(1, lines_.size()));
  SetBounds(Left(), Top(), width, height);
}

const TypeFace& TLabel::Face() const {
  if (!face_) {
    face_ = System().MakeFace(FontSpec{font_.Name(), font_.Height(), (font_.Style() & fsBold) != 0});
    metrics_ = face_->Line();
  }
  return *face_;
}

void TLabel::Paint(Canvas& canvas, const Rect&) const {
  if (!transparent_) canvas.FillRect(Rect(0, 0, Width(), Height()), ToRgb(Color()));
  const TypeFace& face = Face();
  const Rgb colour = ToRgb(font_.Color());
  int baseline = metrics_.ascent;
  for (const Text& line : lines_) {
    canvas.DrawText({0, baseline}, line, face, colour);
    baseline += metrics_.height;
  }
}

}  // namespace vipsor
