#include "timer_window.h"

#include <algorithm>
#include <stdexcept>

namespace vipsor {
namespace {

constexpr wchar_t kTimerClass[] = L"VipsorTimers";

}  // namespace

// Each timer's id is its own address, which no other timer of the window has.
class TimerWindow::Timer final : public WakeUp {
 public:
  Timer(TimerWindow& window, std::function<void()> wake) : window_(window), wake_(std::move(wake)) {
    window_.timers_.push_back(this);
  }
  ~Timer() override {
    Stop();
    std::erase(window_.timers_, this);
  }

  void Start(std::chrono::milliseconds after) override {
    // The system takes no shorter time than its minimum.
    const auto elapse =
        std::clamp<std::chrono::milliseconds::rep>(after.count(), USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    if (SetTimer(window_.window_, Id(), static_cast<UINT>(elapse), nullptr) == 0)
      throw std::runtime_error("Not enough timers available");
  }
  void Stop() override { KillTimer(window_.window_, Id()); }
  void Fire() { wake_(); }
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

 private:
  TimerWindow& window_;
  std::function<void()> wake_;
};

struct TimerProcedure {
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
      if (auto* self = PointerFrom<TimerWindow>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        self->Fired(static_cast<UINT_PTR>(wParam));
        return 0;
      }
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

TimerWindow::TimerWindow(HINSTANCE instance) : instance_(instance) {
  WNDCLASSEXW timers{};
  timers.cbSize = sizeof timers;
  timers.lpfnWndProc = TimerProcedure::Procedure;
  timers.hInstance = instance;
  timers.lpszClassName = kTimerClass;
  RegisterClassExW(&timers);
  window_ = CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (window_ == nullptr) throw std::runtime_error("Error creating window");
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TimerWindow::~TimerWindow() {
  DestroyWindow(window_);
  UnregisterClassW(kTimerClass, instance_);
}

std::unique_ptr<WakeUp> TimerWindow::MakeWakeUp(std::function<void()> wake) {
  return std::make_unique<Timer>(*this, std::move(wake));
}

void TimerWindow::Fired(UINT_PTR id) {
  // A message of a timer that is gone is left alone.
  const auto timer =
      std::find_if(timers_.begin(), timers_.end(), [id](const Timer* t) { return t->Id() == id; });
  if (timer == timers_.end()) return;
  // Once: stopped before its function runs, which may start it again.
  (*timer)->Stop();
  (*timer)->Fire();
}

}  // namespace vipsor
