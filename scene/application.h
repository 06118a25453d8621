#pragma once

#include <functional>

#include "text.h"

// What every shell of the game does alike: the program's title and the texts
// of its error boxes.
namespace vipsor {

// The system's lower case of a text.
using LowerCase = std::function<Text(TextView)>;

// The program's title, from its executable's file name (no folder): the name
// cut at its first ".", and all but the first character in lower case. It
// captions every error box.
Text ProgramTitle(TextView executableName, const LowerCase& lower);

// The text an error box shows for a message: a "." is added when the last
// character comes after "." in character order.
Text ErrorBoxText(TextView message);

// The report of an error while the window is being built, which ends the
// program: "Exception <kind> in module <file> at <address>.\r\n<message>\r\n",
// the message ending in a "." added when it has none.
Text ApplicationErrorText(TextView kind, TextView module, const void* address, TextView message);

}  // namespace vipsor
