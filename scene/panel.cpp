#include "panel.h"

namespace vipsor {
namespace {

void DrawBevel(Canvas& canvas, Rect& box, TBevelCut cut) {
  if (cut == bvNone) return;
  const Rgb light{255, 255, 255};
  const Rgb dark{160, 160, 160};
  const Rgb topLeft = cut == bvRaised ? light : dark;
  const Rgb bottomRight = cut == bvRaised ? dark : light;
  canvas.FillRect(Rect(box.Left(), box.Top(), box.Width(), 1), topLeft);
  canvas.FillRect(Rect(box.Left(), box.Top(), 1, box.Height()), topLeft);
  canvas.FillRect(Rect(box.Left(), box.Bottom(), box.Width(), 1), bottomRight);
  canvas.FillRect(Rect(box.Right(), box.Top(), 1, box.Height()), bottomRight);
  box = box.Adjusted(1, 1, -1, -1);
}

}  // namespace

TPanel::TPanel(Owner& owner) : TControl(owner) {
  SetBounds(0, 0, 185, 41);
}

// Its children go on as objects of the owner, drawn nowhere.
TPanel::~TPanel() = default;

void TPanel::SetParent(Container* parent) {
  TControl::SetParent(parent);
  window_.reset();
  if (parent == nullptr || parent->Window() == nullptr) return;
  window_ = System().MakeChildWindow(*parent->Window(), *this);
  PlaceWindow();
}

void TPanel::ParentViewChanged() {
  PlaceWindow();
  TellViewChanged();
}

void TPanel::PlaceWindow() {
  if (!window_) return;
  const SceneView view = Parent()->View();
  Rect place = view.ToWindow(BoundsRect());
  // At the scene's own size the parent window cuts the panel off itself; on a
  // larger one, what lies outside the scene would show on the black.
  if (!view.Identity()) place &= view.Box();
  windowCorner_ = place.TopLeft();
  window_->SetGeometry(place);
  window_->SetVisible(Visible());
}

SceneView TPanel::View() const {
  if (Parent() == nullptr || !window_) return SceneView();
  return Parent()->View().Part(BoundsRect(), windowCorner_);
}

void TPanel::Repaint() {
  if (window_) window_->PaintAllNow();
}

void TPanel::InvalidateRect(const Rect& area) {
  if (window_) window_->Invalidate(View().ToWindow(area));
}

void TPanel::UpdateNow() {
  Repaint();
}

void TPanel::Invalidate() {
  if (window_) window_->InvalidateAll();
}

void TPanel::BoundsChanged(const Rect& old) {
  if (Parent() != nullptr && Visible()) {
    // Report the areas the move uncovers and covers; the window system
    // redraws them itself.
    Parent()->InvalidateRect(old);
    Parent()->InvalidateRect(BoundsRect());
  }
  PlaceWindow();
  TellViewChanged();
}

void TPanel::VisibleChanged() {
  if (Parent() != nullptr) Parent()->InvalidateRect(BoundsRect());
  PlaceWindow();
}

void TPanel::PaintWindow(Canvas& canvas, std::span<const Rect> area) {
  const SceneView view = View();
  if (view.Identity()) {
    PaintPanel(canvas, area);
    return;
  }
  // Shrunk, the window's edge pixels may lie only partly on the panel.
  if (!view.WholeScale()) {
    for (const Rect& part : area) canvas.FillRect(part, ToRgb(color_));
  }
  constexpr std::size_t kParts = 16;
  Rect inPanel[kParts];
  std::size_t count = 0;
  for (const Rect& part : area) {
    const Rect scene = view.ToScene(part);
    if (scene.IsEmpty()) continue;
    if (count < kParts) {
      inPanel[count++] = scene;
    } else {
      inPanel[kParts - 1] |= scene;
    }
  }
  view.Apply(canvas);
  PaintPanel(canvas, std::span<const Rect>(inPanel, count));
}

void TPanel::PaintPanel(Canvas& canvas, std::span<const Rect> area) const {
  Rect inside(0, 0, Width(), Height());
  canvas.FillRect(inside, ToRgb(color_));
  DrawBevel(canvas, inside, bevelOuter_);
  inside = inside.Adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  DrawBevel(canvas, inside, bevelInner_);
  PaintControls(canvas, area);
}

}  // namespace vipsor
