/*
 * Keeps the game's variables in one aggregate and exposes its fields through references, so
 * handlers share them as plain names while a reset replaces them together. Also turns a left edge
 * into a track cell with integer arithmetic.
 */
#include "state.h"

namespace vipsor {
namespace {

// Every variable of the game at its program-start value.
struct GameState {
  TrackCells Track;
  std::int32_t BallCell = 0;
  std::int32_t EnemyCell = 0;
  std::int32_t Lives = 0;
  std::int32_t TimeLeft = 0;
  std::int32_t BirdX = 0;
  std::int32_t BirdStep = 0;
  bool MoveReady = false;
  bool Jumping = false;
  std::int32_t JumpPhase = 0;
  std::int32_t JumpWait = 0;
};

GameState state;

}  // namespace

TrackCells& Track = state.Track;
std::int32_t& BallCell = state.BallCell;
std::int32_t& EnemyCell = state.EnemyCell;
std::int32_t& Lives = state.Lives;
std::int32_t& TimeLeft = state.TimeLeft;
std::int32_t& BirdX = state.BirdX;
std::int32_t& BirdStep = state.BirdStep;
bool& MoveReady = state.MoveReady;
bool& Jumping = state.Jumping;
std::int32_t& JumpPhase = state.JumpPhase;
std::int32_t& JumpWait = state.JumpWait;

void ResetGameState() {
  // Assigns into the existing object, so the references above stay bound to its fields.
  state = {};
}

std::int32_t CellOf(std::int32_t left) {
  // Whole-number arithmetic, so that the halves are exact.
  constexpr std::int32_t kCellWidth = 20;
  std::int32_t quotient = left / kCellWidth;
  std::int32_t remainder = left % kCellWidth;
  // Division truncates toward zero, so a negative left is moved to the cell below: -5 gives 0 and
  // -5, which become -1 and 15.
  if (remainder < 0) {
    quotient -= 1;
    remainder += kCellWidth;
  }
  const std::int32_t twice = 2 * remainder;
  // On an exact half only an odd quotient goes up: left 30 gives 1 and 10, rounds to 2 and returns
  // 3; left 50 stays at 2 and also returns 3.
  if (twice > kCellWidth || (twice == kCellWidth && quotient % 2 != 0)) quotient += 1;
  return quotient + 1;
}

}  // namespace vipsor
