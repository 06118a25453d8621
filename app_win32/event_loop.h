#pragma once

namespace vipsor {

class Shell;

// Takes one waiting message at a time, the system's order among them, until
// the quit request; what still waits then is dropped. Returns the exit code.
int RunEventLoop(const Shell& shell);

}  // namespace vipsor
