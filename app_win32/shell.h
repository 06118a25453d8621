#pragma once

#include <functional>
#include <optional>

#include "game/host.h"
#include "platform/win32/windows_api.h"
#include "scene/event_sink.h"
#include "scene/form.h"
#include "scene/gamepad_host.h"
#include "scene/keys.h"
#include "scene/text.h"

namespace vipsor {

class Win32Window;

// Hosts the game window: delivers its events one at a time, keys and a due
// redraw before a waiting tick, shows every error that leaves a handler, and
// ends the event loop when the window is closed or the session ends.
class Shell final : public GameHost, public GamepadHost, private WaitingWork {
 public:
  // `show` is how the program was asked to show its window (wWinMain's).
  Shell(Text programTitle, int show);

  // Takes over the window's events and its messages, and delivers its create
  // event.
  void Attach(TForm& form);
  void ReportError(TextView message);
  // The window becomes the main window, so that a close request ends the
  // program from now on, and is shown, activated and drawn in its starting
  // state before any tick is taken.
  void ShowMainWindow();
  bool QuitRequested() const { return events_.QuitRequested(); }
  // The session ends: as a close request, except that it ends the program
  // also before the window has become the main window.
  void EndSession();

  // GameHost
  void Repaint(TControl& object) override;
  void Pause(int milliseconds) override;
  void Close() override;

  // GamepadHost: a pad's key goes to the key handler without modifiers, and
  // only while the game window is the active window.
  void PressKey(Word key) override;
  void SetInputPoll(std::function<void()> poll) override { inputPoll_ = std::move(poll); }

 private:
  // WaitingWork: the order is the sink's.
  void TakeInput() override;
  void DrawRedraw() override;
  void EndLoop() override;
  void DropRedraws() override;
  void ShowError(TextView message) override;

  std::optional<LRESULT> Message(UINT message, WPARAM wParam, LPARAM lParam);
  void KeyDown(WPARAM key);
  // The input waiting for the game window, each to its handler.
  void TakeWaitingInput();

  const Text programTitle_;
  const int show_;
  std::function<void()> inputPoll_;
  TForm* form_ = nullptr;
  Win32Window* window_ = nullptr;
  HWND handle_ = nullptr;
  EventSink events_{*this};
  bool isMainWindow_ = false;
};

}  // namespace vipsor
