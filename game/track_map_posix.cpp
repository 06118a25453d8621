// Reading the track map file with POSIX calls.
#include "track_map.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "errors.h"

namespace vipsor {
namespace {

[[noreturn]] void Fail(int errorCode) {
  throw EInOutError(errorCode, InOutErrorMessage(errorCode));
}

// Linux reports these conditions by errno; the messages go by the system
// codes. Any other errno is shown as it is.
[[noreturn]] void FailWithErrno(int error, const char* path) {
  switch (error) {
    case ENOENT: {
      // A missing file in an existing folder, or a folder that is missing.
      // A removed current folder can still be looked at, but has no links.
      const std::filesystem::path folder = std::filesystem::path(path).parent_path();
      struct stat info {};
      const bool folderExists = stat(folder.empty() ? "." : folder.c_str(), &info) == 0 &&
                                S_ISDIR(info.st_mode) && info.st_nlink > 0;
      Fail(folderExists ? kFileNotFound : kPathNotFound);
    }
    case ENOTDIR:
    case ENAMETOOLONG:
      Fail(kPathNotFound);
    case EMFILE:
    case ENFILE:
      Fail(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
      Fail(kAccessDenied);
    case EWOULDBLOCK:
      Fail(kSharingViolation);
    default:
      throw EInOutError(error, "I/O error " + std::to_string(error));
  }
}

// Reads one byte, retrying when a signal interrupts; false at the end.
bool ReadByte(int file, char& byte, const char* path) {
  for (;;) {
    const ssize_t got = read(file, &byte, 1);
    if (got == 1) return true;
    if (got == 0) return false;
    if (errno != EINTR) FailWithErrno(errno, path);
  }
}

}  // namespace

void ReadMapFile(const char* path, TrackCells& track) {
  // Read-only and never created. Without O_NONBLOCK a pipe named mapa.txt
  // would hold the game until something writes to it.
  const int file = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0) FailWithErrno(errno, path);
  // Closes the file on every way out, failures included.
  struct Closer {
    int file;
    bool closed = false;
    ~Closer() {
      if (!closed) close(file);
    }
  } closer{file};

  struct stat info {};
  if (fstat(file, &info) != 0) FailWithErrno(errno, path);
  // Linux opens folders, pipes and devices for reading; none of them is a map.
  if (!S_ISREG(info.st_mode)) Fail(kAccessDenied);
  // Others may go on reading the file while it is read, but a program that
  // holds it for writing keeps it from us. Where the file system has no
  // locks at all, the map is read unlocked rather than refused.
  if (flock(file, LOCK_SH | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL) {
    FailWithErrno(errno, path);
  }

  bool ended = false;
  for (int cell = 1; cell <= TrackCells::kCells; ++cell) {
    char byte = kEndOfData;
    if (!ended && (!ReadByte(file, byte, path) || byte == kEndOfData)) {
      ended = true;
      byte = kEndOfData;
    }
    track.Set(cell, byte);
  }

  closer.closed = true;
  // After EINTR the descriptor is gone all the same.
  if (close(file) != 0 && errno != EINTR) FailWithErrno(errno, path);
}

}  // namespace vipsor
