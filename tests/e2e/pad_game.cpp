// The game itself with a virtual gamepad that an end-to-end test works by
// signals: SIGUSR1 plugs the pad in and taps its D-pad right once the game
// has had time to find it, SIGUSR2 taps its A button, and SIGRTMIN holds its
// D-pad right for a second.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app/program.h"
#include "app/session_end.h"
#include "support/virtual_pad.h"

namespace {

// The signal handler's way to the event loop.
int signalPipe[2] = {-1, -1};
SDL_Joystick* pad = nullptr;

void Noted(int number) {
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void Hold(int button, int after, int milliseconds) {
  QTimer::singleShot(after, [button] { SDL_JoystickSetVirtualButton(pad, button, 1); });
  QTimer::singleShot(after + milliseconds, [button] { SDL_JoystickSetVirtualButton(pad, button, 0); });
}

void PlugIn() {
  // The game has started SDL by the time its event loop runs.
  pad = vipsor::PlugInVirtualPad();
  if (pad == nullptr) std::fprintf(stderr, "no virtual pad: %s\n", SDL_GetError());
}

void Act(int number) {
  if (number == SIGUSR1) {
    if (pad == nullptr) PlugIn();
    // The game looks for new pads twice a second.
    Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1500, 100);
  } else if (number == SIGUSR2) {
    Hold(SDL_CONTROLLER_BUTTON_A, 0, 100);
  } else if (number == SIGRTMIN) {
    Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 1000);
  }
}

void ListenForSignals() {
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char byte = 0;
    while (read(signalPipe[0], &byte, 1) == 1) Act(byte);
  });
  std::signal(SIGUSR1, Noted);
  std::signal(SIGUSR2, Noted);
  std::signal(SIGRTMIN, Noted);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ListenForSignals)

int main(int argc, char** argv) {
  const vipsor::SessionSignals sessionSignals;
  // Its pad is SDL's own, no device the kernel shows: the game is told one may be there.
  return vipsor::RunProgram(argc, argv, [] { return true; });
}
