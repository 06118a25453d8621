#pragma once

#include <functional>
#include <memory>

#include "game/host.h"
#include "platform/win32/windows_api.h"
#include "scene/form.h"

namespace vipsor {

// Builds the game window for the host that will run it.
using WindowMaker = std::function<std::unique_ptr<TForm>(GameHost& host, Platform& platform)>;

// The whole program: builds the window, delivers its create event, shows it
// and runs the event loop. Returns the exit code: 0 once the window has
// closed, 1 after an error while building it, which is reported in the
// "Application Error" box. `show` is wWinMain's.
int RunProgram(HINSTANCE instance, int show, const WindowMaker& makeWindow);

}  // namespace vipsor
