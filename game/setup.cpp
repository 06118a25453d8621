// The new game, set up once when the window has been built.
#include "form1.h"
#include "state.h"

namespace vipsor {

void TForm1::FormCreate() {
  SetDoubleBuffered(true);
  TimeLeft = 100;
  Label2->SetVisible(false);
  Lives = 3;
  MoveReady = true;
  Jumping = false;
  BirdX = 600;
  Ptica->SetLeft(600);
  BirdStep = -1;
  BallCell = 1;
  ReadTrackMap();
  CreateTrackBlocks();
}

}  // namespace vipsor
