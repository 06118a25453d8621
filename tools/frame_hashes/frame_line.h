#pragma once

#include <QImage>
#include <QString>

namespace vipsor::frame_hashes {

// "<state>  <width>x<height>  <sha256>": the SHA-256 of the pixels' bytes
// as they lie in memory, row after row, in Format_RGB32.
QString FrameLine(const QString& state, const QImage& pixels);

}  // namespace vipsor::frame_hashes
