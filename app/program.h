#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "game/host.h"
#include "gamepad/pad_devices.h"
#include "scene/form.h"

namespace vipsor {

// The whole program: start-up, the event loop, and the exit code. The
// gamepads start once `anyPad` says one may be attached.
int RunProgram(int argc, char** argv, const PadFinder& anyPad = PadDeviceAttached);

// Builds the game window for the host that will run it.
using WindowMaker = std::function<std::unique_ptr<TForm>(GameHost& host, Platform& platform)>;

// The program once the application runs: builds the window, delivers its
// create event, shows it and runs the event loop. Returns the exit code: 0
// once the window has closed, 1 after an error while building it, which is
// reported in the "Application Error" box. `module` is the executable's name.
int RunGame(const QString& module, const WindowMaker& makeWindow,
            const PadFinder& anyPad = PadDeviceAttached);

}  // namespace vipsor
