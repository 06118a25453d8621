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

// System error codes of the conditions that have messages of their own.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kSharingViolation = 32;

// The message of a failed file operation, by system error code.
std::string InOutErrorMessage(int errorCode);

}  // namespace vipsor
