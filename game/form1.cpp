/*
 * Builds the game window by handing its base a table that maps layout names to handlers. The base
 * reads the layout before the window's own members are initialised, so each table entry first
 * tests the `made` flag and throws while it is still false.
 */
#include "form1.h"

#include <stdexcept>
#include <string>

namespace vipsor {

// The game's handlers by the names the layout gives them; each refuses to
// run on a window not yet made.
struct Handlers {
  static void Check(const TForm1& form, const char* name) {
    if (!form.made) throw std::logic_error(std::string(name) + " ran before the game window was made");
  }
  template <void (TForm1::*handler)()>
  static TForm::Handler Event(TForm1& form, const char* name) {
    // The closure keeps a reference to the form and the bare name pointer, so the form must
    // outlive it and names should be string literals.
    return [&form, name] {
      Check(form, name);
      (form.*handler)();
    };
  }
  static HandlerTable Of(TForm1& form) {
    return {
        .events = {{"FormCreate", Event<&TForm1::FormCreate>(form, "FormCreate")},
                   {"Timer1Timer", Event<&TForm1::Timer1Timer>(form, "Timer1Timer")},
                   {"VremeTimer", Event<&TForm1::VremeTimer>(form, "VremeTimer")}},
        .keys = {{"FormKeyDown",
                  [&form](Word& Key, TShiftState Shift) {
                    Check(form, "FormKeyDown");
                    form.FormKeyDown(Key, Shift);
                  }}},
    };
  }
};

TForm1::TForm1(GameHost& host, Platform& platform, const Layout& layout)
    : LayoutForm(platform, layout, Handlers::Of(*this)), host_(host) {
  CheckEveryHandlerBound();
  // Set last, once the object pointers are filled and the handler check has returned; from here on
  // handlers may run.
  made = true;
}

}  // namespace vipsor
