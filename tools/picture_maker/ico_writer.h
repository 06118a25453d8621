#pragma once

#include <QImage>
#include <QRgb>

#include <string>
#include <vector>

namespace vipsor {

// One image of an .ico file, stored as a BMP DIB (not PNG) so that every
// reader, old ones included, understands it.
struct IcoImage {
  int size = 0;                        // square, 1..256
  int bitsPerPixel = 32;               // 1, 4, 8 or 32
  std::vector<QRgb> palette;           // for 1/4/8 bpp; padded to 2^bpp entries
  std::vector<unsigned char> indices;  // for 1/4/8 bpp, top row first
  QImage argb;                         // for 32 bpp, Format_ARGB32
  std::vector<bool> clear;             // AND mask, top row first; true = see-through
};

std::string WriteIco(const std::vector<IcoImage>& images, const std::string& path);

}  // namespace vipsor
