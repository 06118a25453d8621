/*
 * Holds a figure's kind, pen and brush, and redraws the shape when one of them changes. Pen and
 * brush setters go through PropertyGroup::Set, which runs the callback TShape gave them. Paint
 * then fills each marked row with the brush and lays the outline over it.
 */
#pragma once

#include "colour.h"
#include "control.h"
#include "property.h"

namespace vipsor {

// Square, round square and circle use the shorter side, centred: a 60 by 40 box gives a side of 40
// starting at x 10.
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum TPenStyle { psSolid, psDash, psClear };

// Pen and brush of a shape; a change redraws the shape.
class TPen : public PropertyGroup {
 public:
  using PropertyGroup::PropertyGroup;
  TColor Color() const { return color_; }
  int Width() const { return width_; }
  TPenStyle Style() const { return style_; }
  void SetColor(TColor color) { Set(color_, color); }
  void SetWidth(int width) { Set(width_, width); }
  void SetStyle(TPenStyle style) { Set(style_, style); }

 private:
  TColor color_ = clBlack;
  // Paint treats widths below 1 as 1; psClear is what removes the outline.
  int width_ = 1;
  TPenStyle style_ = psSolid;
};

class TBrush : public PropertyGroup {
 public:
  using PropertyGroup::PropertyGroup;
  TColor Color() const { return color_; }
  void SetColor(TColor color) { Set(color_, color); }

 private:
  TColor color_ = clWhite;
};

// A geometric figure filling its box.
class TShape : public TControl {
 public:
  static constexpr char kKindName[] = "TShape";
  explicit TShape(Owner& owner);

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape) { Change(shape_, shape); }
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }
  TBrush& Brush() { return brush_; }
  const TBrush& Brush() const { return brush_; }

  void Paint(Canvas& canvas, const Rect& marked) const override;
  // Holds because the pen's width grows inwards from the figure's edge.
  bool PaintsInsideBox() const override { return true; }

 private:
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
};

}  // namespace vipsor
