#pragma once

#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>

#include "container.h"
#include "keys.h"
#include "layout_error.h"
#include "scene_view.h"

namespace vipsor {

enum class EventKind { Create, Tick, Key };
enum TFormBorderStyle { bsSingle, bsSizeable };

// The game window: its client area is the scene's drawing area. It draws its
// background and the objects it holds in the order they joined it; objects
// with a window of their own lie above all of that.
class TForm : public QWidget, public Container {
 public:
  using Handler = std::function<void()>;
  using KeyHandler = std::function<void(Word& Key, TShiftState Shift)>;
  // Runs one event's handler; the shell installs its own to order events and
  // catch errors.
  using Delivery = std::function<void(EventKind, const Handler&)>;
  // Sees every area that is marked for redrawing.
  using InvalidateProbe = std::function<void(const QRect&)>;

  TForm();

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  int Left() const { return pos().x(); }
  int Top() const { return pos().y(); }
  void SetLeft(int left) { move(left, Top()); }
  void SetTop(int top) { move(Left(), top); }
  // The scene's size; the desktop may make the window larger or smaller.
  int ClientWidth() const { return scene_.width(); }
  int ClientHeight() const { return scene_.height(); }
  void SetClientSize(int width, int height);
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  void SetBorderStyle(TFormBorderStyle style);
  void SetColor(TColor color);
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }

  // Finds an object of the window by its name.
  template <class T>
  T* Find(const QString& name) const {
    return dynamic_cast<T*>(findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
  }
  // The same for an object the layout must have; never null.
  template <class T>
  T* Require(const QString& name) const {
    if (T* found = Find<T>(name)) return found;
    throw LayoutError(
        QStringLiteral("the layout has no %1 named %2").arg(QLatin1String(T::kKindName), name).toStdString());
  }

  // The window's own events: OnCreate once its layout is built, OnKeyDown
  // for every key pressed in it.
  void SetOnCreate(Handler handler) { onCreate_ = std::move(handler); }
  void SetOnKeyDown(KeyHandler handler) { onKeyDown_ = std::move(handler); }
  void DeliverCreate();
  void DeliverKeyDown(Word key, TShiftState shift);

  void SetDelivery(Delivery delivery) { delivery_ = std::move(delivery); }
  void Deliver(EventKind kind, const Handler& handler);
  void SetInvalidateProbe(InvalidateProbe probe) { probe_ = std::move(probe); }
  QRegion PendingArea() const { return pending_; }

  // Container
  QWidget* Window() override { return this; }
  TColor Color() const override { return color_; }
  void InvalidateRect(const QRect& area) override;
  void UpdateNow() override;
  SceneView View() const override { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Qt's names beside the scene's own, hidden so that a slip of one letter
  // does not compile: a forced repaint is an object's Repaint, and the window
  // that objects are drawn in is Window.
  using QWidget::repaint;
  using QWidget::window;

  void PaintScaled(QPainter& painter, const QRegion& area);
  void ViewChanged();

  Handler onCreate_;
  KeyHandler onKeyDown_;
  Delivery delivery_;
  InvalidateProbe probe_;
  // The box around the areas marked since the window was last painted, in
  // window coordinates: a box, as a region would cost allocations at every
  // tick.
  QRect pending_;
  QSize scene_;
  SceneView view_;
  TColor color_ = clBtnFace;
  bool doubleBuffered_ = false;
};

}  // namespace vipsor
