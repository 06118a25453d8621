// The player's keys: one action between two game ticks.
#include "form1.h"
#include "state.h"

namespace vipsor {

void TForm1::FormKeyDown(Word& Key, TShiftState /*Shift*/) {
  if (Key == VK_LEFT && MoveReady && !Jumping && JumpPhase == 0) {
    if (Loptica->Left() <= 1) return;
    Loptica->SetLeft(Loptica->Left() - 5);
    MoveReady = false;
  }
  if (Key == VK_RIGHT && MoveReady && !Jumping && JumpPhase == 0) {
    Loptica->SetLeft(Loptica->Left() + 5);
    MoveReady = false;
  }
  if (Key == VK_UP && MoveReady && !Jumping) {
    MoveReady = false;
    JumpPhase = 1;
    Jumping = true;
  }
}

}  // namespace vipsor
