#pragma once

#include <QEvent>
#include <QObject>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "scene/form.h"

namespace vipsor {

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A window that counts how often it is painted.
class CountedForm : public TForm {
 public:
  explicit CountedForm(Platform& platform) : TForm(platform) {
    WidgetOf(Window())->installEventFilter(&counter_);
  }
  int Paints() const { return counter_.paints; }

 private:
  PaintCounter counter_;
};

}  // namespace vipsor
