// Reads a track map with the game's Win32 reader and prints what it got:
//   cells HEX          the 40 cells, two hex digits each, as the reader left them
//   error CODE TEXT    after the cells, when the reading failed
//   read_map [PATH]    (mapa.txt in the working folder, as the game reads it)
#include <cstdio>
#include <string>

#include "game/errors.h"
#include "game/track_map.h"

int main(int argc, char** argv) {
  using namespace vipsor;
  if (argc > 2) {
    std::fprintf(stderr, "usage: read_map [PATH]\n");
    return 2;
  }
  TrackCells track;
  int errorCode = 0;
  std::string message;
  try {
    ReadMapFile(argc == 2 ? argv[1] : kTrackMapFile, track);
  } catch (const EInOutError& error) {
    errorCode = error.ErrorCode;
    message = error.what();
  }
  std::printf("cells ");
  for (int cell = 1; cell <= TrackCells::kCells; ++cell) {
    std::printf("%02x", static_cast<unsigned char>(track[cell]));
  }
  std::printf("\n");
  if (errorCode != 0) std::printf("error %d %s\n", errorCode, message.c_str());
  return errorCode == 0 ? 0 : 1;
}
