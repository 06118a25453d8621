#include "tick_schedule.h"

#include <algorithm>

namespace vipsor {

void TickSchedule::Take(Time now) {
  // A timer that fires a little early still takes only the tick it waited for.
  const Time since = std::max(due_, now) - armedAt_;
  due_ = armedAt_ + (since / period_ + 1) * period_;
}

}  // namespace vipsor
