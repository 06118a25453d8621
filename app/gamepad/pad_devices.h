#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace vipsor {

// Whether a device that may be a gamepad is attached.
using PadFinder = std::function<bool()>;

// Whether an input device's key capabilities, as sysfs writes them (hex
// words, the highest first), hold a joystick's or a gamepad's buttons: the
// trigger-to-thumb and south-to-thumb ranges, the D-pad or the extra
// trigger buttons.
bool HasPadButtons(const QByteArray& keyCapabilities);

// Whether any input device under `inputClass` has such buttons. Reads what
// the kernel tells of each device; it opens none, so no permission is needed
// and nothing is loaded.
bool AnyPadDevice(const QString& inputClass);

// Whether this machine has such a device: the system's input class.
bool PadDeviceAttached();

}  // namespace vipsor
