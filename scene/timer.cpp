#include "timer.h"

#include "form.h"
#include "property.h"

namespace vipsor {

TTimer::TTimer(TForm& owner) : QObject(&owner), owner_(owner) {
  // A precise timer keeps the 100 ms game tick steady; like every Qt timer it
  // never makes up periods it missed.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    if (onTimer_) owner_.Deliver(EventKind::Tick, onTimer_);
  });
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
  timer_.stop();
  if (enabled_ && interval_ > 0 && onTimer_) timer_.start(interval_);
}

}  // namespace vipsor
