#include "error_box.h"

#include "platform/win32/win32_text.h"
#include "platform/win32/windows_api.h"
#include "scene/application.h"

namespace vipsor {

void ShowErrorBox(TextView title, TextView message) {
  // Owned by no window and modal for the thread: every window of the game
  // is disabled while it is open.
  MessageBoxW(nullptr, WideString(ErrorBoxText(message)).c_str(), WideString(title).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void ShowFatalError(TextView report) {
  MessageBoxW(nullptr, WideString(report).c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace vipsor
