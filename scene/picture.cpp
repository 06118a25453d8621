#include "picture.h"

#include <gif_lib.h>

#include <QPainter>
#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vipsor {
namespace {

constexpr char kGifKind[] = "TGIFImage";

// Reads the GIF data for giflib; a short read is how giflib sees the end.
struct GifSource {
  const QByteArray& data;
  qsizetype at = 0;
};

int ReadGif(GifFileType* file, GifByteType* into, int count) {
  auto& source = *static_cast<GifSource*>(file->UserData);
  const int taken = static_cast<int>(std::min<qsizetype>(count, source.data.size() - source.at));
  std::memcpy(into, source.data.constData() + source.at, taken);
  source.at += taken;
  return taken;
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

// The frame's pixels at its own size, every one opaque; an index beyond the
// colour table is black.
QImage ReadFrame(GifFileType* file) {
  const GifImageDesc& desc = file->Image;
  const ColorMapObject* table = desc.ColorMap ? desc.ColorMap : file->SColorMap;
  QImage frame(desc.Width, desc.Height, QImage::Format_ARGB32);
  if (frame.isNull()) {
    if (desc.Width > 0 && desc.Height > 0) throw std::runtime_error("GIF frame is too large");
    SkipImageData(file);
    return frame;
  }
  std::vector<GifPixelType> line(desc.Width);
  for (const int y : StoredRowOrder(desc.Height, desc.Interlace)) {
    Check(file, DGifGetLine(file, line.data(), desc.Width));
    auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 0; x < desc.Width; ++x) {
      const bool known = table != nullptr && line[x] < table->ColorCount;
      const GifColorType colour = known ? table->Colors[line[x]] : GifColorType{0, 0, 0};
      row[x] = qRgb(colour.Red, colour.Green, colour.Blue);
    }
  }
  return frame;
}

// The colour of the frame's transparent index, from the frame's own table or
// else the global one, when the index lies inside that table.
std::optional<QRgb> TransparentColour(GifFileType* file, std::optional<int> index) {
  const ColorMapObject* table = file->Image.ColorMap ? file->Image.ColorMap : file->SColorMap;
  if (!index || table == nullptr || *index >= table->ColorCount) return std::nullopt;
  const GifColorType colour = table->Colors[*index];
  return qRgb(colour.Red, colour.Green, colour.Blue);
}

// Decodes the first frame and walks the rest of the stream to its trailer,
// so that data cut short anywhere is an error, not a partial picture.
std::shared_ptr<TGIFImage> DecodeGif(const QByteArray& gif) {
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
        QImage frame = ReadFrame(file.get());
        picture =
            std::make_shared<TGIFImage>(std::move(frame), TransparentColour(file.get(), transparentIndex));
      }
    }
  }
  if (!picture) throw std::runtime_error("GIF stream has no frame");
  return picture;
}

// The decoded kind: width, height, whether there is a transparent colour
// and that colour, each 4 bytes least significant first, then the cut
// frame's pixels row by row, 4 bytes each. Its name's length puts the pixels
// 32 bytes into the stored data.
constexpr char kDecodedKind[] = "TDecodedGIF";
constexpr qsizetype kDecodedHeaderSize = 16;

void AppendLittle32(QByteArray& data, quint32 value) {
  for (int shift = 0; shift < 32; shift += 8) data.append(static_cast<char>((value >> shift) & 0xFF));
}

quint32 Little32(const char* at) {
  quint32 value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<quint32>(static_cast<quint8>(at[i])) << (8 * i);
  return value;
}

// The decoded picture at `start` in `data`, `size` bytes long.
std::shared_ptr<TGIFImage> ReadDecoded(const QByteArray& data, qsizetype start, qsizetype size) {
  if (size < kDecodedHeaderSize) throw std::runtime_error("decoded picture data is cut short");
  const char* header = data.constData() + start;
  const quint32 width = Little32(header);
  const quint32 height = Little32(header + 4);
  const quint32 hasTransparent = Little32(header + 8);
  const QRgb transparent = Little32(header + 12);
  if (width > 0xFFFF || height > 0xFFFF || hasTransparent > 1)
    throw std::runtime_error("decoded picture data is not a decoded picture");
  if (size - kDecodedHeaderSize != static_cast<qsizetype>(width) * height * 4)
    throw std::runtime_error("decoded picture's pixels do not match its size");
  const char* pixels = header + kDecodedHeaderSize;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  QImage cut;
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
      reinterpret_cast<quintptr>(pixels) % alignof(QRgb) == 0) {
    // Drawn from where the pixels lie, which the image keeps: for a picture
    // built into the program, nothing is copied.
    if (w > 0 && h > 0) {
      cut = QImage(
          reinterpret_cast<const uchar*>(pixels), w, h, qsizetype{w} * 4, QImage::Format_ARGB32_Premultiplied,
          [](void* kept) { delete static_cast<QByteArray*>(kept); }, new QByteArray(data));
    }
  } else {
    cut = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
      auto* into = reinterpret_cast<QRgb*>(cut.scanLine(y));
      for (int x = 0; x < w; ++x) into[x] = Little32(pixels + 4 * (static_cast<qsizetype>(y) * w + x));
    }
  }
  return TGIFImage::FromCutFrame(std::move(cut),
                                 hasTransparent ? std::optional<QRgb>(transparent) : std::nullopt);
}

}  // namespace

