/*
 * Reads an icon file's directory to pick the deepest image of each size, then has Qt's ico reader
 * decode just those into one icon. When the file does not open, its directory is not accepted or
 * no picked image decodes, the path goes to QIcon instead.
 */
#include "window_icon.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <map>
#include <utility>

namespace vipsor {
namespace {

constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;

// Each byte is made unsigned first, as a negative char would spread its sign over the high bits:
// 0x20, 0x01 gives 0x0120. The caller makes sure that at + 1 is within the data.
int Little16(const QByteArray& data, qsizetype at) {
  return static_cast<quint8>(data[at]) | (static_cast<quint8>(data[at + 1]) << 8);
}

// For each image size, the directory index of its deepest image.
std::map<std::pair<int, int>, int> DeepestBySize(const QByteArray& ico) {
  std::map<std::pair<int, int>, int> deepest;
  std::map<std::pair<int, int>, int> depths;
  // The size is tested first, so a file shorter than the header is never indexed.
  if (ico.size() < kHeaderSize || Little16(ico, 0) != 0 || Little16(ico, 2) != 1) return deepest;
  const int count = Little16(ico, 4);
  // Keeps every entry read below within the data: 3 images need 6 + 3 * 16 = 54 bytes.
  if (ico.size() < kHeaderSize + count * kEntrySize) return deepest;
  for (int index = 0; index < count; ++index) {
    const qsizetype entry = kHeaderSize + index * kEntrySize;
    // A stored 0 means 256 pixels.
    const int width = static_cast<quint8>(ico[entry]) == 0 ? 256 : static_cast<quint8>(ico[entry]);
    const int height = static_cast<quint8>(ico[entry + 1]) == 0 ? 256 : static_cast<quint8>(ico[entry + 1]);
    const int depth = Little16(ico, entry + 6);
    const auto [at, added] = depths.try_emplace({width, height}, depth);
    // At equal depth the earlier image stays: depths 8, 32, 32 at indices 0, 1, 2 give index 1.
    if (added || depth > at->second) {
      at->second = depth;
      deepest[{width, height}] = index;
    }
  }
  return deepest;
}

}  // namespace

QIcon LoadWindowIcon(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QIcon(path);
  const QByteArray ico = file.readAll();
  const auto deepest = DeepestBySize(ico);
  if (deepest.empty()) return QIcon(path);
  QBuffer buffer;
  buffer.setData(ico);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  QIcon icon;
  for (const auto& [size, index] : deepest) {
    QImage image;
    // An image that cannot be reached or decoded is left out; the others still make an icon.
    if (reader.jumpToImage(index) && reader.read(&image))
      icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return icon.isNull() ? QIcon(path) : icon;
}

void SetProgramIcon() {
  if (QGuiApplication::windowIcon().isNull())
    QGuiApplication::setWindowIcon(LoadWindowIcon(QStringLiteral(":/icons/vipsor.ico")));
}

}  // namespace vipsor
