#pragma once

#include <QString>
#include <optional>

namespace vipsor {

// Why Qt would not be able to open a window on this display, checked before
// Qt would abort over it: the X display cannot be reached.
std::optional<QString> DisplayProblem();

// Unless a platform is asked for, a Wayland session that runs an X server as
// well puts the game on X: there the window manager draws the title bar with
// the close button alone, and the window opens where the layout puts it. Qt
// would take Wayland first, and draw a title bar of its own with minimise and
// maximise buttons.
void PreferX11();

}  // namespace vipsor
