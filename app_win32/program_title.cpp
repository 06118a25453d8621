/*
 * Asks Windows for the path of the running exe and keeps what follows the last slash, then passes
 * a given name to the shared title rule along with a lower-casing step done by the system.
 */
#include "program_title.h"

#include <vector>

#include "platform/win32/win32_text.h"
#include "platform/win32/windows_api.h"
#include "scene/application.h"

namespace vipsor {

Text ExecutableName() {
  // The path may be longer than MAX_PATH; the buffer grows until it fits.
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length = 0;
  for (;;) {
    length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that was cut off returns the full buffer size, so only a smaller length is complete.
    // A failed call returns 0, which ends the loop too.
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  const Text full = FromWide(path.data(), length);
  const std::size_t slash = full.find_last_of(u"\\/");
  return slash == Text::npos ? full : full.substr(slash + 1);
}

Text ProgramTitleOf(TextView executableName) {
  return ProgramTitle(executableName, [](TextView text) {
    Text lower(text);
    if (!lower.empty())
      CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
    return lower;
  });
}

}  // namespace vipsor
