#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

class QPainter;

namespace vipsor {

// A decoded picture: its first frame and that frame's transparent colour.
class TGIFImage {
 public:
  TGIFImage(QImage frame, std::optional<QRgb> transparentColour);

  QSize Size() const { return frame_.size(); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

  // Draws the frame scaled to `target` without smoothing; with transparency
  // on, pixels of the transparent colour are left out.
  void Draw(QPainter& painter, const QRect& target) const;

 private:
  const QImage& Frame() const { return transparent_ ? transparentFrame_ : frame_; }

  QImage frame_;             // every pixel opaque
  QImage transparentFrame_;  // the transparent colour's pixels cleared
  bool transparent_ = true;
  // The frame at the size it was last drawn, so a reduced picture is scaled
  // once, not at every paint.
  mutable QImage scaled_;
  mutable bool scaledTransparent_ = false;
};

// Reads a picture box's stored data: the kind's name (a length byte and the
// ASCII name), a 4-byte little-endian length and then that many bytes of GIF.
// An unknown kind gives no picture; bad data throws with a clear message.
std::shared_ptr<TGIFImage> LoadPictureData(const QByteArray& data);

}  // namespace vipsor
