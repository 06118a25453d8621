// The one place that knows the game window is a Qt widget: once the window
// is held by the scene instead of being it, only this has to change.
#pragma once

#include <QImage>
#include <QSize>

namespace vipsor {
class TForm;
}

namespace vipsor::frame_hashes {

// The window shown at `size` (forced on it as a window manager would, when
// it is not the window's own), as it draws itself: Format_RGB32, in device
// pixels.
QImage WindowPixels(TForm& form, QSize size);

}  // namespace vipsor::frame_hashes
