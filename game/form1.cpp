#include "form1.h"

#include "scene/layout.h"

namespace vipsor {

TForm1::TForm1(GameHost& host, const Layout& layout) : host_(host) {
  const HandlerTable handlers{
      .events = {{"FormCreate", [this] { FormCreate(); }},
                 {"Timer1Timer", [this] { Timer1Timer(); }},
                 {"VremeTimer", [this] { VremeTimer(); }}},
      .keys = {{"FormKeyDown", [this](Word& Key, TShiftState Shift) { FormKeyDown(Key, Shift); }}},
  };
  ReadLayout(*this, layout, handlers);

  Voda = Require<TShape>("Voda");
  Timer1 = Require<TTimer>("Timer1");
  Ptica = Require<TImage>("Ptica");
  Label1 = Require<TLabel>("Label1");
  Label2 = Require<TLabel>("Label2");
  Label3 = Require<TLabel>("Label3");
  Loptica = Require<TPanel>("Loptica");
  Loptica1 = Require<TShape>("Loptica1");
  Oko = Require<TShape>("Oko");
  Shape1 = Require<TShape>("Shape1");
  Image1 = Require<TImage>("Image1");
  Vreme = Require<TTimer>("Vreme");
  Label4 = Require<TLabel>("Label4");
  Label5 = Require<TLabel>("Label5");
  Govno = Require<TImage>("Govno");
  Label6 = Require<TLabel>("Label6");
}

}  // namespace vipsor
