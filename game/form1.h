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

  TShape* Voda = nullptr;      // the water strip along the bottom, where a fallen ball sinks
  TTimer* Timer1 = nullptr;    // the game tick, every 100 ms
  TImage* Ptica = nullptr;     // the bird, sweeping to and fro in the sky
  TLabel* Label1 = nullptr;    // the ball's cell, written every tick, never shown
  TLabel* Label2 = nullptr;    // "buć!", the splash under the sunk ball after a fall
  TLabel* Label3 = nullptr;    // "LIVES: n", bottom left
  TPanel* Loptica = nullptr;   // the ball: its panel's Left and Top are the ball's place
  TShape* Loptica1 = nullptr;  // the ball's green body, red after a fall, yellow after a hit
  TShape* Oko = nullptr;       // the ball's eye
  TShape* Shape1 = nullptr;    // the blue bar along the ball's top edge
  TImage* Image1 = nullptr;    // the sun, a decoration
  TTimer* Vreme = nullptr;     // the countdown, every second
  TLabel* Label4 = nullptr;    // "Vreme: n", the time left, bottom right
  TLabel* Label5 = nullptr;    // the bird's call, while the bird flies over a stretch of the sky
  TImage* Govno = nullptr;     // the enemy, running along the track from right to left
  TLabel* Label6 = nullptr;    // "Mrtav sam!!!", above the ball after a hit

  void FormCreate();                               // OnCreate: the new game
  void Timer1Timer();                              // Timer1: the game tick
  void FormKeyDown(Word& Key, TShiftState Shift);  // OnKeyDown: the player's keys
  void VremeTimer();                               // Vreme: the countdown clock

 private:
  void ReadTrackMap();
  void CreateTrackBlocks();
  void Fall();
  void Hit();

  GameHost& host_;
};

}  // namespace vipsor
