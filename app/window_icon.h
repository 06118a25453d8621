#pragma once

#include <QIcon>
#include <QString>

namespace vipsor {

// The window icon from a Windows icon file, decoding only the deepest image
// of each size, which is the one the window system is given; Qt's own
// reading decodes every image the file holds.
QIcon LoadWindowIcon(const QString& path);

// Gives the program its icon from its resources, unless it has one already.
// Called once the game window's first frame is on the screen, and before an
// error box that comes earlier.
void SetProgramIcon();

}  // namespace vipsor
