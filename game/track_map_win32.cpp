// Reading the track map file with Win32 calls.
#include "track_map.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "errors.h"

namespace vipsor {
namespace {

[[noreturn]] void FailWithLastError() {
  const int errorCode = static_cast<int>(GetLastError());
  throw EInOutError(errorCode, InOutErrorMessage(errorCode));
}

}  // namespace

void ReadMapFile(const char* path, TrackCells& track) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) FailWithLastError();
  struct Closer {
    HANDLE file;
    ~Closer() { CloseHandle(file); }
  } closer{file};
  bool ended = false;
  for (int cell = 1; cell <= TrackCells::kCells; ++cell) {
    char byte = kEndOfData;
    DWORD got = 0;
    if (!ended) {
      if (!ReadFile(file, &byte, 1, &got, nullptr)) FailWithLastError();
      if (got == 0 || byte == kEndOfData) {
        ended = true;
        byte = kEndOfData;
      }
    }
    track.Set(cell, byte);
  }
}

}  // namespace vipsor
