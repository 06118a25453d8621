#include "display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace vipsor {

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool XServerReached() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reached;
}

}  // namespace

void PreferX11() {
  if (IsSet("QT_QPA_PLATFORM") || !IsSet("DISPLAY") || !IsSet("WAYLAND_DISPLAY")) return;
  if (XServerReached()) setenv("QT_QPA_PLATFORM", "xcb", 1);
}

std::optional<QString> DisplayProblem() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && QString::fromLocal8Bit(platform) != QLatin1String("xcb")) {
    return std::nullopt;  // another platform checks itself
  }
  if (platform == nullptr && IsSet("WAYLAND_DISPLAY")) return std::nullopt;  // Qt tries Wayland first
  const char* display = std::getenv("DISPLAY");
  if (XServerReached()) return std::nullopt;
  const QString name = display != nullptr ? QString::fromLocal8Bit(display) : QString();
  return name.isEmpty() ? QStringLiteral("No display to show the game window on (DISPLAY is not set)")
                        : QStringLiteral("Cannot connect to the display %1").arg(name);
}

}  // namespace vipsor
