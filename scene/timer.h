#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace vipsor {

class TForm;

// An invisible object that calls its handler once per Interval. It is armed
// exactly while it is enabled, has an interval and has a handler; changing
// any of the three starts its period over. The window decides how a tick is
// delivered to the handler.
class TTimer : public QObject {
 public:
  static constexpr char kKindName[] = "TTimer";
  explicit TTimer(TForm& owner);

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }
  int Interval() const { return interval_; }
  void SetInterval(int interval);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  void SetOnTimer(std::function<void()> handler);
  bool Armed() const { return timer_.isActive(); }

 private:
  void TimedOut();
  void Rearm();

  TForm& owner_;
  QTimer timer_;
  std::function<void()> onTimer_;
  QElapsedTimer lastTick_;  // since the last tick taken
  int interval_ = 1000;
  bool enabled_ = true;
};

}  // namespace vipsor
