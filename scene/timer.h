#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "component.h"
#include "tick_schedule.h"

namespace vipsor {

class TForm;
class WakeUp;

// An invisible object that calls its handler once per Interval. It is armed
// exactly while it is enabled, has an interval and has a handler; changing
// any of the three starts its period over. Its ticks keep the phase of its
// arming however late they are taken (see TickSchedule). The window decides
// where a tick goes (see TForm::SetEvents).
class TTimer : public Component {
 public:
  static constexpr char kKindName[] = "TTimer";
  explicit TTimer(TForm& owner);
  ~TTimer() override;

  int Interval() const { return interval_; }
  void SetInterval(int interval);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  void SetOnTimer(std::function<void()> handler);
  bool Armed() const { return schedule_.has_value(); }

 private:
  void TimedOut();
  void Rearm();
  void WakeAtDue(TickSchedule::Time now);

  TForm& owner_;
  std::unique_ptr<WakeUp> wakeUp_;  // once, when the next tick falls due
  std::optional<TickSchedule> schedule_;
  std::function<void()> onTimer_;
  int interval_ = 1000;
  bool enabled_ = true;
};

}  // namespace vipsor
