#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <functional>

namespace vipsor {

// SIGTERM, SIGHUP and SIGINT (each unless ignored from the start), caught
// from the moment it is made: the first thing main does, before Qt starts,
// so that none of them kills the game while it starts. A signal is noted
// until a SessionEnd takes it. Only one may exist at a time; once it goes,
// every signal is as it was before.
class SessionSignals {
 public:
  SessionSignals();
  ~SessionSignals();
  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

  static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

 private:
  // The eventfd that the signal handler writes to; -1 if none could be made,
  // and then nothing is caught.
  const int wakeUp_;
  std::array<struct sigaction, kSignals.size()> previous_{};
};

// The end of the desktop session, as the program sees it: the signals that
// SessionSignals notes, from the start of main on, and the session manager's
// request to commit data. Any of them becomes one request to end the game,
// made by the event loop once the running handler, a pause included, has
// returned, and before anything more is drawn. A signal that came before
// this exists is taken at once. Needs the SessionSignals of main.
class SessionEnd : public QObject {
 public:
  explicit SessionEnd(std::function<void()> endRequest);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TakeNoted();
  void Request();

  const std::function<void()> endRequest_;
  const int wakeUp_;
  QSocketNotifier notifier_;
  bool requested_ = false;
};

}  // namespace vipsor
