/*
 * Clamps each axis separately, far edge first and near edge last, so the near edge wins for an
 * oversized frame.
 */
#include "placement.h"

#include <algorithm>

namespace vipsor {

Point FitOnScreen(const Rect& frame, const Rect& screen) {
  const int left = std::max(screen.Left(), std::min(frame.Left(), screen.Right() + 1 - frame.Width()));
  const int top = std::max(screen.Top(), std::min(frame.Top(), screen.Bottom() + 1 - frame.Height()));
  return {left, top};
}

}  // namespace vipsor
