/*
 * Settles between X and Wayland from environment variables and at most one trial X connection. The
 * choice reaches Qt through QT_QPA_PLATFORM, so this has to run before the QApplication is
 * constructed.
 */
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
  // xcb_connect returns an object even on failure, so the error state is what tells, and the
  // object is disconnected either way.
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reached;
}

}  // namespace

std::optional<QString> ChooseDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool platformAsked = platform != nullptr && *platform != '\0';
  if (platformAsked && QString::fromLocal8Bit(platform) != QLatin1String("xcb")) {
    return std::nullopt;  // another platform checks itself
  }
  const bool wayland = IsSet("WAYLAND_DISPLAY");
  // Without an X display Qt tries Wayland, and checks it itself.
  const bool qtTriesWayland = platform == nullptr && wayland;
  if (qtTriesWayland && !IsSet("DISPLAY")) return std::nullopt;
  // One connection answers both questions.
  const bool reached = XServerReached();
  // Only a reachable X server is forced on Qt; with "xcb" already asked for, or no Wayland
  // session, the environment stays as it is.
  if (reached && !platformAsked && wayland) setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (reached || qtTriesWayland) return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  const QString name = display != nullptr ? QString::fromLocal8Bit(display) : QString();
  return name.isEmpty() ? QStringLiteral("No display to show the game window on (DISPLAY is not set)")
                        : QStringLiteral("Cannot connect to the display %1").arg(name);
}

}  // namespace vipsor
