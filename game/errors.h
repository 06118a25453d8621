#pragma once

#include <stdexcept>
#include <string>

namespace vipsor {

// The general error that a handler can raise; the shell shows its message.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed file operation, with the system error code that chose its message.
class EInOutError : public Exception {
 public:
  EInOutError(int errorCode, const std::string& message) : Exception(message), ErrorCode(errorCode) {}
  const int ErrorCode;
};

}  // namespace vipsor
