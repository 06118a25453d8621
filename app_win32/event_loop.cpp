#include "event_loop.h"

#include "platform/win32/windows_api.h"
#include "shell.h"

namespace vipsor {

int RunEventLoop(const Shell& shell) {
  MSG message;
  // The request may come from a handler of the message just taken: checked
  // at every fetch, before anything more is handled.
  while (!shell.QuitRequested() && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (shell.QuitRequested()) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace vipsor
