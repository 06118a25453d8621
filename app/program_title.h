#pragma once

#include <QString>

namespace vipsor {

// The program's title from its executable's path, with Qt's lower case; see
// scene/application.h.
QString ProgramTitle(const QString& executablePath);

}  // namespace vipsor
