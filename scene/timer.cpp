#include "timer.h"

#include "form.h"
#include "property.h"

namespace vipsor {

TTimer::TTimer(TForm& owner) : QObject(&owner), owner_(owner) {
  // A precise timer keeps the 100 ms game tick steady.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, &TTimer::TimedOut);
}

void TTimer::TimedOut() {
  // A timer that fell due in the same round as another timer whose handler
  // blocked (a pause) gets its next timeout from before the block, and Qt
  // fires it twice in a row afterwards. Only one tick may be waiting: a
  // second one within half a period of the last is a made-up period.
  if (lastTick_.isValid() && lastTick_.elapsed() < interval_ / 2) return;
  lastTick_.start();
  if (onTimer_) owner_.Deliver(EventKind::Tick, onTimer_);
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
  lastTick_.invalidate();
  if (enabled_ && interval_ > 0 && onTimer_) timer_.start(interval_);
}

}  // namespace vipsor
