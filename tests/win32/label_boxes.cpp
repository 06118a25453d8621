// Prints the game window's label boxes as GDI sizes them (see
// tools/label_boxes/label_boxes.h), in a window that is never shown:
//   label_boxes [NAME CAPTION]...
#include <cstdio>
#include <cwchar>
#include <exception>
#include <vector>

#include "game/form1.h"
#include "label_boxes.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/windows_api.h"

namespace {

// Nothing is asked of it while the window is only built.
class IdleHost final : public vipsor::GameHost {
 public:
  void Repaint(vipsor::TControl&) override {}
  void Pause(int) override {}
  void Close() override {}
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace vipsor;
  if (argc % 2 == 0) {
    std::fputs("usage: label_boxes [NAME CAPTION]...\n", stderr);
    return 2;
  }
  try {
    std::vector<label_boxes::Caption> captions;
    for (int i = 1; i + 1 < argc; i += 2) {
      captions.emplace_back(ToUtf8(FromWide(argv[i], std::wcslen(argv[i]))),
                            FromWide(argv[i + 1], std::wcslen(argv[i + 1])));
    }
    Win32Platform platform(GetModuleHandleW(nullptr));
    IdleHost host;
    TForm1 form(host, platform);
    std::fputs(label_boxes::LabelBoxes(form, captions).c_str(), stdout);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "label_boxes: %s\n", error.what());
    return 1;
  }
  return 0;
}
