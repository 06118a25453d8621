#pragma once

#include <array>
#include <cstdint>

namespace vipsor {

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

// The game's whole state, shared by the window's four handlers. Everything
// starts out as zero or false when the program starts.
extern TrackCells Track;
extern std::int32_t BallCell;
extern std::int32_t EnemyCell;
extern std::int32_t Lives;
extern std::int32_t TimeLeft;
extern std::int32_t BirdX;
extern std::int32_t BirdStep;
extern bool MoveReady;
extern bool Jumping;
extern std::int32_t JumpPhase;
extern std::int32_t JumpWait;

// Puts every variable back to its program-start value, for a fresh game in
// the same process (tests).
void ResetGameState();

// The track cell of an object whose left edge is at `left`: the nearest whole
// number to left / 20, halves going to the even one, plus 1.
std::int32_t CellOf(std::int32_t left);

}  // namespace vipsor
