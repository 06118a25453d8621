#pragma once

#include <QString>

class QWidget;

namespace vipsor {

// A Wayland compositor decides the window's size when it maximises it or
// makes it fullscreen, and ends the connection of a client that keeps
// another size. There the window's fixed size is only the size it opens at.
// On X11 (any other `platform`) the fixed-size hints stay: window managers
// honour them, and most then offer no maximise.
void AcceptCompositorSizes(QWidget& window, const QString& platform);

}  // namespace vipsor
