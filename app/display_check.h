#pragma once

#include <QString>
#include <optional>

namespace vipsor {

// Chooses where the window goes, and says why Qt would not be able to open
// it there, checked before Qt would abort over it: the X display cannot be
// reached.
//
// Unless a platform is asked for, a Wayland session that runs an X server as
// well puts the game on X: there the window manager draws the title bar with
// the close button alone, and the window opens where the layout puts it. Qt
// would take Wayland first, and draw a title bar of its own with minimise and
// maximise buttons.
std::optional<QString> ChooseDisplay();

}  // namespace vipsor
