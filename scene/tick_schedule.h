#pragma once

#include <chrono>

namespace vipsor {

// When the ticks of a periodic timer fall due. Its periods end where it was
// armed plus whole periods, however late its ticks are taken. One tick waits
// from the first period's end that has not been taken; the periods that end
// while it waits are lost. So the next tick falls due at the first end of a
// period after both the tick just taken and the moment it was taken.
class TickSchedule {
 public:
  // Time on a steady clock.
  using Time = std::chrono::nanoseconds;

  TickSchedule(Time armedAt, Time period) : armedAt_(armedAt), period_(period), due_(armedAt + period) {}

  Time Due() const { return due_; }
  bool Waiting(Time now) const { return now >= due_; }
  // The waiting tick is taken at `now`.
  void Take(Time now);

 private:
  Time armedAt_;
  Time period_;
  Time due_;
};

}  // namespace vipsor
