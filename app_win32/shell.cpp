#include "shell.h"

#include <exception>
#include <limits>
#include <utility>

#include "error_box.h"
#include "platform/win32/win32_platform.h"
#include "scene/control.h"

namespace vipsor {
namespace {

bool Down(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

TShiftState HeldModifiers() {
  TShiftState shift = 0;
  if (Down(VK_SHIFT)) shift |= ssShift;
  if (Down(VK_MENU)) shift |= ssAlt;
  if (Down(VK_CONTROL)) shift |= ssCtrl;
  return shift;
}

}  // namespace

Shell::Shell(Text programTitle, int show) : programTitle_(std::move(programTitle)), show_(show) {}

void Shell::Attach(TForm& form) {
  form_ = &form;
  window_ = Win32WindowOf(form.Window());
  if (window_ != nullptr) {
    handle_ = window_->Handle();
    window_->SetMessageFilter(
        [this](UINT message, WPARAM wParam, LPARAM lParam) { return Message(message, wParam, lParam); });
  }
  form.SetDelivery([this](EventKind kind, const TForm::Handler& handler) { Deliver(kind, handler); });
  form.DeliverCreate();
}

void Shell::Deliver(EventKind kind, const TForm::Handler& handler) {
  if (quitRequested_) return;
  if (kind == EventKind::Tick) {
    // Input and a redraw that wait come before a tick.
    BeforeTick();
    if (quitRequested_) return;
  }
  ++running_;
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(FromUtf8(error.what()));
  } catch (...) {
    ReportError(u"Unknown error");
  }
  --running_;
  if (quitRequested_ && running_ == 0) DropRedraws();
}

void Shell::ReportError(TextView message) {
  ShowErrorBox(programTitle_, message);
  // The box took the activation; the game window takes it back.
  if (handle_ != nullptr && IsWindowVisible(handle_)) {
    SetForegroundWindow(handle_);
    SetFocus(handle_);
  }
}

void Shell::PressKey(Word key) {
  if (form_ != nullptr && handle_ != nullptr && GetForegroundWindow() == handle_)
    form_->DeliverKeyDown(key, 0);
}

void Shell::ShowMainWindow() {
  if (quitRequested_ || handle_ == nullptr) return;
  isMainWindow_ = true;
  ShowWindow(handle_, show_);
  SetForegroundWindow(handle_);
  SetFocus(handle_);
  UpdateWindow(handle_);
}

void Shell::Repaint(TControl& object) {
  object.Repaint();
}

void Shell::Pause(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
}

void Shell::Close() {
  if (!isMainWindow_) {
    // Not yet the main window: it is only hidden, and it has not been shown.
    if (handle_ != nullptr) ShowWindow(handle_, SW_HIDE);
    return;
  }
  Quit();
}

void Shell::EndSession() {
  Quit();
}

void Shell::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  // Ends every loop that runs, an error box's included.
  PostQuitMessage(0);
  // A handler that made the request still shows what it forces onto the screen.
  if (running_ == 0) DropRedraws();
}

void Shell::DropRedraws() {
  if (window_ != nullptr) window_->StopPainting();
}

std::optional<LRESULT> Shell::Message(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // With Alt held: the key handler sees it, and the system then takes
      // its own keys, Alt+F4 among them.
      KeyDown(wParam);
      return std::nullopt;
    case WM_PAINT:
      // A redraw that the loop takes comes after the input that waits.
      if (running_ == 0 && !quitRequested_) TakeWaitingInput();
      return std::nullopt;
    case WM_CLOSE:
      // The window stays as it is until the program ends.
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) EndSession();
      return 0;
    default:
      return std::nullopt;
  }
}

void Shell::KeyDown(WPARAM key) {
  // Tab is used up by the window's focus handling, though nothing takes focus.
  if (key == VK_TAB && !Down(VK_CONTROL)) return;
  if (form_ != nullptr) form_->DeliverKeyDown(static_cast<Word>(key), HeldModifiers());
}

// All but the window's paint and timers: keys, mouse, and what the window
// system posts, a close among them. Under Wine the X server's events become
// messages only when asked for, after a paint or a timer that is due.
void Shell::TakeWaitingInput() {
  constexpr std::pair<UINT, UINT> kTaken[] = {
      {0, WM_PAINT - 1}, {WM_PAINT + 1, WM_TIMER - 1}, {WM_TIMER + 1, std::numeric_limits<UINT>::max()}};
  MSG message;
  bool took = true;
  while (took && !quitRequested_) {
    took = false;
    for (const auto& [first, last] : kTaken) {
      if (quitRequested_ || !PeekMessageW(&message, handle_, first, last, PM_REMOVE)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
      took = true;
    }
  }
}

void Shell::BeforeTick() {
  if (handle_ == nullptr) return;
  TakeWaitingInput();
  if (inputPoll_ && !quitRequested_) inputPoll_();
  // The keys' handlers mark areas of their own, hence last.
  if (!quitRequested_) RedrawWindow(handle_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace vipsor
