/*
 * On platform names that start with "wayland", "wayland-egl" among them, lifts both size limits
 * and reapplies the window's current size.
 */
#include "compositor_sizes.h"

#include <QWidget>

namespace vipsor {

void AcceptCompositorSizes(QWidget& window, const QString& platform) {
  if (!platform.startsWith(QLatin1String("wayland"))) return;
  const QSize opening = window.size();
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.resize(opening);
}

}  // namespace vipsor
