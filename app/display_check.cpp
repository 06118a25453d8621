#include "display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace vipsor {

std::optional<QString> DisplayProblem() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && QString::fromLocal8Bit(platform) != QLatin1String("xcb")) {
    return std::nullopt;  // another platform checks itself
  }
  const char* display = std::getenv("DISPLAY");
  if ((display == nullptr || *display == '\0') && platform == nullptr &&
      std::getenv("WAYLAND_DISPLAY") != nullptr) {
    return std::nullopt;  // Qt will take Wayland
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (reached) return std::nullopt;
  const QString name = display != nullptr ? QString::fromLocal8Bit(display) : QString();
  return name.isEmpty() ? QStringLiteral("No display to show the game window on (DISPLAY is not set)")
                        : QStringLiteral("Cannot connect to the display %1").arg(name);
}

}  // namespace vipsor
