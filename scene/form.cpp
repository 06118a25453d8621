#include "form.h"

#include <QPaintEvent>
#include <QPainter>

#include "fonts.h"
#include "property.h"

namespace vipsor {

TForm::TForm() {
  RegisterWindowsFonts();
  // Every pixel is painted by the window itself, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
}

void TForm::SetClientSize(int width, int height) {
  setFixedSize(width, height);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == bsSingle) {
    // A fixed frame with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  } else {
    setWindowFlags(Qt::Window);
  }
}

void TForm::SetColor(TColor color) {
  SetProperty(color_, color, [this] { InvalidateRect(rect()); });
}

void TForm::DeliverCreate() {
  if (onCreate_) Deliver(EventKind::Create, onCreate_);
}

void TForm::DeliverKeyDown(Word key, TShiftState shift) {
  if (!onKeyDown_) return;
  Deliver(EventKind::Key, [this, key, shift] {
    Word pressed = key;
    onKeyDown_(pressed, shift);
  });
}

void TForm::Deliver(EventKind kind, const Handler& handler) {
  if (delivery_) {
    delivery_(kind, handler);
  } else {
    handler();
  }
}

void TForm::InvalidateRect(const QRect& area) {
  if (probe_) probe_(area);
  const QRect inside = area & rect();
  if (inside.isEmpty()) return;
  pending_ += inside;
  update(inside);
}

void TForm::UpdateNow() {
  if (pending_.isEmpty()) return;
  repaint(pending_);
  // What lies under a child window is drawn by that window, not by us.
  pending_ = QRegion();
}

void TForm::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion& area = event->region();
  for (const QRect& part : area) painter.fillRect(part, ToQColor(color_));
  PaintControls(painter, area);
  pending_ -= area;
}

}  // namespace vipsor
