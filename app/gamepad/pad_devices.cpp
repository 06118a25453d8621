#include "pad_devices.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <utility>

namespace vipsor {
namespace {

// The kernel's button codes (linux/input-event-codes.h), each range's first
// and one past its last.
constexpr std::pair<int, int> kPadButtonRanges[] = {
    {0x120, 0x130},  // BTN_TRIGGER .. BTN_BASE6, BTN_DEAD: joysticks
    {0x130, 0x13f},  // BTN_SOUTH .. BTN_THUMBR: gamepads
    {0x220, 0x224},  // BTN_DPAD_UP .. BTN_DPAD_RIGHT
    {0x2c0, 0x2e8},  // BTN_TRIGGER_HAPPY1 .. 40
};

// The kernel writes each word as an unsigned long.
constexpr int kWordBits = 8 * sizeof(unsigned long);

}  // namespace

bool HasPadButtons(const QByteArray& keyCapabilities) {
  const QList<QByteArray> words = keyCapabilities.trimmed().split(' ');
  for (qsizetype index = 0; index < words.size(); ++index) {
    bool ok = false;
    const qulonglong word = words[words.size() - 1 - index].toULongLong(&ok, 16);
    if (!ok) return false;
    for (int bit = 0; bit < kWordBits; ++bit) {
      if ((word >> bit & 1) == 0) continue;
      const int code = static_cast<int>(index) * kWordBits + bit;
      for (const auto& [first, end] : kPadButtonRanges) {
        if (code >= first && code < end) return true;
      }
    }
  }
  return false;
}

bool AnyPadDevice(const QString& inputClass) {
  const QDir devices(inputClass);
  for (const QString& device :
       devices.entryList({QStringLiteral("input*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile keys(devices.filePath(device + QStringLiteral("/capabilities/key")));
    if (keys.open(QIODevice::ReadOnly) && HasPadButtons(keys.readAll())) return true;
  }
  return false;
}

bool PadDeviceAttached() {
  return AnyPadDevice(QStringLiteral("/sys/class/input"));
}

}  // namespace vipsor
