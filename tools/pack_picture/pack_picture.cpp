// Wraps a GIF file in a picture box's stored form: the length of the kind's
// name, the name "TGIFImage", the GIF's length (4 bytes, least significant
// first) and the GIF itself.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pack_picture GIF-FILE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pack_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<char> gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string kind = "TGIFImage";
  const auto length = static_cast<std::uint32_t>(gif.size());
  std::ofstream out(argv[2], std::ios::binary);
  out.put(static_cast<char>(kind.size()));
  out.write(kind.data(), static_cast<std::streamsize>(kind.size()));
  for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((length >> shift) & 0xFF));
  out.write(gif.data(), static_cast<std::streamsize>(gif.size()));
  if (!out) {
    std::fprintf(stderr, "pack_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
