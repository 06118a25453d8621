#include "frame_line.h"

#include <QCryptographicHash>
#include <QLatin1Char>
#include <stdexcept>

namespace vipsor::frame_hashes {

QString FrameLine(const QString& state, const QImage& pixels) {
  if (pixels.isNull() || pixels.format() != QImage::Format_RGB32) throw std::runtime_error("no RGB32 frame");
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Row by row: the padding at a row's end, if any, is not a pixel.
  const auto rowBytes = static_cast<qsizetype>(pixels.width()) * 4;
  for (int y = 0; y < pixels.height(); ++y) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes));
  }
  const QString size = QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height());
  return QStringLiteral("%1  %2  %3")
      .arg(state, -14, QLatin1Char(' '))
      .arg(size, -9, QLatin1Char(' '))
      .arg(QString::fromLatin1(hash.result().toHex()));
}

}  // namespace vipsor::frame_hashes
