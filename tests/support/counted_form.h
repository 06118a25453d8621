#pragma once

#include <QPaintEvent>

#include "scene/form.h"

namespace vipsor {

// A window that counts how often it is painted.
class CountedForm : public TForm {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    TForm::paintEvent(event);
  }
};

}  // namespace vipsor
