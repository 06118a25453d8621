#include "image.h"

#include <QPainter>

namespace vipsor {

TImage::TImage(QObject* owner) : TControl(owner) {
  SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(std::shared_ptr<TGIFImage> picture) {
  picture_ = std::move(picture);
  PictureChanged();
}

void TImage::SetTransparent(bool transparent) {
  if (Change(transparent_, transparent)) PictureChanged();
}

void TImage::SetAutoSize(bool autoSize) {
  if (Change(autoSize_, autoSize)) PictureChanged();
}

void TImage::PictureChanged() {
  if (picture_) picture_->SetTransparent(transparent_);
  Invalidate();
  if (autoSize_ && picture_) SetBounds(Left(), Top(), picture_->Size().width(), picture_->Size().height());
}

QRect TImage::DestRect() const {
  if (!picture_) return {};
  const QSize natural = picture_->Size();
  QSize size = natural;
  const bool larger = natural.width() > Width() || natural.height() > Height();
  if (stretch_ && !proportional_) {
    size = QSize(Width(), Height());
  } else if (proportional_ && (stretch_ || larger) && !natural.isEmpty()) {
    // The largest size that fits with the picture's proportions, fractions dropped.
    const qint64 byWidth = static_cast<qint64>(Width()) * natural.height();
    const qint64 byHeight = static_cast<qint64>(Height()) * natural.width();
    size = byWidth <= byHeight ? QSize(Width(), static_cast<int>(byWidth / natural.width()))
                               : QSize(static_cast<int>(byHeight / natural.height()), Height());
  }
  const QPoint corner =
      center_ ? QPoint((Width() - size.width()) / 2, (Height() - size.height()) / 2) : QPoint();
  return QRect(corner, size);
}

void TImage::Paint(QPainter& painter, const QRect&) const {
  if (picture_) picture_->Draw(painter, DestRect());
}

bool TImage::PaintsInsideBox() const {
  return !picture_ || QRect(0, 0, Width(), Height()).contains(DestRect());
}

}  // namespace vipsor
