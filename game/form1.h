#pragma once

#include "host.h"
#include "scene/form.h"
#include "scene/image.h"
#include "scene/keys.h"
#include "scene/label.h"
#include "scene/layout.h"
#include "scene/layout_table.h"
#include "scene/panel.h"
#include "scene/shape.h"
#include "scene/timer.h"

namespace vipsor {

// Whether the game window has been made whole: its handlers are bound
// while the layout is read, before its members exist.
struct WindowMade {
  bool made = false;
};

// The game window: its objects, reached by name, and the four handlers of
// the game.
class TForm1 : private WindowMade, public LayoutForm {
 public:
  // Builds the window from its layout; throws LayoutError for an object the
  // game needs that the layout does not have. A handler that the platform
  // would run before then throws std::logic_error.
  TForm1(GameHost& host, Platform& platform, const Layout& layout = GameLayout());

  // The objects of the layout, each found by its name as the window is made
  // and never null; the rows of scene/layout_table.cpp tell what each is for.
  TShape* Voda = Require<TShape>("Voda");
  TTimer* Timer1 = Require<TTimer>("Timer1");
  TImage* Ptica = Require<TImage>("Ptica");
  TLabel* Label1 = Require<TLabel>("Label1");
  TLabel* Label2 = Require<TLabel>("Label2");
  TLabel* Label3 = Require<TLabel>("Label3");
  TPanel* Loptica = Require<TPanel>("Loptica");
  TShape* Loptica1 = Require<TShape>("Loptica1");
  TShape* Oko = Require<TShape>("Oko");
  TShape* Shape1 = Require<TShape>("Shape1");
  TImage* Image1 = Require<TImage>("Image1");
  TTimer* Vreme = Require<TTimer>("Vreme");
  TLabel* Label4 = Require<TLabel>("Label4");
  TLabel* Label5 = Require<TLabel>("Label5");
  TImage* Govno = Require<TImage>("Govno");
  TLabel* Label6 = Require<TLabel>("Label6");

  void FormCreate();                               // OnCreate: the new game
  void Timer1Timer();                              // Timer1: the game tick
  void FormKeyDown(Word& Key, TShiftState Shift);  // OnKeyDown: the player's keys
  void VremeTimer();                               // Vreme: the countdown clock

 private:
  void ReadTrackMap();
  void CreateTrackBlocks();
  void Fall();
  void Hit();

  friend struct Handlers;
  GameHost& host_;
};

}  // namespace vipsor
