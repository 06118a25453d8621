#pragma once

#include "host.h"
#include "scene/form.h"
#include "scene/image.h"
#include "scene/keys.h"
#include "scene/label.h"
#include "scene/layout_table.h"
#include "scene/panel.h"
#include "scene/shape.h"
#include "scene/timer.h"

namespace vipsor {

// The game window: its objects, reached by name, and the four handlers of
// the game.
class TForm1 : public TForm {
 public:
  // Builds the window from its layout; throws LayoutError for an object the
  // game needs that the layout does not have.
  explicit TForm1(GameHost& host, const Layout& layout = GameLayout());

  TShape* Voda = nullptr;
  TTimer* Timer1 = nullptr;
  TImage* Ptica = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TPanel* Loptica = nullptr;
  TShape* Loptica1 = nullptr;
  TShape* Oko = nullptr;
  TShape* Shape1 = nullptr;
  TImage* Image1 = nullptr;
  TTimer* Vreme = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TImage* Govno = nullptr;
  TLabel* Label6 = nullptr;

  void FormCreate();
  void Timer1Timer();
  void FormKeyDown(Word& Key, TShiftState Shift);
  void VremeTimer();

 private:
  void ReadTrackMap();
  void CreateTrackBlocks();
  void Fall();
  void Hit();

  GameHost& host_;
};

}  // namespace vipsor
