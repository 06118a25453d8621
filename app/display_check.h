#pragma once

#include <QString>
#include <optional>

namespace vipsor {

// Why Qt would not be able to open a window on this display, checked before
// Qt would abort over it: the X display cannot be reached.
std::optional<QString> DisplayProblem();

}  // namespace vipsor
