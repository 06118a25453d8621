#pragma once

#include "scene/text.h"

namespace vipsor {

// The error box: the message as scene/application.h's ErrorBoxText gives it,
// the program title as caption, one OK button and the error icon. The
// program's windows are disabled while it is open, so no key reaches the
// game, but its own loop keeps the timers running.
void ShowErrorBox(TextView title, TextView message);

// The report of an error while the window is being built, captioned for the
// whole application; the program then ends.
void ShowFatalError(TextView report);

}  // namespace vipsor
