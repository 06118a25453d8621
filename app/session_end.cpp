#include "session_end.h"

#include <sys/eventfd.h>
#include <unistd.h>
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

}  // namespace

SessionEnd::WakeUp::WakeUp() : fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd < 0) throw std::runtime_error("Cannot watch for the end of the session");
}

SessionEnd::WakeUp::~WakeUp() {
  close(fd);
}

SessionEnd::SessionEnd(std::function<void()> endRequest)
    : endRequest_(std::move(endRequest)), notifier_(wakeUp_.fd, QSocketNotifier::Read) {
  int none = -1;
  if (!wakeUpForHandler.compare_exchange_strong(none, wakeUp_.fd))
    throw std::logic_error("The end of the session is watched already");
  connect(&notifier_, &QSocketNotifier::activated, this, &SessionEnd::SignalNoted);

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

  if (const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // The manager wants its answer before the signal returns.
    connect(
        application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Request(); },
        Qt::DirectConnection);
  }
}

SessionEnd::~SessionEnd() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  wakeUpForHandler.store(-1);
}

void SessionEnd::SignalNoted() {
  std::uint64_t count = 0;
  // Reading takes every signal so far at once, a second one in the same pause too.
  [[maybe_unused]] const ssize_t taken = read(wakeUp_.fd, &count, sizeof count);
  Request();
}

void SessionEnd::Request() {
  if (requested_) return;
  requested_ = true;
  endRequest_();
}

}  // namespace vipsor
