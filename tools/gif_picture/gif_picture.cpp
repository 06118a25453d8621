#include "gif_picture.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vipsor {
namespace {

// Reads the GIF data for giflib; a short read is how giflib sees the end.
struct GifSource {
  std::span<const std::uint8_t> data;
  std::size_t at = 0;
};

int ReadGif(GifFileType* file, GifByteType* into, int count) {
  auto& source = *static_cast<GifSource*>(file->UserData);
  const std::size_t taken =
      std::min<std::size_t>(static_cast<std::size_t>(count), source.data.size() - source.at);
  std::memcpy(into, source.data.data() + source.at, taken);
  source.at += taken;
  return static_cast<int>(taken);
}

[[noreturn]] void Fail(int error) {
  if (error == D_GIF_ERR_NOT_GIF_FILE) throw std::runtime_error("not a GIF stream");
  if (error == D_GIF_ERR_READ_FAILED) throw std::runtime_error("GIF data is cut short");
  throw std::runtime_error(std::string("GIF data does not decode: ") + GifErrorString(error));
}

struct CloseGif {
  void operator()(GifFileType* file) const { DGifCloseFile(file, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

void Check(GifFileType* file, int result) {
  if (result == GIF_ERROR) Fail(file->Error);
}

// Skips a frame's image data block by block, without decoding it.
void SkipImageData(GifFileType* file) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  Check(file, DGifGetCode(file, &codeSize, &block));
  while (block != nullptr) Check(file, DGifGetCodeNext(file, &block));
}

// Rows in the order the frame stores them: an interlaced frame holds every
// 8th row from 0, every 8th from 4, every 4th from 2 and every 2nd from 1.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
  using Pass = std::pair<int, int>;  // first row, step
  const std::vector<Pass> passes =
      interlaced ? std::vector<Pass>{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : std::vector<Pass>{{0, 1}};
  std::vector<int> rows;
  for (const auto& [start, step] : passes) {
    for (int y = start; y < height; y += step) rows.push_back(y);
  }
  return rows;
}

PictureRgb RgbOf(const GifColorType& colour) {
  return 0xFF000000u | (PictureRgb{colour.Red} << 16) | (PictureRgb{colour.Green} << 8) | colour.Blue;
}

// The largest frame decoded, 2 GiB of pixels.
constexpr long long kLargestFrame = (1LL << 31) / 4;

// The frame's pixels at its own size, every one opaque; an index beyond the
// colour table is black.
std::vector<PictureRgb> ReadFrame(GifFileType* file) {
  const GifImageDesc& desc = file->Image;
  const ColorMapObject* table = desc.ColorMap ? desc.ColorMap : file->SColorMap;
  if (desc.Width <= 0 || desc.Height <= 0) {
    SkipImageData(file);
    return {};
  }
  if (static_cast<long long>(desc.Width) * desc.Height > kLargestFrame)
    throw std::runtime_error("GIF frame is too large");
  std::vector<PictureRgb> frame(static_cast<std::size_t>(desc.Width) * static_cast<std::size_t>(desc.Height));
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  for (const int y : StoredRowOrder(desc.Height, desc.Interlace)) {
    Check(file, DGifGetLine(file, line.data(), desc.Width));
    PictureRgb* row = frame.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(desc.Width);
    for (int x = 0; x < desc.Width; ++x) {
      const bool known = table != nullptr && line[x] < table->ColorCount;
      row[x] = known ? RgbOf(table->Colors[line[x]]) : 0xFF000000u;
    }
  }
  return frame;
}

// The colour of the frame's transparent index, from the frame's own table or
// else the global one, when the index lies inside that table.
std::optional<PictureRgb> TransparentColour(GifFileType* file, std::optional<int> index) {
  const ColorMapObject* table = file->Image.ColorMap ? file->Image.ColorMap : file->SColorMap;
  if (!index || table == nullptr || *index >= table->ColorCount) return std::nullopt;
  return RgbOf(table->Colors[*index]);
}

}  // namespace

std::shared_ptr<TGIFImage> DecodeGif(std::span<const std::uint8_t> gif) {
  GifSource source{gif};
  int error = 0;
  const GifFile file(DGifOpen(&source, ReadGif, &error));
  if (!file) Fail(error);
  std::optional<int> transparentIndex;  // from the control extension before the frame
  std::shared_ptr<TGIFImage> picture;
  for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
    Check(file.get(), DGifGetRecordType(file.get(), &record));
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      Check(file.get(), DGifGetExtension(file.get(), &code, &block));
      if (!picture && code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        transparentIndex = (block[1] & 1) != 0 ? std::optional<int>(block[4]) : std::nullopt;
      }
      while (block != nullptr) Check(file.get(), DGifGetExtensionNext(file.get(), &block));
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      Check(file.get(), DGifGetImageDesc(file.get()));
      if (picture) {
        SkipImageData(file.get());
      } else {
        const Size size{std::max(0, file->Image.Width), std::max(0, file->Image.Height)};
        const std::vector<PictureRgb> frame = ReadFrame(file.get());
        picture = std::make_shared<TGIFImage>(frame.empty() ? Size{} : size, frame,
                                              TransparentColour(file.get(), transparentIndex));
      }
    }
  }
  if (!picture) throw std::runtime_error("GIF stream has no frame");
  return picture;
}

std::shared_ptr<TGIFImage> LoadAnyPictureData(std::span<const std::uint8_t> data) {
  const StoredPicture stored = ReadStoredPicture(data);
  const std::string_view kind(reinterpret_cast<const char*>(stored.kind.data()), stored.kind.size());
  if (kind == kGifPictureKind) return DecodeGif(stored.bytes);
  // A decoded picture's pixels are copied out, as this data may not last.
  auto held = std::make_shared<std::vector<std::uint8_t>>(data.begin(), data.end());
  const std::span<const std::uint8_t> view(*held);
  return LoadPictureData(view, std::move(held));
}

}  // namespace vipsor
