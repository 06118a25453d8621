#include "form.h"

#include "property.h"

namespace vipsor {
namespace {

// The parts of `area` that lie outside `hole`: at most four boxes.
template <class Each>
void EachPartOutside(const Rect& area, const Rect& hole, Each&& each) {
  const Rect inside = area & hole;
  if (inside.IsEmpty()) {
    each(area);
    return;
  }
  const Rect parts[] = {
      Rect::FromEdges(area.Left(), area.Top(), area.Right(), inside.Top() - 1),
      Rect::FromEdges(area.Left(), inside.Top(), inside.Left() - 1, inside.Bottom()),
      Rect::FromEdges(inside.Right() + 1, inside.Top(), area.Right(), inside.Bottom()),
      Rect::FromEdges(area.Left(), inside.Bottom() + 1, area.Right(), area.Bottom()),
  };
  for (const Rect& part : parts) {
    if (!part.IsEmpty()) each(part);
  }
}

}  // namespace

TForm::TForm(Platform& platform) : Owner(platform), window_(platform.MakeWindow(*this)) {
  scene_ = window_->ClientSize();
}

// The objects go first: the ball's panel has a window inside this one.
TForm::~TForm() {
  DestroyComponents();
}

void TForm::SetClientSize(int width, int height) {
  scene_ = Size{width, height};
  window_->SetFixedClientSize(scene_);
  ViewChanged();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  // bsSingle: a fixed frame with the system menu and the close box only.
  window_->SetFrame(style == bsSingle ? WindowFrame::Fixed : WindowFrame::Sizeable);
}

void TForm::SetColor(TColor color) {
  SetProperty(color_, color, [this] { InvalidateRect(Rect(Point(), scene_)); });
}

void TForm::DeliverCreate() {
  if (events_) {
    events_->Create(onCreate_);
  } else if (onCreate_) {
    onCreate_();
  }
}

void TForm::DeliverKeyDown(Word key, TShiftState shift) {
  if (events_) {
    events_->KeyDown(onKeyDown_, key, shift);
  } else if (onKeyDown_) {
    onKeyDown_(key, shift);
  }
}

void TForm::InvalidateRect(const Rect& area) {
  if (probe_) probe_(area);
  const Rect inside = view_.ToWindow(area & Rect(Point(), scene_));
  if (inside.IsEmpty()) return;
  pending_ |= inside;
  window_->Invalidate(inside);
}

void TForm::UpdateNow() {
  if (pending_.IsEmpty()) return;
  window_->PaintNow(pending_);
  pending_ = Rect();
}

void TForm::PaintWindow(Canvas& canvas, std::span<const Rect> area) {
  if (view_.Identity()) {
    const Rgb colour = ToRgb(color_);
    for (const Rect& part : area) canvas.FillRect(part, colour);
    PaintControls(canvas, area);
  } else {
    PaintScaled(canvas, area);
  }
  // The window system paints all it has marked at once, so this paint drew
  // every marked area; what lies under a child window is drawn by that
  // window, not by us.
  pending_ = Rect();
}

// The scene at the view's scale, black around it, and nothing of it outside
// its box (the water reaches past the scene's right edge).
void TForm::PaintScaled(Canvas& canvas, std::span<const Rect> area) const {
  const Rect box = view_.Box();
  for (const Rect& part : area)
    EachPartOutside(part, box, [&](const Rect& outside) { canvas.FillRect(outside, kBlackRgb); });
  // A window's paint comes in a few boxes; more than fit here are taken as
  // the box around them all.
  constexpr std::size_t kParts = 16;
  Rect inScene[kParts];
  std::size_t count = 0;
  for (const Rect& part : area) {
    const Rect scene = view_.ToScene(part);
    if (scene.IsEmpty()) continue;
    if (count < kParts) {
      inScene[count++] = scene;
    } else {
      inScene[kParts - 1] |= scene;
    }
  }
  if (count == 0) return;
  canvas.Clip(box);
  view_.Apply(canvas);
  const Rgb colour = ToRgb(color_);
  const std::span<const Rect> parts(inScene, count);
  for (const Rect& part : parts) canvas.FillRect(part, colour);
  PaintControls(canvas, parts);
}

void TForm::ViewChanged() {
  const SceneView view(scene_, window_->ClientSize());
  const bool same = view.Identity() && view_.Identity();
  view_ = view;
  if (same) return;
  pending_ = Rect(Point(), window_->ClientSize());
  window_->InvalidateAll();
  // Windows of the scene's own objects follow it.
  TellViewChanged();
}

}  // namespace vipsor
