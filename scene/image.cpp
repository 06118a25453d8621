/*
 * Draws a shared picture in a control's box. A new picture marks the box and, under auto-size,
 * resizes it to the picture. Paint and PaintsInsideBox both take the target from DestRect, so they
 * agree on whether it stays inside.
 */
#include "image.h"

namespace vipsor {

TImage::TImage(Owner& owner) : TControl(owner) {
  SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(std::shared_ptr<TGIFImage> picture) {
  picture_ = std::move(picture);
  PictureChanged();
}

void TImage::SetAutoSize(bool autoSize) {
  if (Change(autoSize_, autoSize)) PictureChanged();
}

void TImage::PictureChanged() {
  // SetBounds does nothing when the size stays the same, so a new picture needs its own mark.
  Invalidate();
  if (autoSize_ && picture_) SetBounds(Left(), Top(), picture_->GetSize().width, picture_->GetSize().height);
}

Rect TImage::DestRect() const {
  if (!picture_) return {};
  const Size natural = picture_->GetSize();
  Size size = natural;
  const bool larger = natural.width > Width() || natural.height > Height();
  if (stretch_ && !proportional_) {
    size = Size{Width(), Height()};
  } else if (proportional_ && (stretch_ || larger) && !natural.IsEmpty()) {
    // The largest size that fits with the picture's proportions, fractions dropped.
    const long long byWidth = static_cast<long long>(Width()) * natural.height;
    // Cross products compare the proportions without fractions: a 200x100 picture in a 105x105 box
    // gives 10500 against 21000, so the width limits and the size is 105x52.
    const long long byHeight = static_cast<long long>(Height()) * natural.width;
    size = byWidth <= byHeight ? Size{Width(), static_cast<int>(byWidth / natural.width)}
                               : Size{static_cast<int>(byHeight / natural.height), Height()};
  }
  const Point corner = center_ ? Point{(Width() - size.width) / 2, (Height() - size.height) / 2} : Point();
  return Rect(corner, size);
}

void TImage::Paint(Canvas& canvas, const Rect&) const {
  if (picture_) picture_->Draw(canvas, DestRect(), transparent_);
}

bool TImage::PaintsInsideBox() const {
  return !picture_ || Rect(0, 0, Width(), Height()).Contains(DestRect());
}

}  // namespace vipsor
