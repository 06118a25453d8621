/*
 * Builds the platform and the window under a shell, then attaches, shows and runs them until the
 * loop ends. An exception while the platform or window is built becomes a fatal error report and
 * exit code 1.
 */
#include "program.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "error_box.h"
#include "event_loop.h"
#include "gamepad/gamepads.h"
#include "platform/win32/win32_platform.h"
#include "program_title.h"
#include "scene/application.h"
#include "shell.h"

namespace vipsor {
namespace {

// The demangled name comes from malloc, hence std::free as deleter. If demangling fails, the raw
// name is used.
Text KindOf(const std::type_info& kind) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), std::free);
  return FromAscii(status == 0 && name ? name.get() : kind.name());
}

int ReportFatalError(TextView kind, TextView module, TextView message) {
  ShowFatalError(ApplicationErrorText(kind, module, reinterpret_cast<const void*>(&RunProgram), message));
  return 1;
}

}  // namespace

int RunProgram(HINSTANCE instance, int show, const WindowMaker& makeWindow) {
  const Text module = ExecutableName();
  // Locals go in reverse order: the gamepads first, whose destructor still calls the shell, then
  // the form, the platform and the shell.
  Shell shell(ProgramTitleOf(module), show);
  std::unique_ptr<Win32Platform> platform;
  std::unique_ptr<TForm> form;
  try {
    platform = std::make_unique<Win32Platform>(instance);
    form = makeWindow(shell, *platform);
  } catch (const std::exception& error) {
    // Through the reference, typeid gives the type actually thrown, not std::exception.
    return ReportFatalError(KindOf(typeid(error)), module, FromUtf8(error.what()));
  } catch (...) {
    return ReportFatalError(u"unknown", module, Text());
  }
  shell.Attach(*form);
  shell.ShowMainWindow();
  // The first tick may already have closed the window behind an error box.
  if (shell.QuitRequested()) return 0;
  // Only now: loading XInput would hold the window back.
  const std::unique_ptr<Gamepads> gamepads = Gamepads::Start(shell, *platform);
  return RunEventLoop(shell);
}

}  // namespace vipsor
