#include "picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <stdexcept>
#include <vector>

namespace vipsor {
namespace {

constexpr char kGifKind[] = "TGIFImage";

quint8 Byte(const QByteArray& data, qsizetype at) {
  if (at < 0 || at >= data.size()) throw std::runtime_error("GIF data is cut short");
  return static_cast<quint8>(data[at]);
}

std::vector<QRgb> ReadColourTable(const QByteArray& gif, qsizetype at, int entries) {
  std::vector<QRgb> table;
  table.reserve(entries);
  for (int i = 0; i < entries; ++i) {
    table.push_back(qRgb(Byte(gif, at + 3 * i), Byte(gif, at + 3 * i + 1), Byte(gif, at + 3 * i + 2)));
  }
  return table;
}

// The colour named by the first frame's graphic control extension, taken
// from the frame's own table or else the global one.
std::optional<QRgb> FirstFrameTransparentColour(const QByteArray& gif) {
  if (!gif.startsWith("GIF87a") && !gif.startsWith("GIF89a")) throw std::runtime_error("not a GIF stream");
  const quint8 screenFlags = Byte(gif, 10);
  qsizetype at = 13;
  std::vector<QRgb> global;
  if (screenFlags & 0x80) {
    const int entries = 2 << (screenFlags & 7);
    global = ReadColourTable(gif, at, entries);
    at += 3 * entries;
  }
  bool transparency = false;
  int transparentIndex = 0;
  for (;;) {
    const quint8 introducer = Byte(gif, at);
    if (introducer == 0x2C) break;
    if (introducer != 0x21) throw std::runtime_error("GIF stream has no frame");
    const quint8 label = Byte(gif, at + 1);
    at += 2;
    if (label == 0xF9 && Byte(gif, at) >= 4) {
      transparency = (Byte(gif, at + 1) & 1) != 0;
      transparentIndex = Byte(gif, at + 4);
    }
    for (quint8 size = Byte(gif, at); size != 0; size = Byte(gif, at)) at += size + 1;
    at += 1;
  }
  const quint8 frameFlags = Byte(gif, at + 9);
  std::vector<QRgb> table = global;
  if (frameFlags & 0x80) table = ReadColourTable(gif, at + 10, 2 << (frameFlags & 7));
  if (!transparency || transparentIndex >= static_cast<int>(table.size())) return std::nullopt;
  return table[transparentIndex];
}

QImage DecodeFirstFrame(const QByteArray& gif) {
  QBuffer buffer;
  buffer.setData(gif);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage frame = reader.read();
  if (frame.isNull())
    throw std::runtime_error("GIF data does not decode: " + reader.errorString().toStdString());
  return frame.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// Both frames are kept as the window's backing store takes them: the opaque
// one as RGB32, copied straight in, and the transparent one premultiplied,
// blended without a conversion at every draw. Its pixels are fully opaque or
// fully clear, so premultiplying changes no colour.
TGIFImage::TGIFImage(QImage frame, std::optional<QRgb> transparentColour)
    : frame_(std::move(frame)), transparentFrame_(frame_.size(), QImage::Format_ARGB32_Premultiplied) {
  const QRgb clear = transparentColour.value_or(0);
  for (int y = 0; y < frame_.height(); ++y) {
    auto* opaque = reinterpret_cast<QRgb*>(frame_.scanLine(y));
    auto* cut = reinterpret_cast<QRgb*>(transparentFrame_.scanLine(y));
    for (int x = 0; x < frame_.width(); ++x) {
      // The decoder clears the transparent index itself; give those pixels
      // their colour back so that both images hold every pixel's colour.
      if (qAlpha(opaque[x]) == 0) opaque[x] = clear | 0xFF000000u;
      opaque[x] |= 0xFF000000u;
      const bool leftOut = transparentColour && (opaque[x] & 0xFFFFFFu) == (clear & 0xFFFFFFu);
      cut[x] = leftOut ? 0u : opaque[x];
    }
  }
  frame_.reinterpretAsFormat(QImage::Format_RGB32);
}

void TGIFImage::Draw(QPainter& painter, const QRect& target) const {
  if (target.size() == frame_.size()) {
    painter.drawImage(target.topLeft(), Frame());
    return;
  }
  if (scaled_.size() != target.size() || scaledTransparent_ != transparent_) {
    // Nearest pixels only: no smoothing, no half-transparent edges.
    scaled_ = Frame().scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaledTransparent_ = transparent_;
  }
  painter.drawImage(target.topLeft(), scaled_);
}

std::shared_ptr<TGIFImage> LoadPictureData(const QByteArray& data) {
  if (data.isEmpty()) throw std::runtime_error("picture data is empty");
  const int nameLength = static_cast<quint8>(data[0]);
  if (data.size() < 1 + nameLength + 4) throw std::runtime_error("picture data is cut short");
  const QByteArray kind = data.mid(1, nameLength);
  if (kind != kGifKind) return nullptr;
  quint32 length = 0;
  for (int i = 0; i < 4; ++i)
    length |= static_cast<quint32>(static_cast<quint8>(data[1 + nameLength + i])) << (8 * i);
  const qsizetype start = 1 + nameLength + 4;
  if (data.size() - start < static_cast<qsizetype>(length))
    throw std::runtime_error("picture data is cut short");
  const QByteArray gif = data.mid(start, length);
  return std::make_shared<TGIFImage>(DecodeFirstFrame(gif), FirstFrameTransparentColour(gif));
}

}  // namespace vipsor
