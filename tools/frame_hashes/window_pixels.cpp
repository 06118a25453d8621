#include "window_pixels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "platform/qt/qt_window.h"
#include "scene/form.h"
#include "support/pixels.h"

namespace vipsor::frame_hashes {

QImage WindowPixels(TForm& form, QSize size) {
  QWidget& window = *WidgetOf(form.Window());
  window.show();
  // Offscreen windows are exposed at once; the deadline only turns a
  // platform that never shows one into an error.
  const QDeadlineTimer deadline(5000);
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
    if (deadline.hasExpired()) throw std::runtime_error("the window was never exposed");
    QCoreApplication::processEvents();
  }
  if (window.size() != size) {
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(size);
    QCoreApplication::processEvents();
    if (window.size() != size) throw std::runtime_error("the window did not take the size asked");
  }
  return testing::Shot(window);
}

}  // namespace vipsor::frame_hashes
