#pragma once

#include <algorithm>

namespace vipsor {

// Whole-pixel geometry of the scene: x grows to the right, y downwards.
struct Point {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point&, const Point&) = default;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator-(Point a) { return {-a.x, -a.y}; }
  bool IsNull() const { return x == 0 && y == 0; }
};

struct Size {
  int width = 0;
  int height = 0;

  friend bool operator==(const Size&, const Size&) = default;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// A box covering the pixels from Left() to Right() and from Top() to Bottom(),
// both ends included: Right() is Left() + Width() - 1. An empty box (no width
// or no height) takes no part in a union, and boxes that do not overlap meet
// in an empty one.
class Rect {
 public:
  constexpr Rect() = default;
  constexpr Rect(int left, int top, int width, int height)
      : left_(left), top_(top), width_(width), height_(height) {}
  constexpr Rect(Point corner, Size size) : Rect(corner.x, corner.y, size.width, size.height) {}
  // The box from one corner pixel to the other, both included.
  static constexpr Rect FromEdges(int left, int top, int right, int bottom) {
    return Rect(left, top, right - left + 1, bottom - top + 1);
  }

  constexpr int Left() const { return left_; }
  constexpr int Top() const { return top_; }
  constexpr int Width() const { return width_; }
  constexpr int Height() const { return height_; }
  constexpr int Right() const { return left_ + width_ - 1; }
  constexpr int Bottom() const { return top_ + height_ - 1; }
  constexpr Point TopLeft() const { return {left_, top_}; }
  constexpr Size GetSize() const { return {width_, height_}; }
  constexpr bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

  constexpr bool Contains(const Rect& other) const {
    return !IsEmpty() && !other.IsEmpty() && other.left_ >= left_ && other.Right() <= Right() &&
           other.top_ >= top_ && other.Bottom() <= Bottom();
  }
  constexpr Rect Translated(Point by) const { return Rect(left_ + by.x, top_ + by.y, width_, height_); }
  constexpr Rect Adjusted(int left, int top, int right, int bottom) const {
    return FromEdges(left_ + left, top_ + top, Right() + right, Bottom() + bottom);
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
  friend constexpr Rect operator&(const Rect& a, const Rect& b) {
    if (a.IsEmpty() || b.IsEmpty()) return {};
    const int left = std::max(a.left_, b.left_);
    const int top = std::max(a.top_, b.top_);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    if (left > right || top > bottom) return {};
    return FromEdges(left, top, right, bottom);
  }
  friend constexpr Rect operator|(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return FromEdges(std::min(a.left_, b.left_), std::min(a.top_, b.top_), std::max(a.Right(), b.Right()),
                     std::max(a.Bottom(), b.Bottom()));
  }
  Rect& operator&=(const Rect& other) { return *this = *this & other; }
  Rect& operator|=(const Rect& other) { return *this = *this | other; }

 private:
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace vipsor
