// The track map read at set-up, and the blocks that show it.
#include <string>

#include "form1.h"
#include "state.h"
#include "track_map.h"

namespace vipsor {

void TForm1::ReadTrackMap() {
  ReadMapFile(kTrackMapFile, Track);
}

void TForm1::CreateTrackBlocks() {
  int x = 1;
  for (int i = 1; i <= TrackCells::kCells; ++i) {
    auto* block = new TShape(*this);  // the window owns it
    block->SetParent(this);
    block->SetName("Put" + std::to_string(i));
    block->SetBounds(x, 400, 20, 20);
    if (Track[i] == '1') {
      block->Brush().SetColor(clMaroon);
    } else if (Track[i] == '2') {
      block->Brush().SetColor(clOlive);
    } else {
      block->SetVisible(false);
    }
    x += block->Width();
  }
}

}  // namespace vipsor
