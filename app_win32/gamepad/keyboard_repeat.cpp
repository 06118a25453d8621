/*
 * Turns the system's two keyboard settings into a delay and an interval in milliseconds, clamping
 * settings outside their range.
 */
#include "keyboard_repeat.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/windows_api.h"

namespace vipsor {

KeyRepeat KeyRepeatOf(int delaySetting, int speedSetting) {
  const int delay = std::clamp(delaySetting, 0, 3);
  const int speed = std::clamp(speedSetting, 0, 31);
  // Speed 0 gives 2.5 a second, so 400 ms; speed 31 gives 30, so 33 ms.
  const double perSecond = 2.5 + speed * (30.0 - 2.5) / 31.0;
  return {(delay + 1) * 250, static_cast<int>(std::lround(1000.0 / perSecond))};
}

KeyRepeat SystemKeyRepeat() {
  int delay = 0;
  DWORD speed = 0;
  // If either query fails, both values are dropped.
  if (!SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0) ||
      !SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0))
    return {};
  return KeyRepeatOf(delay, static_cast<int>(speed));
}

}  // namespace vipsor
