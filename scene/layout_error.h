#pragma once

#include <stdexcept>

namespace vipsor {

// A layout that cannot be built: a name it lacks, a picture that does not
// load. The game cannot start without its whole window.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vipsor
