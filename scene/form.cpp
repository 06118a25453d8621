#include "form.h"

#include <QPaintEvent>
#include <QPainter>

#include "fonts.h"
#include "panel.h"
#include "property.h"

namespace vipsor {

TForm::TForm() : scene_(size()) {
  RegisterWindowsFonts();
  // Every pixel is painted by the window itself, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
}

void TForm::SetClientSize(int width, int height) {
  scene_ = QSize(width, height);
  setFixedSize(width, height);
  ViewChanged();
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
  SetProperty(color_, color, [this] { InvalidateRect(QRect(QPoint(), scene_)); });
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
  const QRect inside = view_.ToWindow(area & QRect(QPoint(), scene_));
  if (inside.isEmpty()) return;
  pending_ |= inside;
  update(inside);
}

void TForm::UpdateNow() {
  if (pending_.isEmpty()) return;
  repaint(pending_);
  pending_ = QRect();
}

void TForm::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion& area = event->region();
  if (view_.Identity()) {
    for (const QRect& part : area) painter.fillRect(part, ToQColor(color_));
    PaintControls(painter, area);
  } else {
    PaintScaled(painter, area);
  }
  // Qt paints all it has marked at once, so this paint drew every marked
  // area; what lies under a child window is drawn by that window, not by us.
  pending_ = QRect();
}

// The scene at the view's scale, black around it, and nothing of it outside
// its box (the water reaches past the scene's right edge).
void TForm::PaintScaled(QPainter& painter, const QRegion& area) {
  const QRect box = view_.Box();
  for (const QRect& part : area - box) painter.fillRect(part, Qt::black);
  QRegion inScene;
  for (const QRect& part : area) inScene += view_.ToScene(part);
  if (inScene.isEmpty()) return;
  painter.setClipRect(box);
  view_.Apply(painter);
  for (const QRect& part : inScene) painter.fillRect(part, ToQColor(color_));
  PaintControls(painter, inScene);
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ViewChanged();
}

void TForm::ViewChanged() {
  const SceneView view(scene_, size());
  const bool same = view.Identity() && view_.Identity();
  view_ = view;
  if (same) return;
  pending_ = rect();
  update();
  // Windows of the scene's own objects follow it.
  for (TControl* control : Controls()) {
    if (auto* panel = dynamic_cast<TPanel*>(control)) panel->PlaceWindow();
  }
}

}  // namespace vipsor
