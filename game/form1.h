#pragma once

#include <QStringList>

#include "host.h"
#include "scene/form.h"
#include "scene/image.h"
#include "scene/keys.h"
#include "scene/label.h"
#include "scene/panel.h"
#include "scene/shape.h"
#include "scene/timer.h"

namespace vipsor {

// The game window: its objects, reached by name, and the four handlers of
// the game.
class TForm1 : public TForm {
 public:
  explicit TForm1(GameHost& host);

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

  // Problems met while the layout was read (pictures that did not load).
  const QStringList& LayoutProblems() const { return layoutProblems_; }

 private:
  void ReadTrackMap();
  void CreateTrackBlocks();
  void Fall();
  void Hit();

  GameHost& host_;
  QStringList layoutProblems_;
};

}  // namespace vipsor
