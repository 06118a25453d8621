// Wraps a GIF file in a picture box's stored form: the length of the kind's
// name, the name "TGIFImage", the GIF's length (4 bytes, least significant
// first) and the GIF itself. Then decodes it as the game would, and writes
// the first frame decoded, so that the game decodes nothing when it starts.
// A GIF that does not decode fails the build here.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "gif_picture/gif_picture.h"
#include "scene/picture.h"

namespace {

bool Write(const char* path, const std::vector<std::uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.flush();
  if (out) return true;
  std::fprintf(stderr, "pack_picture: cannot write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pack_picture GIF-FILE PICTURE-DATA-OUTPUT DECODED-OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pack_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<std::uint8_t> gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string_view kind = vipsor::kGifPictureKind;
  const auto length = static_cast<std::uint32_t>(gif.size());
  std::vector<std::uint8_t> data;
  data.push_back(static_cast<std::uint8_t>(kind.size()));
  data.insert(data.end(), kind.begin(), kind.end());
  for (int shift = 0; shift < 32; shift += 8)
    data.push_back(static_cast<std::uint8_t>((length >> shift) & 0xFF));
  data.insert(data.end(), gif.begin(), gif.end());
  if (!Write(argv[2], data)) return 1;
  try {
    const auto picture = vipsor::LoadAnyPictureData(data);
    if (!Write(argv[3], vipsor::DecodedPictureData(*picture))) return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pack_picture: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
