#pragma once

#include <array>

namespace vipsor {

inline constexpr char kTrackMapFile[] = "mapa.txt";
inline constexpr char kEndOfData = 26;  // Ctrl-Z

// The track map: one character per cell, cells 1 to 40.
class TrackCells {
 public:
  static constexpr int kCells = 40;
  // A cell outside the track reads as a zero byte: plain ground.
  char operator[](int cell) const { return cell >= 1 && cell <= kCells ? cells_[cell - 1] : '\0'; }
  void Set(int cell, char value) { cells_.at(cell - 1) = value; }
  bool operator==(const TrackCells&) const = default;

 private:
  std::array<char, kCells> cells_{};
};

// Fills track cells 1 to 40 from the file, one byte per cell. A Ctrl-Z byte
// or the end of the file gives Ctrl-Z for that cell and every later one.
// Throws EInOutError at the first failed operation, keeping what was read.
void ReadMapFile(const char* path, TrackCells& track);

}  // namespace vipsor
