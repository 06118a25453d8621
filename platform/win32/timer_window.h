#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "scene/platform.h"
#include "windows_api.h"

namespace vipsor {

// The system's timers, on a hidden window that only takes their messages:
// every loop of the thread dispatches them, an error box's, a menu's and that
// of a window being dragged alike.
class TimerWindow {
 public:
  explicit TimerWindow(HINSTANCE instance);
  ~TimerWindow();
  TimerWindow(const TimerWindow&) = delete;
  TimerWindow& operator=(const TimerWindow&) = delete;

  // A one-shot timer of this window.
  std::unique_ptr<WakeUp> MakeWakeUp(std::function<void()> wake);

 private:
  class Timer;
  friend struct TimerProcedure;
  void Fired(UINT_PTR id);

  HINSTANCE instance_;
  HWND window_ = nullptr;
  std::vector<Timer*> timers_;
};

}  // namespace vipsor
