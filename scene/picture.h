#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "bitmap.h"
#include "geometry.h"

namespace vipsor {

class Canvas;

// A colour of a picture as 0xFFRRGGBB.
using PictureRgb = std::uint32_t;

// A decoded picture: its first frame and that frame's transparent colour.
class TGIFImage {
 public:
  // From the frame's pixels, every one taken as opaque.
  TGIFImage(Size size, std::span<const PictureRgb> frame, std::optional<PictureRgb> transparentColour);

  // The frame as it is drawn with transparency on: premultiplied, the pixels
  // of the transparent colour cleared. The program's own pictures are built
  // in this way, decoded when the program is built.
  static std::shared_ptr<TGIFImage> FromCutFrame(Bitmap cut, std::optional<PictureRgb> transparentColour);
  const Bitmap& CutFrame() const { return cut_; }
  std::optional<PictureRgb> TransparentColour() const { return transparentColour_; }

  Size GetSize() const { return cut_.GetSize(); }

  // Draws the frame scaled to `target` without smoothing; with transparency
  // on, pixels of the transparent colour are left out.
  void Draw(Canvas& canvas, const Rect& target, bool transparent) const;

 private:
  struct Cut {};
  TGIFImage(Cut, Bitmap cut, std::optional<PictureRgb> transparentColour);
  const Bitmap& Frame(bool transparent) const;

  Bitmap cut_;
  std::optional<PictureRgb> transparentColour_;
  // Every pixel opaque, made the first time the frame is drawn so.
  mutable Bitmap opaque_;
};

// The kind of picture data that holds a GIF stream, which is decoded when
// the program is built.
inline constexpr char kGifPictureKind[] = "TGIFImage";

// Reads a picture box's stored data: the kind's name (a length byte and the
// ASCII name), a 4-byte little-endian length and then that many bytes of the
// picture. The kind read here is "TDecodedGIF", a GIF's first frame as
// DecodedPictureData writes it, whose pixels the picture draws from where
// they lie in `data`; `keep` holds the data for as long as the picture lives.
// An unknown kind gives no picture; bad data throws with a clear message.
std::shared_ptr<TGIFImage> LoadPictureData(std::span<const std::uint8_t> data,
                                           std::shared_ptr<const void> keep);

// The kind's name and the picture's bytes in stored picture data; throws
// when the data is cut short.
struct StoredPicture {
  std::span<const std::uint8_t> kind;
  std::span<const std::uint8_t> bytes;
};
StoredPicture ReadStoredPicture(std::span<const std::uint8_t> data);

// The stored data of a decoded picture: its size, its transparent colour and
// its cut frame's pixels, so that loading it decodes nothing.
std::vector<std::uint8_t> DecodedPictureData(const TGIFImage& picture);

}  // namespace vipsor
