#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "component.h"
#include "container.h"
#include "event_sink.h"
#include "keys.h"
#include "layout_error.h"
#include "platform.h"
#include "scene_view.h"
#include "text.h"

namespace vipsor {

enum TFormBorderStyle { bsSingle, bsSizeable };

// The game window: its client area is the scene's drawing area. It draws its
// background and the objects it holds in the order they joined it; objects
// with a window of their own lie above all of that. It owns every object
// made for it.
class TForm : public Owner, public Container, private WindowClient {
 public:
  using Handler = EventSink::Handler;
  using KeyHandler = EventSink::KeyHandler;
  // Sees every area that is marked for redrawing.
  using InvalidateProbe = std::function<void(const Rect&)>;

  explicit TForm(Platform& platform);
  ~TForm() override;

  Text Caption() const { return window_->Caption(); }
  void SetCaption(TextView caption) { window_->SetCaption(caption); }
  int Left() const { return window_->Position().x; }
  int Top() const { return window_->Position().y; }
  void SetLeft(int left) { window_->Move({left, Top()}); }
  void SetTop(int top) { window_->Move({Left(), top}); }
  // The scene's size; the desktop may make the window larger or smaller.
  int ClientWidth() const { return scene_.width; }
  int ClientHeight() const { return scene_.height; }
  void SetClientSize(int width, int height);
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  void SetBorderStyle(TFormBorderStyle style);
  void SetColor(TColor color);
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }

  // Finds an object of the window by its name.
  template <class T>
  T* Find(std::string_view name) const {
    return FindComponent<T>(name);
  }
  // The same for an object the layout must have; never null.
  template <class T>
  T* Require(std::string_view name) const {
    if (T* found = Find<T>(name)) return found;
    throw LayoutError("the layout has no " + std::string(T::kKindName) + " named " + std::string(name));
  }

  // The window's own events: OnCreate once its layout is built, OnKeyDown
  // for every key pressed in it.
  void SetOnCreate(Handler handler) { onCreate_ = std::move(handler); }
  void SetOnKeyDown(KeyHandler handler) { onKeyDown_ = std::move(handler); }
  const Handler& OnCreate() const { return onCreate_; }
  const KeyHandler& OnKeyDown() const { return onKeyDown_; }

  // Where its events and its timers' ticks go: the shell's sink, which must
  // outlive every event. Without one, each handler simply runs.
  void SetEvents(EventSink* events) { events_ = events; }
  EventSink* Events() const { return events_; }
  void DeliverCreate();
  void DeliverKeyDown(Word key, TShiftState shift);
  void SetInvalidateProbe(InvalidateProbe probe) { probe_ = std::move(probe); }
  Rect PendingArea() const { return pending_; }

  // Container
  NativeWindow* Window() override { return window_.get(); }
  TColor Color() const override { return color_; }
  void InvalidateRect(const Rect& area) override;
  void UpdateNow() override;
  SceneView View() const override { return view_; }

 private:
  // WindowClient
  void PaintWindow(Canvas& canvas, std::span<const Rect> area) override;
  void WindowResized() override { ViewChanged(); }

  void PaintScaled(Canvas& canvas, std::span<const Rect> area) const;
  void ViewChanged();

  std::unique_ptr<NativeWindow> window_;
  Handler onCreate_;
  KeyHandler onKeyDown_;
  EventSink* events_ = nullptr;
  InvalidateProbe probe_;
  // The box around the areas marked since the window was last painted, in
  // window coordinates: a box, as a region would cost allocations at every
  // tick.
  Rect pending_;
  Size scene_;
  SceneView view_;
  TColor color_ = clBtnFace;
  bool doubleBuffered_ = false;
};

}  // namespace vipsor
