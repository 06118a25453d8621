#pragma once

#include <QString>

namespace vipsor {

// The text an error box shows for a message: a "." is added when the last
// character comes after "." in character order.
QString ErrorBoxText(const QString& message);

// The error box: the message, the program title as caption, one OK button
// and the error icon, modal to the whole program. Its own loop keeps the
// timers running while it waits.
void ShowErrorBox(const QString& title, const QString& message);

// The report of an error while the window is being built, which ends the
// program: "Exception <kind> in module <file> at <address>.\r\n<message>\r\n".
QString ApplicationErrorText(const QString& kind, const QString& module, const void* address,
                             const QString& message);

}  // namespace vipsor
