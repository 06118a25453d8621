#include "session_end.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace vipsor {
namespace {

// All that the signal handler may touch: the descriptor that wakes the loop.
std::atomic<int> wakeUpForHandler{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void NoteSignal(int) {
  const int savedErrno = errno;
  const std::uint64_t one = 1;
  // Never blocks; should the counter be full, the loop is woken all the same.
  [[maybe_unused]] const ssize_t written = write(wakeUpForHandler.load(), &one, sizeof one);
  errno = savedErrno;
}

int WatchedWakeUp() {
  const int wakeUp = wakeUpForHandler.load();
  if (wakeUp < 0) throw std::runtime_error("Cannot watch for the end of the session");
  return wakeUp;
}

}  // namespace

SessionSignals::SessionSignals() : wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wakeUp_ < 0) return;  // the SessionEnd reports it, once it can
  int none = -1;
  if (!wakeUpForHandler.compare_exchange_strong(none, wakeUp_))
    throw std::logic_error("The end of the session is watched already");

  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // A system call that a signal interrupts goes on where it was.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // A signal ignored from the start stays so, as nohup wants for SIGHUP.
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
}

SessionSignals::~SessionSignals() {
  if (wakeUp_ < 0) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  wakeUpForHandler.store(-1);
  close(wakeUp_);
}

SessionEnd::SessionEnd(std::function<void()> endRequest)
    : endRequest_(std::move(endRequest)),
      wakeUp_(WatchedWakeUp()),
      notifier_(wakeUp_, QSocketNotifier::Read) {
  connect(&notifier_, &QSocketNotifier::activated, this, &SessionEnd::TakeNoted);
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // The manager wants its answer before the signal returns.
    connect(
        application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Request(); },
        Qt::DirectConnection);
    application->installEventFilter(this);
  }
  TakeNoted();
}

bool SessionEnd::eventFilter(QObject*, QEvent* event) {
  // A signal that came during a pause ends the game before its last changes
  // are drawn, whichever the loop would have taken first.
  if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) TakeNoted();
  return false;
}

void SessionEnd::TakeNoted() {
  std::uint64_t count = 0;
  // Reading takes every signal so far at once, a second one in the same pause too.
  if (read(wakeUp_, &count, sizeof count) == sizeof count && count > 0) Request();
}

void SessionEnd::Request() {
  if (requested_) return;
  requested_ = true;
  endRequest_();
}

}  // namespace vipsor
