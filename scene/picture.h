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
  TGIFImage(const QImage& frame, std::optional<QRgb> transparentColour);

  // The frame as it is drawn with transparency on: premultiplied, the pixels
  // of the transparent colour cleared. The program's own pictures are built
  // in this way, decoded when the program is built.
  static std::shared_ptr<TGIFImage> FromCutFrame(QImage cut, std::optional<QRgb> transparentColour);
  const QImage& CutFrame() const { return cut_; }
  std::optional<QRgb> TransparentColour() const { return transparentColour_; }

  QSize Size() const { return cut_.size(); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

  // Draws the frame scaled to `target` without smoothing; with transparency
  // on, pixels of the transparent colour are left out.
  void Draw(QPainter& painter, const QRect& target) const;

 private:
  struct Cut {};
  TGIFImage(Cut, QImage cut, std::optional<QRgb> transparentColour);
  const QImage& Frame() const;
  // The frame at `size`.
  const QImage& ScaledTo(QSize size) const;

  QImage cut_;
  std::optional<QRgb> transparentColour_;
  bool transparent_ = true;
  // Every pixel opaque, made the first time the frame is drawn so.
  mutable QImage opaque_;
  // The frame at the size it was last drawn, so a reduced picture is scaled
  // once, not at every paint.
  mutable QImage scaled_;
  mutable bool scaledTransparent_ = false;
};

// Reads a picture box's stored data: the kind's name (a length byte and the
// ASCII name), a 4-byte little-endian length and then that many bytes of the
// picture. The kinds: "TGIFImage", a GIF stream, and "TDecodedGIF", a GIF's
// first frame as DecodedPictureData writes it, whose pixels the picture
// draws from where they lie in `data` (which it keeps; raw data, such as a
// resource's, must outlive it). An unknown kind gives no picture; bad data
// throws with a clear message.
std::shared_ptr<TGIFImage> LoadPictureData(const QByteArray& data);

// The stored data of a decoded picture: its size, its transparent colour and
// its cut frame's pixels, so that loading it decodes nothing.
QByteArray DecodedPictureData(const TGIFImage& picture);

}  // namespace vipsor
