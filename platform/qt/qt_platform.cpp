/*
 * Makes the Qt objects behind the scene: windows, timers, faces and built-in data. The constructor
 * registers the fonts, so they are known before a face can be asked for. Windows keep a reference
 * to their client, and BuiltIn hands out bytes together with whatever must stay alive for them.
 */
#include "qt_platform.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QTimer>
#include <vector>

#include "fonts.h"
#include "qt_face.h"
#include "qt_window.h"

namespace vipsor {
namespace {

class QtWakeUp final : public WakeUp {
 public:
  explicit QtWakeUp(std::function<void()> wake) {
    timer_.setSingleShot(true);
    // Due times are kept in whole milliseconds; a coarse timer would wake late.
    timer_.setTimerType(Qt::PreciseTimer);
    // The connection belongs to the timer, so destroying this object also ends the callback.
    QObject::connect(&timer_, &QTimer::timeout, std::move(wake));
  }
  // Starting again while a wait is pending replaces that wait.
  void Start(std::chrono::milliseconds after) override { timer_.start(after); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

QtPlatform::QtPlatform() {
  RegisterWindowsFonts();
}

std::unique_ptr<NativeWindow> QtPlatform::MakeWindow(WindowClient& client) {
  return std::make_unique<QtWindow>(client, nullptr);
}

std::unique_ptr<NativeWindow> QtPlatform::MakeChildWindow(NativeWindow& parent, WindowClient& client) {
  // A parent that is not a Qt window gives a null widget here, and the child then becomes a
  // top-level window.
  return std::make_unique<QtWindow>(client, WidgetOf(&parent));
}

std::unique_ptr<WakeUp> QtPlatform::MakeWakeUp(std::function<void()> wake) {
  return std::make_unique<QtWakeUp>(std::move(wake));
}

std::shared_ptr<const TypeFace> QtPlatform::MakeFace(const FontSpec& font) {
  return std::make_shared<QtFace>(font);
}

// Qt's resources, ":/" and the name; one built in uncompressed is read where
// it lies, not copied. Another name is a file's path.
std::optional<HeldData> QtPlatform::BuiltIn(std::string_view name) {
  const QString path = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (path.isEmpty()) return std::nullopt;
  const QResource builtIn(QStringLiteral(":/") + path);
  if (QFileInfo(builtIn.absoluteFilePath()).isDir()) return std::nullopt;
  if (builtIn.isValid() && builtIn.data() != nullptr &&
      builtIn.compressionAlgorithm() == QResource::NoCompression)
    return HeldData{{builtIn.data(), static_cast<std::size_t>(builtIn.size())}, nullptr};
  // A compressed resource is read through QFile, which unpacks it.
  QFile file(builtIn.isValid() ? QStringLiteral(":/") + path : path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray read = file.readAll();
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(read.begin(), read.end());
  // Taken before the pointer is moved from; the vector itself stays put, so the view remains valid
  // while the returned owner lives.
  const std::span<const std::uint8_t> view(*bytes);
  return HeldData{view, std::move(bytes)};
}

}  // namespace vipsor
