#include "timer.h"

#include "form.h"
#include "platform.h"
#include "property.h"

namespace vipsor {
namespace {

TickSchedule::Time Now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

// The system's own periodic timers start their period over after a long
// hold-up, or run a second time at once for a timer due in the same round as
// one whose handler blocked; each tick is set for its due time here instead.
TTimer::TTimer(TForm& owner)
    : Component(owner), owner_(owner), wakeUp_(System().MakeWakeUp([this] { TimedOut(); })) {}

TTimer::~TTimer() = default;

void TTimer::TimedOut() {
  const TickSchedule::Time now = Now();
  schedule_->Take(now);
  // Set before the handler runs: should it block, the next tick waits after it.
  WakeAtDue(now);
  if (EventSink* events = owner_.Events()) {
    events->Tick(onTimer_);
  } else {
    onTimer_();
  }
}

void TTimer::SetInterval(int interval) {
  SetProperty(interval_, interval, [this] { Rearm(); });
}

void TTimer::SetEnabled(bool enabled) {
  SetProperty(enabled_, enabled, [this] { Rearm(); });
}

void TTimer::SetOnTimer(std::function<void()> handler) {
  onTimer_ = std::move(handler);
  Rearm();
}

void TTimer::Rearm() {
  wakeUp_->Stop();
  schedule_.reset();
  if (!enabled_ || interval_ <= 0 || !onTimer_) return;
  const TickSchedule::Time now = Now();
  schedule_.emplace(now, std::chrono::milliseconds(interval_));
  WakeAtDue(now);
}

void TTimer::WakeAtDue(TickSchedule::Time now) {
  // Whole milliseconds; rounding up never wakes before the due time.
  wakeUp_->Start(std::chrono::ceil<std::chrono::milliseconds>(schedule_->Due() - now));
}

}  // namespace vipsor
