#include "form1.h"

namespace vipsor {
namespace {

// The game's handlers by the names the layout gives them.
HandlerTable HandlersOf(TForm1& form) {
  return {
      .events = {{"FormCreate", [&form] { form.FormCreate(); }},
                 {"Timer1Timer", [&form] { form.Timer1Timer(); }},
                 {"VremeTimer", [&form] { form.VremeTimer(); }}},
      .keys = {{"FormKeyDown", [&form](Word& Key, TShiftState Shift) { form.FormKeyDown(Key, Shift); }}},
  };
}

}  // namespace

// The handlers are bound before the members exist; none runs before the
// window is made.
TForm1::TForm1(GameHost& host, const Layout& layout) : LayoutForm(layout, HandlersOf(*this)), host_(host) {}

}  // namespace vipsor
