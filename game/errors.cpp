/*
 * Turns a system error code into the text of a file error; a code with no case here shows its
 * number, so kSharingViolation gives "I/O error 32".
 */
#include "errors.h"

namespace vipsor {

std::string InOutErrorMessage(int errorCode) {
  switch (errorCode) {
    case kFileNotFound:
      return "File not found";
    case kPathNotFound:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(errorCode);
  }
}

}  // namespace vipsor
