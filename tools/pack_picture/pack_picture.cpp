// Wraps a GIF file in a picture box's stored form: the length of the kind's
// name, the name "TGIFImage", the GIF's length (4 bytes, least significant
// first) and the GIF itself. Then decodes it as the game would, and writes
// the first frame decoded, so that the game decodes nothing when it starts.
// A GIF that does not decode fails the build here.
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "scene/picture.h"

namespace {

bool Write(const char* path, const QByteArray& data) {
  QFile out(QString::fromLocal8Bit(path));
  if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.flush()) return true;
  std::fprintf(stderr, "pack_picture: cannot write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pack_picture GIF-FILE PICTURE-DATA-OUTPUT DECODED-OUTPUT\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "pack_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  const QByteArray gif = in.readAll();
  const QByteArray kind = "TGIFImage";
  const auto length = static_cast<std::uint32_t>(gif.size());
  QByteArray data;
  data.append(static_cast<char>(kind.size()));
  data.append(kind);
  for (int shift = 0; shift < 32; shift += 8) data.append(static_cast<char>((length >> shift) & 0xFF));
  data.append(gif);
  if (!Write(argv[2], data)) return 1;
  try {
    const auto picture = vipsor::LoadPictureData(data);
    if (!Write(argv[3], vipsor::DecodedPictureData(*picture))) return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pack_picture: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
