#pragma once

namespace vipsor {

// The whole program: start-up, the event loop, and the exit code.
int RunProgram(int argc, char** argv);

}  // namespace vipsor
