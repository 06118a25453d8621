#pragma once

#include <functional>

#include "colour.h"
#include "control.h"
#include "property.h"

namespace vipsor {

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum TPenStyle { psSolid, psDash, psClear };

// Pen and brush of a shape; a change redraws the shape.
class TPen {
 public:
  explicit TPen(std::function<void()> changed) : changed_(std::move(changed)) {}
  TColor Color() const { return color_; }
  int Width() const { return width_; }
  TPenStyle Style() const { return style_; }
  void SetColor(TColor color) { SetProperty(color_, color, changed_); }
  void SetWidth(int width) { SetProperty(width_, width, changed_); }
  void SetStyle(TPenStyle style) { SetProperty(style_, style, changed_); }

 private:
  std::function<void()> changed_;
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
};

class TBrush {
 public:
  explicit TBrush(std::function<void()> changed) : changed_(std::move(changed)) {}
  TColor Color() const { return color_; }
  void SetColor(TColor color) { SetProperty(color_, color, changed_); }

 private:
  std::function<void()> changed_;
  TColor color_ = clWhite;
};

// A geometric figure filling its box.
class TShape : public TControl {
 public:
  static constexpr char kKindName[] = "TShape";
  explicit TShape(QObject* owner);

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape) { Change(shape_, shape); }
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }
  TBrush& Brush() { return brush_; }
  const TBrush& Brush() const { return brush_; }

  void Paint(QPainter& painter) const override;

 private:
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
};

}  // namespace vipsor
