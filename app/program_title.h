#pragma once

#include <QString>

namespace vipsor {

// The program's title, from its executable's file name: the folder dropped,
// the name cut at its first ".", and all but the first character in lower
// case. It captions every error box.
QString ProgramTitle(const QString& executablePath);

}  // namespace vipsor
