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
  form.SetEvents(&events_);
  events_.Create(form.OnCreate());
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
    events_.KeyDown(form_->OnKeyDown(), key, 0);
}

void Shell::ShowMainWindow() {
  if (QuitRequested() || handle_ == nullptr) return;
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
  events_.RequestQuit();
}

void Shell::EndSession() {
  events_.RequestQuit();
}

void Shell::TakeInput() {
  if (handle_ == nullptr) return;
  TakeWaitingInput();
  if (inputPoll_ && !QuitRequested()) inputPoll_();
}

void Shell::DrawRedraw() {
  if (handle_ != nullptr) RedrawWindow(handle_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Ends every loop that runs, an error box's included.
void Shell::EndLoop() {
  PostQuitMessage(0);
}

void Shell::DropRedraws() {
  if (window_ != nullptr) window_->StopPainting();
}

void Shell::ShowError(TextView message) {
  ReportError(message);
}

std::optional<LRESULT> Shell::Message(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      const EventSink::OneEvent event(events_);
      KeyDown(wParam);
      return 0;
    }
    case WM_SYSKEYDOWN: {
      // With Alt held: the key handler sees it, and the system then takes
      // its own keys, Alt+F4 among them, whose close belongs to this event.
      const EventSink::OneEvent event(events_);
      KeyDown(wParam);
      return DefWindowProcW(handle_, message, wParam, lParam);
    }
    case WM_PAINT:
      // A redraw that the loop takes comes after the input that waits.
      if (!events_.Busy() && !QuitRequested()) TakeWaitingInput();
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
  if (form_ != nullptr) events_.KeyDown(form_->OnKeyDown(), static_cast<Word>(key), HeldModifiers());
}

// All but the window's paint and timers: keys, mouse, and what the window
// system posts, a close among them. Under Wine the X server's events become
// messages only when asked for, after a paint or a timer that is due.
void Shell::TakeWaitingInput() {
  constexpr std::pair<UINT, UINT> kTaken[] = {
      {0, WM_PAINT - 1}, {WM_PAINT + 1, WM_TIMER - 1}, {WM_TIMER + 1, std::numeric_limits<UINT>::max()}};
  MSG message;
  bool took = true;
  while (took && !QuitRequested()) {
    took = false;
    for (const auto& [first, last] : kTaken) {
      if (QuitRequested() || !PeekMessageW(&message, handle_, first, last, PM_REMOVE)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
      took = true;
    }
  }
}

}  // namespace vipsor
