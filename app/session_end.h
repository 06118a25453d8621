#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <functional>

namespace vipsor {

// The end of the desktop session, as the program sees it: SIGTERM, SIGHUP
// and SIGINT (each unless ignored from the start), and the session manager's
// request to commit data. Any of them becomes one request to end the game,
// made by the event loop once the running handler, a pause included, has
// returned. Only one may exist at a time.
class SessionEnd : public QObject {
 public:
  explicit SessionEnd(std::function<void()> endRequest);
  ~SessionEnd() override;

  static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

 private:
  // The eventfd that the signal handler writes to.
  struct WakeUp {
    WakeUp();
    ~WakeUp();
    WakeUp(const WakeUp&) = delete;
    WakeUp& operator=(const WakeUp&) = delete;
    const int fd;
  };

  void SignalNoted();
  void Request();

  const std::function<void()> endRequest_;
  const WakeUp wakeUp_;
  QSocketNotifier notifier_;
  std::array<struct sigaction, kSignals.size()> previous_{};
  bool requested_ = false;
};

}  // namespace vipsor
