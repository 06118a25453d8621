// The countdown clock, every second.
#include "form1.h"
#include "state.h"

namespace vipsor {

void TForm1::VremeTimer() {
  TimeLeft = TimeLeft - 1;
  const QString text = QStringLiteral("Vreme: ") + QString::number(TimeLeft);
  Label4->SetCaption(text);
}

}  // namespace vipsor
