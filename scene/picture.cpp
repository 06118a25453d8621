#include "picture.h"

#include <bit>
#include <stdexcept>
#include <string_view>

#include "platform.h"

namespace vipsor {
namespace {

// The decoded kind: width, height, whether there is a transparent colour
// and that colour, each 4 bytes least significant first, then the cut
// frame's pixels row by row, 4 bytes each. Its name's length puts the pixels
// 32 bytes into the stored data.
constexpr char kDecodedKind[] = "TDecodedGIF";
constexpr std::size_t kDecodedHeaderSize = 16;

void AppendLittle32(std::vector<std::uint8_t>& data, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    data.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

std::uint32_t Little32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

bool IsKind(std::span<const std::uint8_t> kind, std::string_view name) {
  return std::string_view(reinterpret_cast<const char*>(kind.data()), kind.size()) == name;
}

// The decoded picture in `bytes`, which `keep` holds.
std::shared_ptr<TGIFImage> ReadDecoded(std::span<const std::uint8_t> bytes,
                                       std::shared_ptr<const void> keep) {
  if (bytes.size() < kDecodedHeaderSize) throw std::runtime_error("decoded picture data is cut short");
  const std::uint8_t* header = bytes.data();
  const std::uint32_t width = Little32(header);
  const std::uint32_t height = Little32(header + 4);
  const std::uint32_t hasTransparent = Little32(header + 8);
  const PictureRgb transparent = Little32(header + 12);
  if (width > 0xFFFF || height > 0xFFFF || hasTransparent > 1)
    throw std::runtime_error("decoded picture data is not a decoded picture");
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (bytes.size() - kDecodedHeaderSize != count * 4)
    throw std::runtime_error("decoded picture's pixels do not match its size");
  const std::uint8_t* pixels = header + kDecodedHeaderSize;
  const Size size{static_cast<int>(width), static_cast<int>(height)};
  const std::optional<PictureRgb> leftOut =
      hasTransparent ? std::optional<PictureRgb>(transparent) : std::nullopt;
  if (std::endian::native == std::endian::little &&
      reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) == 0) {
    // Drawn from where the pixels lie, which `keep` holds: for a picture
    // built into the program, nothing is copied.
    const std::span<const std::uint32_t> words(reinterpret_cast<const std::uint32_t*>(pixels), count);
    return TGIFImage::FromCutFrame(Bitmap(size, words, std::move(keep)), leftOut);
  }
  std::vector<std::uint32_t> words(count);
  for (std::size_t i = 0; i < count; ++i) words[i] = Little32(pixels + 4 * i);
  return TGIFImage::FromCutFrame(Bitmap(size, std::move(words)), leftOut);
}

}  // namespace

// The cut frame is kept as the window's backing store takes it: premultiplied,
// blended without a conversion at every draw. Its pixels are fully opaque or
// fully clear, so premultiplying changes no colour.
TGIFImage::TGIFImage(Size size, std::span<const PictureRgb> frame,
                     std::optional<PictureRgb> transparentColour)
    : transparentColour_(transparentColour) {
  const PictureRgb clear = transparentColour.value_or(0);
  std::vector<std::uint32_t> cut(frame.size());
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const PictureRgb pixel = frame[i] | 0xFF000000u;
    const bool leftOut = transparentColour && (pixel & 0xFFFFFFu) == (clear & 0xFFFFFFu);
    cut[i] = leftOut ? 0u : pixel;
  }
  cut_ = Bitmap(size, std::move(cut));
}

TGIFImage::TGIFImage(Cut, Bitmap cut, std::optional<PictureRgb> transparentColour)
    : cut_(std::move(cut)), transparentColour_(transparentColour) {}

std::shared_ptr<TGIFImage> TGIFImage::FromCutFrame(Bitmap cut, std::optional<PictureRgb> transparentColour) {
  return std::make_shared<TGIFImage>(TGIFImage(Cut{}, std::move(cut), transparentColour));
}

const Bitmap& TGIFImage::Frame(bool transparent) const {
  if (transparent || !transparentColour_) return cut_;
  if (opaque_.IsNull() && !cut_.IsNull()) {
    // The cleared pixels were exactly those of the transparent colour.
    const PictureRgb put = *transparentColour_ | 0xFF000000u;
    std::vector<std::uint32_t> opaque(cut_.Pixels().begin(), cut_.Pixels().end());
    for (std::uint32_t& pixel : opaque) {
      if (pixel == 0u) pixel = put;
    }
    opaque_ = Bitmap(cut_.GetSize(), std::move(opaque), true);
  }
  return opaque_;
}

void TGIFImage::Draw(Canvas& canvas, const Rect& target, bool transparent) const {
  const Bitmap& frame = Frame(transparent);
  if (target.GetSize() == frame.GetSize()) {
    canvas.DrawBitmap(target.TopLeft(), frame);
    return;
  }
  // Nearest pixels only: no smoothing, no half-transparent edges.
  canvas.DrawBitmapScaled(target, frame);
}

StoredPicture ReadStoredPicture(std::span<const std::uint8_t> data) {
  if (data.empty()) throw std::runtime_error("picture data is empty");
  const std::size_t nameLength = data[0];
  if (data.size() < 1 + nameLength + 4) throw std::runtime_error("picture data is cut short");
  const std::uint32_t length = Little32(data.data() + 1 + nameLength);
  const std::size_t start = 1 + nameLength + 4;
  if (data.size() - start < length) throw std::runtime_error("picture data is cut short");
  return {data.subspan(1, nameLength), data.subspan(start, length)};
}

std::shared_ptr<TGIFImage> LoadPictureData(std::span<const std::uint8_t> data,
                                           std::shared_ptr<const void> keep) {
  const StoredPicture stored = ReadStoredPicture(data);
  if (IsKind(stored.kind, kGifPictureKind))
    throw std::runtime_error("a GIF picture is decoded when the program is built, not when it runs");
  if (!IsKind(stored.kind, kDecodedKind)) return nullptr;
  return ReadDecoded(stored.bytes, std::move(keep));
}

std::vector<std::uint8_t> DecodedPictureData(const TGIFImage& picture) {
  const Bitmap& cut = picture.CutFrame();
  std::vector<std::uint8_t> payload;
  payload.reserve(kDecodedHeaderSize + cut.Pixels().size() * 4);
  AppendLittle32(payload, static_cast<std::uint32_t>(cut.GetSize().width));
  AppendLittle32(payload, static_cast<std::uint32_t>(cut.GetSize().height));
  AppendLittle32(payload, picture.TransparentColour() ? 1 : 0);
  AppendLittle32(payload, picture.TransparentColour().value_or(0));
  for (const std::uint32_t pixel : cut.Pixels()) AppendLittle32(payload, pixel);
  const std::string_view kind = kDecodedKind;
  std::vector<std::uint8_t> data;
  data.reserve(1 + kind.size() + 4 + payload.size());
  data.push_back(static_cast<std::uint8_t>(kind.size()));
  for (const char letter : kind) data.push_back(static_cast<std::uint8_t>(letter));
  AppendLittle32(data, static_cast<std::uint32_t>(payload.size()));
  data.insert(data.end(), payload.begin(), payload.end());
  return data;
}

}  // namespace vipsor
