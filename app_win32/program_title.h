#pragma once

#include "scene/text.h"

namespace vipsor {

// The file name of the program's own exe, without its folder.
Text ExecutableName();

// The program's title from that name, with the system's lower case; see
// scene/application.h.
Text ProgramTitleOf(TextView executableName);

}  // namespace vipsor
