#pragma once

#include <QRgb>

#include <optional>
#include <string>
#include <vector>

namespace vipsor {

struct GifFrame {
  std::vector<unsigned char> indices;  // row by row, top to bottom
  std::optional<std::vector<QRgb>> localTable;
  int transparentIndex = -1;
  int disposal = 0;
  int delay = 0;  // hundredths of a second
  bool interlaced = false;
};

struct GifPicture {
  int width = 0;
  int height = 0;
  std::vector<QRgb> globalTable;  // size must be a power of two, 2..256
  int colourResolution = 8;       // bits per primary
  int background = 0;
  int loopCount = -1;            // -1: no NETSCAPE2.0 block; 0: repeat for ever
  std::vector<GifFrame> frames;  // every frame covers the whole screen
};

// Encodes with giflib's EGif* calls, one block at a time, and writes the file.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteGif(const GifPicture& picture, const std::string& path);

}  // namespace vipsor
