// Reading the track map file with Win32 calls.
#include "track_map.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <utility>

#include "errors.h"

namespace vipsor {
namespace {

// The system's own code chooses the message.
[[noreturn]] void FailWithLastError() {
  const int errorCode = static_cast<int>(GetLastError());
  throw EInOutError(errorCode, InOutErrorMessage(errorCode));
}

// An open file, closed on every way out, failures included.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // Closes it here, so that a failed close can be told.
  bool Close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

 private:
  HANDLE handle_;
};

// Reads one byte; false at the end of the file.
bool ReadByte(HANDLE file, char& byte) {
  DWORD got = 0;
  if (!ReadFile(file, &byte, 1, &got, nullptr)) FailWithLastError();
  return got == 1;
}

}  // namespace

void ReadMapFile(const char* path, TrackCells& track) {
  // Read-only and never created. Others may go on reading the file while it
  // is read, but one that writes it, or shares it with no one, keeps it
  // from us (a sharing violation).
  FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) FailWithLastError();

  bool ended = false;
  for (int cell = 1; cell <= TrackCells::kCells; ++cell) {
    char byte = kEndOfData;
    if (!ended && (!ReadByte(file.Get(), byte) || byte == kEndOfData)) {
      ended = true;
      byte = kEndOfData;
    }
    track.Set(cell, byte);
  }

  if (!file.Close()) FailWithLastError();
}

}  // namespace vipsor
