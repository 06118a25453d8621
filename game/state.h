#pragma once

#include <cstdint>

#include "track_map.h"

namespace vipsor {

// The game's whole state, shared by the window's four handlers. Everything
// starts out as zero or false when the program starts. The names stand for
// the fields of one aggregate, which a reset puts back as a whole.
extern TrackCells& Track;
extern std::int32_t& BallCell;
extern std::int32_t& EnemyCell;
extern std::int32_t& Lives;
extern std::int32_t& TimeLeft;
extern std::int32_t& BirdX;
extern std::int32_t& BirdStep;
extern bool& MoveReady;
extern bool& Jumping;
extern std::int32_t& JumpPhase;
extern std::int32_t& JumpWait;

// Puts every variable back to its program-start value, for a fresh game in
// the same process (tests).
void ResetGameState();

// The track cell of an object whose left edge is at `left`: the nearest whole
// number to left / 20, halves going to the even one, plus 1.
std::int32_t CellOf(std::int32_t left);

}  // namespace vipsor
