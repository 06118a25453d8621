#pragma once

#include <memory>
#include <span>

#include "container.h"
#include "control.h"
#include "platform.h"

namespace vipsor {

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A rectangular window of its own holding child objects. It lies above
// everything its parent draws, and moves on the screen at once.
class TPanel : public TControl, public Container, private WindowClient {
 public:
  static constexpr char kKindName[] = "TPanel";
  explicit TPanel(Owner& owner);
  ~TPanel() override;

  TColor Color() const override { return color_; }
  void SetColor(TColor color) { Change(color_, color); }
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel) { Change(bevelOuter_, bevel); }
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut bevel) { Change(bevelInner_, bevel); }
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width) { Change(borderWidth_, width); }
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }

  void SetParent(Container* parent) override;
  bool HasOwnWindow() const override { return true; }
  void Repaint() override;
  // Its window follows, and so do the windows of the panels inside it.
  void ParentViewChanged() override;

  // Container
  NativeWindow* Window() override { return window_.get(); }
  void InvalidateRect(const Rect& area) override;
  void UpdateNow() override;
  SceneView View() const override;

 protected:
  void Invalidate() override;
  void BoundsChanged(const Rect& old) override;
  void VisibleChanged() override;

 private:
  // WindowClient: `area` is in the window's coordinates.
  void PaintWindow(Canvas& canvas, std::span<const Rect> area) override;

  // Puts the window where the panel lies in its parent's view.
  void PlaceWindow();
  void PaintPanel(Canvas& canvas, std::span<const Rect> area) const;

  std::unique_ptr<NativeWindow> window_;
  Point windowCorner_;
  TColor color_ = clBtnFace;
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int borderWidth_ = 0;
  int tabOrder_ = 0;
};

}  // namespace vipsor
