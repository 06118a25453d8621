#pragma once

#include <QPointer>
#include <QWidget>

#include "container.h"
#include "control.h"

namespace vipsor {

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel;

// The panel's own window inside its parent's window.
class PanelWindow : public QWidget {
 public:
  PanelWindow(TPanel& panel, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPanel& panel_;
};

// A rectangular window of its own holding child objects. It lies above
// everything its parent draws, and moves on the screen at once.
class TPanel : public TControl, public Container {
 public:
  static constexpr char kKindName[] = "TPanel";
  explicit TPanel(QObject* owner);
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

  QWidget* Window() override { return window_; }
  void InvalidateRect(const QRect& area) override;
  void UpdateNow() override;

  // Draws the panel into its window; `area` is in the window's coordinates.
  void PaintWindow(QPainter& painter, const QRegion& area) const;
  // Puts the window where the panel lies in its parent's view.
  void PlaceWindow();

 protected:
  void Invalidate() override;
  void BoundsChanged(const QRect& old) override;
  void VisibleChanged() override;

 private:
  SceneView WindowView() const;
  void PaintPanel(QPainter& painter, const QRegion& area) const;

  QPointer<PanelWindow> window_;
  TColor color_ = clBtnFace;
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int borderWidth_ = 0;
  int tabOrder_ = 0;
};

}  // namespace vipsor
