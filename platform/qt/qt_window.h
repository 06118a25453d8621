#pragma once

#include <QPointer>
#include <QWidget>

#include "scene/platform.h"

class QPaintEvent;
class QResizeEvent;

namespace vipsor {

// The widget that shows a scene window and hands its paints to the scene.
class SceneWidget : public QWidget {
 public:
  SceneWidget(WindowClient& client, QWidget* parent);
  // The scene object is gone: nothing more is painted for it.
  void Forget() { client_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  WindowClient* client_;
};

// A scene window on a widget of its own, top-level or inside another's.
class QtWindow final : public NativeWindow {
 public:
  QtWindow(WindowClient& client, QWidget* parent);
  ~QtWindow() override;

  // The widget, for the shell; null once Qt has destroyed it with its parent.
  QWidget* Widget() const { return widget_; }

  void SetCaption(TextView caption) override;
  Text Caption() const override;
  void SetFrame(WindowFrame frame) override;
  Point Position() const override;
  void Move(Point to) override;
  Size ClientSize() const override;
  void SetFixedClientSize(Size size) override;
  void SetGeometry(const Rect& place) override;
  void SetVisible(bool visible) override;
  void Invalidate(const Rect& area) override;
  void InvalidateAll() override;
  void PaintNow(const Rect& area) override;
  void PaintAllNow() override;

 private:
  QPointer<SceneWidget> widget_;
};

// The widget of a scene window made by the Qt platform; null for another's.
QWidget* WidgetOf(NativeWindow* window);

}  // namespace vipsor
