#pragma once

#include <QImage>
#include <QPainter>

#include <functional>

namespace vipsor {

using PaintFunction = std::function<void(QPainter&)>;

// Paints at `scale` times the size with anti-aliasing, then averages each
// scale x scale block. A pixel at least half covered becomes fully opaque
// with the average colour of its covered samples; the rest is fully clear.
// So inner edges stay smooth, but nothing is blended against the clear
// background, which an indexed picture with one transparent entry cannot show.
QImage RenderHardEdged(int width, int height, int scale, const PaintFunction& paint);

// Same painting, kept with its soft alpha (for full-colour icons).
QImage RenderSoft(int width, int height, int scale, const PaintFunction& paint);

}  // namespace vipsor
