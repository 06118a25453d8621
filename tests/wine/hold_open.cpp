// Holds a file open until its standard input closes, so that a test can see
// what another program meets meanwhile. Prints "held" once it holds it.
//   hold_open PATH [alone|writing|reading]
// alone (the default): open for reading, shared with no one;
// writing: open for writing, shared with readers and writers;
// reading: open for reading, shared with readers.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

struct Mode {
  const char* name;
  DWORD access;
  DWORD sharing;
};

constexpr Mode kModes[] = {
    {"alone", GENERIC_READ, 0},
    {"writing", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
    {"reading", GENERIC_READ, FILE_SHARE_READ},
};

}  // namespace

int main(int argc, char** argv) {
  const char* const modeName = argc > 2 ? argv[2] : "alone";
  const Mode* mode = nullptr;
  for (const Mode& each : kModes) {
    if (std::strcmp(each.name, modeName) == 0) mode = &each;
  }
  if (argc < 2 || argc > 3 || mode == nullptr) {
    std::fprintf(stderr, "usage: hold_open PATH [alone|writing|reading]\n");
    return 2;
  }
  const HANDLE file = CreateFileA(argv[1], mode->access, mode->sharing, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::printf("error %lu\n", GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  while (std::getchar() != EOF) {}
  CloseHandle(file);
  return 0;
}
