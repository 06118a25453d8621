#pragma once

#include <QString>

namespace vipsor {

// The texts of scene/application.h as Qt's.
QString ErrorBoxText(const QString& message);

// The error box: the message, the program title as caption, one OK button
// and the error icon, modal to the whole program. Its own loop keeps the
// timers running while it waits.
void ShowErrorBox(const QString& title, const QString& message);

QString ApplicationErrorText(const QString& kind, const QString& module, const void* address,
                             const QString& message);

}  // namespace vipsor
