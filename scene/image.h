#pragma once

#include <memory>

#include "control.h"
#include "picture.h"

namespace vipsor {

// A box showing a picture, cut off at the box: from its top-left corner at
// its natural size unless Stretch, Proportional or Center say otherwise.
class TImage : public TControl {
 public:
  static constexpr char kKindName[] = "TImage";
  explicit TImage(Owner& owner);

  const TGIFImage* Picture() const { return picture_.get(); }
  void SetPicture(std::shared_ptr<TGIFImage> picture);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { Change(transparent_, transparent); }
  bool Proportional() const { return proportional_; }
  void SetProportional(bool proportional) { Change(proportional_, proportional); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { Change(stretch_, stretch); }
  bool Center() const { return center_; }
  void SetCenter(bool center) { Change(center_, center); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // Where the picture is drawn, in the box's coordinates.
  Rect DestRect() const;

  void Paint(Canvas& canvas, const Rect& marked) const override;
  bool PaintsInsideBox() const override;

 private:
  void PictureChanged();

  std::shared_ptr<TGIFImage> picture_;
  bool transparent_ = false;
  bool proportional_ = false;
  bool stretch_ = false;
  bool center_ = false;
  bool autoSize_ = false;
};

}  // namespace vipsor
