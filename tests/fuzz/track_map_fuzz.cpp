// Any bytes as mapa.txt: the reader must not fail, and each cell must be
// what the reading rule says.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/track_map.h"

namespace {

// One file in a folder of our own, written afresh for every input.
const std::string& MapPath() {
  static const std::string path = [] {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/vipsor-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    static std::string removeAtExit[2] = {folder + "/mapa.txt", folder};
    std::atexit([] {
      unlink(removeAtExit[0].c_str());
      rmdir(removeAtExit[1].c_str());
    });
    return folder + "/mapa.txt";
  }();
  return path;
}

void WriteMap(const std::uint8_t* data, std::size_t size) {
  const int file = open(MapPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) std::abort();
  for (std::size_t done = 0; done < size;) {
    const ssize_t wrote = write(file, data + done, size - done);
    if (wrote <= 0) std::abort();
    done += static_cast<std::size_t>(wrote);
  }
  if (close(file) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteMap(data, size);
  vipsor::TrackCells track;
  vipsor::ReadMapFile(MapPath().c_str(), track);  // an error here is a finding
  for (int i = 1; i <= vipsor::TrackCells::kCells; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    const char expected = size >= n && !std::memchr(data, 26, n) ? static_cast<char>(data[i - 1]) : 26;
    if (track[i] != expected) {
      std::fprintf(stderr, "cell %d: read %d, the rule gives %d\n", i, track[i], expected);
      std::abort();
    }
  }
  return 0;
}
