#include "label.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "container.h"

namespace vipsor {

TLabel::TLabel(QObject* owner) : TControl(owner), font_([this] { FontChanged(); }) {
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(QStringView caption) {
  // Most ticks write the caption the label has: compared as given, it is
  // copied only when it is new.
  if (caption == caption_ || !Change(caption_, caption.toString())) return;
  lines_ = caption_.split(QStringLiteral("\r\n"));
  AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize) {
  if (Change(autoSize_, autoSize)) AdjustBounds();
}

void TLabel::SetParent(Container* parent) {
  // Labels take their background colour from their parent.
  if (parent != nullptr) color_ = parent->Color();
  TControl::SetParent(parent);
}

void TLabel::FontChanged() {
  fontStale_ = true;
  Invalidate();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  const QFontMetrics measure(QtFont());
  int width = 0;
  for (const QString& line : lines_) width = std::max(width, measure.horizontalAdvance(line));
  const int height = metrics_.height * static_cast<int>(std::max<qsizetype>(1, lines_.size()));
  SetBounds(Left(), Top(), width, height);
}

const QFont& TLabel::QtFont() const {
  if (fontStale_) {
    qfont_ = MakeFont(font_.Name(), font_.Height(), (font_.Style() & fsBold) != 0);
    metrics_ = MeasureLine(qfont_);
    fontStale_ = false;
  }
  return qfont_;
}

void TLabel::Paint(QPainter& painter, const QRect&) const {
  if (!transparent_) painter.fillRect(QRect(0, 0, Width(), Height()), ToQColor(color_));
  painter.setFont(QtFont());
  painter.setPen(ToQColor(font_.Color()));
  int baseline = metrics_.ascent;
  for (const QString& line : lines_) {
    painter.drawText(0, baseline, line);
    baseline += metrics_.height;
  }
}

}  // namespace vipsor
