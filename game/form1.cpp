#include "form1.h"

#include "scene/layout.h"
#include "scene/layout_table.h"

namespace vipsor {

TForm1::TForm1(GameHost& host) : host_(host) {
  const HandlerTable handlers{
      .events = {{"FormCreate", [this] { FormCreate(); }},
                 {"Timer1Timer", [this] { Timer1Timer(); }},
                 {"VremeTimer", [this] { VremeTimer(); }}},
      .keys = {{"FormKeyDown", [this](Word& Key, TShiftState Shift) { FormKeyDown(Key, Shift); }}},
  };
  layoutProblems_ = ReadLayout(*this, GameLayout(), handlers);

  Voda = Find<TShape>("Voda");
  Timer1 = Find<TTimer>("Timer1");
  Ptica = Find<TImage>("Ptica");
  Label1 = Find<TLabel>("Label1");
  Label2 = Find<TLabel>("Label2");
  Label3 = Find<TLabel>("Label3");
  Loptica = Find<TPanel>("Loptica");
  Loptica1 = Find<TShape>("Loptica1");
  Oko = Find<TShape>("Oko");
  Shape1 = Find<TShape>("Shape1");
  Image1 = Find<TImage>("Image1");
  Vreme = Find<TTimer>("Vreme");
  Label4 = Find<TLabel>("Label4");
  Label5 = Find<TLabel>("Label5");
  Govno = Find<TImage>("Govno");
  Label6 = Find<TLabel>("Label6");
}

}  // namespace vipsor