// The cut frame is kept as the window's backing store takes it: premultiplied,
// blended without a conversion at every draw. Its pixels are fully opaque or
// fully clear, so premultiplying changes no colour.
TGIFImage::TGIFImage(const QImage& frame, std::optional<QRgb> transparentColour)
    : cut_(frame.size(), QImage::Format_ARGB32_Premultiplied), transparentColour_(transparentColour) {
  const QRgb clear = transparentColour.value_or(0);
  for (int y = 0; y < frame.height(); ++y) {
    const auto* opaque = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
    auto* cut = reinterpret_cast<QRgb*>(cut_.scanLine(y));
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb pixel = opaque[x] | 0xFF000000u;
      const bool leftOut = transparentColour && (pixel & 0xFFFFFFu) == (clear & 0xFFFFFFu);
      cut[x] = leftOut ? 0u : pixel;
    }
  }
}

TGIFImage::TGIFImage(Cut, QImage cut, std::optional<QRgb> transparentColour)
    : cut_(std::move(cut)), transparentColour_(transparentColour) {}

std::shared_ptr<TGIFImage> TGIFImage::FromCutFrame(QImage cut, std::optional<QRgb> transparentColour) {
  return std::make_shared<TGIFImage>(TGIFImage(Cut{}, std::move(cut), transparentColour));
}

const QImage& TGIFImage::Frame() const {
  if (transparent_ || !transparentColour_) return cut_;
  if (opaque_.isNull() && !cut_.isNull()) {
    // The cleared pixels were exactly those of the transparent colour.
    opaque_ = QImage(cut_.size(), QImage::Format_RGB32);
    const QRgb put = *transparentColour_ | 0xFF000000u;
    for (int y = 0; y < cut_.height(); ++y) {
      const auto* cut = reinterpret_cast<const QRgb*>(cut_.constScanLine(y));
      auto* opaque = reinterpret_cast<QRgb*>(opaque_.scanLine(y));
      for (int x = 0; x < cut_.width(); ++x) opaque[x] = cut[x] == 0u ? put : cut[x];
    }
  }
  return opaque_;
}

const QImage& TGIFImage::ScaledTo(QSize size) const {
  if (size == cut_.size()) return Frame();
  if (scaled_.size() != size || scaledTransparent_ != transparent_) {
    // Nearest pixels only: no smoothing, no half-transparent edges.
    scaled_ = Frame().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaledTransparent_ = transparent_;
  }
  return scaled_;
}

void TGIFImage::Draw(QPainter& painter, const QRect& target) const {
  const QTransform toWindow = painter.worldTransform();
  if (toWindow.m11() == std::floor(toWindow.m11()) && toWindow.m22() == std::floor(toWindow.m22())) {
    painter.drawImage(target.topLeft(), ScaledTo(target.size()));
    return;
  }
  // Scaled by a fraction, Qt picks a picture's pixels one way when the area
  // being painted is one rectangle and another when it is several: a column
  // would differ from one paint to the next. The picture is scaled here to
  // the pixels whose centres it covers, and drawn unscaled.
  const QRectF exact = toWindow.mapRect(QRectF(target));
  const QRect pixels(QPoint(qRound(exact.left()), qRound(exact.top())),
                     QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
  if (pixels.isEmpty()) return;
  painter.setWorldTransform(QTransform());
  painter.drawImage(pixels.topLeft(), ScaledTo(pixels.size()));
  painter.setWorldTransform(toWindow);
}

std::shared_ptr<TGIFImage> LoadPictureData(const QByteArray& data) {
  if (data.isEmpty()) throw std::runtime_error("picture data is empty");
  const int nameLength = static_cast<quint8>(data[0]);
  if (data.size() < 1 + nameLength + 4) throw std::runtime_error("picture data is cut short");
  const QByteArray kind = data.mid(1, nameLength);
  const bool decoded = kind == kDecodedKind;
  if (kind != kGifKind && !decoded) return nullptr;
  const quint32 length = Little32(data.constData() + 1 + nameLength);
  const qsizetype start = 1 + nameLength + 4;
  if (data.size() - start < static_cast<qsizetype>(length))
    throw std::runtime_error("picture data is cut short");
  if (decoded) return ReadDecoded(data, start, length);
  const QByteArray gif = data.mid(start, length);
  return DecodeGif(gif);
}

QByteArray DecodedPictureData(const TGIFImage& picture) {
  const QImage& cut = picture.CutFrame();
  QByteArray payload;
  payload.reserve(kDecodedHeaderSize + cut.sizeInBytes());
  AppendLittle32(payload, static_cast<quint32>(cut.width()));
  AppendLittle32(payload, static_cast<quint32>(cut.height()));
  AppendLittle32(payload, picture.TransparentColour() ? 1 : 0);
  AppendLittle32(payload, picture.TransparentColour().value_or(0));
  for (int y = 0; y < cut.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(cut.constScanLine(y));
    for (int x = 0; x < cut.width(); ++x) AppendLittle32(payload, row[x]);
  }
  QByteArray data;
  data.append(static_cast<char>(sizeof kDecodedKind - 1));
  data.append(kDecodedKind);
  AppendLittle32(data, static_cast<quint32>(payload.size()));
  return data + payload;
}

}  // namespace vipsor
