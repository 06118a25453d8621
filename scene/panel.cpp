#include "panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace vipsor {
namespace {

void DrawBevel(QPainter& painter, QRect& box, TBevelCut cut) {
  if (cut == bvNone) return;
  const QColor light(255, 255, 255);
  const QColor dark(160, 160, 160);
  const QColor topLeft = cut == bvRaised ? light : dark;
  const QColor bottomRight = cut == bvRaised ? dark : light;
  painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), topLeft);
  painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), topLeft);
  painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
  painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
  box.adjust(1, 1, -1, -1);
}

}  // namespace

PanelWindow::PanelWindow(TPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void PanelWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  panel_.PaintWindow(painter, event->region());
}

TPanel::TPanel(QObject* owner) : TControl(owner) {
  SetBounds(0, 0, 185, 41);
}

// The window is a child of the parent's window, which would keep it (and its
// paints of this panel) after the panel has gone.
TPanel::~TPanel() {
  delete window_;
}

void TPanel::SetParent(Container* parent) {
  TControl::SetParent(parent);
  // The old window may be in the middle of an event of its own; Qt deletes
  // it once that is done, and hidden it paints this panel no more.
  if (window_) {
    window_->hide();
    window_->deleteLater();
  }
  window_ = nullptr;
  if (parent == nullptr || parent->Window() == nullptr) return;
  window_ = new PanelWindow(*this, parent->Window());
  PlaceWindow();
}

void TPanel::PlaceWindow() {
  if (!window_) return;
  const SceneView view = Parent()->View();
  QRect place = view.ToWindow(BoundsRect());
  // At the scene's own size the parent window cuts the panel off itself; on a
  // larger one, what lies outside the scene would show on the black.
  if (!view.Identity()) place &= view.Box();
  window_->setGeometry(place);
  window_->setVisible(Visible());
}

SceneView TPanel::WindowView() const {
  if (Parent() == nullptr || !window_) return SceneView();
  return Parent()->View().Part(BoundsRect(), window_->pos());
}

void TPanel::Repaint() {
  if (window_) window_->repaint();
}

void TPanel::InvalidateRect(const QRect& area) {
  if (window_) window_->update(WindowView().ToWindow(area));
}

void TPanel::UpdateNow() {
  Repaint();
}

void TPanel::Invalidate() {
  if (window_) window_->update();
}

void TPanel::BoundsChanged(const QRect& old) {
  if (Parent() != nullptr && Visible()) {
    // Report the areas the move uncovers and covers; the window system
    // redraws them itself.
    Parent()->InvalidateRect(old);
    Parent()->InvalidateRect(BoundsRect());
  }
  PlaceWindow();
}

void TPanel::VisibleChanged() {
  if (Parent() != nullptr) Parent()->InvalidateRect(BoundsRect());
  PlaceWindow();
}

void TPanel::PaintWindow(QPainter& painter, const QRegion& area) const {
  const SceneView view = WindowView();
  if (!view.Identity()) {
    // Shrunk, the window's edge pixels may lie only partly on the panel.
    if (!view.WholeScale()) {
      for (const QRect& part : area) painter.fillRect(part, ToQColor(color_));
    }
    QRegion inPanel;
    for (const QRect& part : area) inPanel += view.ToScene(part);
    view.Apply(painter);
    PaintPanel(painter, inPanel);
    return;
  }
  PaintPanel(painter, area);
}

void TPanel::PaintPanel(QPainter& painter, const QRegion& area) const {
  QRect inside(0, 0, Width(), Height());
  painter.fillRect(inside, ToQColor(color_));
  DrawBevel(painter, inside, bevelOuter_);
  inside.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  DrawBevel(painter, inside, bevelInner_);
  PaintControls(painter, area);
}

}  // namespace vipsor
