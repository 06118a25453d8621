#include "shape.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform.h"

namespace vipsor {
namespace {

// The columns [begin, end) that a figure covers on one pixel row.
struct Span {
  int begin = 0;
  int end = 0;
};

// Rows are tested at pixel centres, so every figure is symmetric and never
// leaves its w by h box.
std::optional<Span> EllipseSpan(int w, int h, int row) {
  if (w <= 0 || h <= 0) return std::nullopt;
  const double dy = (row + 0.5 - h / 2.0) / (h / 2.0);
  if (std::abs(dy) > 1.0) return std::nullopt;
  const double half = (w / 2.0) * std::sqrt(1.0 - dy * dy);
  const int begin = static_cast<int>(std::ceil(w / 2.0 - half - 0.5));
  const int end = static_cast<int>(std::floor(w / 2.0 + half - 0.5)) + 1;
  if (begin >= end) return std::nullopt;
  return Span{begin, end};
}

std::optional<Span> RoundRectSpan(int w, int h, double radiusX, double radiusY, int row) {
  if (w <= 0 || h <= 0 || row < 0 || row >= h) return std::nullopt;
  double inset = 0.0;
  const double centre = row + 0.5;
  const double fromEdge = std::min(centre, h - centre);
  if (radiusX > 0.0 && radiusY > 0.0 && fromEdge < radiusY) {
    const double dy = (radiusY - fromEdge) / radiusY;
    inset = radiusX - radiusX * std::sqrt(1.0 - dy * dy);
  }
  const int begin = std::max(0, static_cast<int>(std::ceil(inset - 0.5)));
  if (begin >= w - begin) return std::nullopt;
  return Span{begin, w - begin};
}

// One figure kind at one size: its span on each row.
struct Figure {
  TShapeType kind;
  int w;
  int h;
  double radiusX;
  double radiusY;

  std::optional<Span> SpanAt(int row) const {
    if (row < 0 || row >= h) return std::nullopt;
    switch (kind) {
      case stEllipse:
      case stCircle:
        return EllipseSpan(w, h, row);
      case stRoundRect:
      case stRoundSquare:
        return RoundRectSpan(w, h, radiusX, radiusY, row);
      case stRectangle:
      case stSquare:
        break;
    }
    if (w <= 0) return std::nullopt;
    return Span{0, w};
  }

  // The same figure with its edge moved inwards by `by` pixels on every side.
  Figure Inset(int by) const {
    return Figure{kind, w - 2 * by, h - 2 * by, std::max(0.0, radiusX - by), std::max(0.0, radiusY - by)};
  }
};

// The dash pattern of a cosmetic dashed pen: 18 pixels drawn, 6 left out.
bool DashOn(int x, int y) {
  return (x + y) % 24 < 18;
}

}  // namespace

TShape::TShape(Owner& owner)
    : TControl(owner), pen_([this] { Invalidate(); }), brush_([this] { Invalidate(); }) {
  SetBounds(0, 0, 65, 65);
}

void TShape::Paint(Canvas& canvas, const Rect& marked) const {
  int x = 0;
  int y = 0;
  int w = Width();
  int h = Height();
  const bool square = shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle;
  if (square) {
    const int side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = side;
    h = side;
  }
  // Rounded corners are an ellipse a quarter of the shorter side across, in
  // whole pixels as the platform divides; the radius is half of that.
  const int across = std::min(w, h) / 4;
  const double corner = across / 2.0;
  const Figure outer{shape_, w, h, corner, corner};
  const int penWidth = std::max(1, pen_.Width());
  const bool outlined = pen_.Style() != psClear;
  const Figure inner = outer.Inset(outlined ? penWidth : 0);

  const Rgb brush = ToRgb(brush_.Color());
  const Rgb pen = ToRgb(pen_.Color());
  // Only the marked rows are drawn; a tick marks as little as one.
  const int firstRow = std::max(0, marked.Top() - y);
  const int endRow = std::min(h, marked.Bottom() + 1 - y);
  for (int row = firstRow; row < endRow; ++row) {
    const std::optional<Span> out = outer.SpanAt(row);
    if (!out) continue;
    const int py = y + row;
    canvas.FillRect(Rect(x + out->begin, py, out->end - out->begin, 1), brush);
    if (!outlined) continue;
    const int innerRow = row - penWidth;
    std::optional<Span> in = inner.SpanAt(innerRow);
    if (in) {
      in->begin += penWidth;
      in->end += penWidth;
    }
    const auto stroke = [&](int begin, int end) {
      if (begin >= end) return;
      if (pen_.Style() == psSolid) {
        canvas.FillRect(Rect(x + begin, py, end - begin, 1), pen);
        return;
      }
      for (int column = begin; column < end; ++column) {
        if (DashOn(column, row)) canvas.FillRect(Rect(x + column, py, 1, 1), pen);
      }
    };
    if (!in) {
      stroke(out->begin, out->end);
    } else {
      stroke(out->begin, in->begin);
      stroke(in->end, out->end);
    }
  }
}

}  // namespace vipsor
