#pragma once

#include <memory>

#include "control.h"
#include "picture.h"

namespace vipsor {

// A box showing a picture from its top-left corner, cut off at the box.
class TImage : public TControl {
 public:
  explicit TImage(QObject* owner);

  const TGIFImage* Picture() const { return picture_.get(); }
  void SetPicture(std::shared_ptr<TGIFImage> picture);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool proportional);

  // Where the picture is drawn, in the box's coordinates.
  QRect DestRect() const;

  void Paint(QPainter& painter) const override;

 private:
  void PictureChanged();

  std::shared_ptr<TGIFImage> picture_;
  bool transparent_ = false;
  bool proportional_ = false;
};

}  // namespace vipsor
