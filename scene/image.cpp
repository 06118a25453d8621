#include "image.h"

#include <QPainter>

namespace vipsor {

TImage::TImage(QObject* owner) : TControl(owner) { SetBounds(0, 0, 105, 105); }

void TImage::SetPicture(std::shared_ptr<TGIFImage> picture) {
  picture_ = std::move(picture);
  PictureChanged();
}

void TImage::SetTransparent(bool transparent) {
  if (Change(transparent_, transparent)) PictureChanged();
}

void TImage::SetProportional(bool proportional) { Change(proportional_, proportional); }

void TImage::PictureChanged() {
  if (picture_) picture_->SetTransparent(transparent_);
  Invalidate();
}

QRect TImage::DestRect() const {
  if (!picture_) return {};
  const QSize natural = picture_->Size();
  if (!proportional_ || (natural.width() <= Width() && natural.height() <= Height())) return QRect(QPoint(0, 0), natural);
  // The largest size that fits with the picture's proportions, fractions dropped.
  const qint64 byWidth = static_cast<qint64>(Width()) * natural.height();
  const qint64 byHeight = static_cast<qint64>(Height()) * natural.width();
  if (byWidth <= byHeight) return QRect(0, 0, Width(), static_cast<int>(byWidth / natural.width()));
  return QRect(0, 0, static_cast<int>(byHeight / natural.height()), Height());
}

void TImage::Paint(QPainter& painter) const {
  if (picture_) picture_->Draw(painter, DestRect());
}

}  // namespace vipsor
