// The countdown clock, every second.
#include "form1.h"
#include "scene/short_text.h"
#include "state.h"

namespace vipsor {

void TForm1::VremeTimer() {
  TimeLeft = TimeLeft - 1;
  Label4->SetCaption(u"Vreme: " + Decimal(TimeLeft));
}

}  // namespace vipsor
