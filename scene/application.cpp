/*
 * Builds the program's title and error texts from their parts, without calling the system itself.
 */
#include "application.h"

#include <cstdint>

namespace vipsor {

Text ProgramTitle(TextView executableName, const LowerCase& lower) {
  // With no "." the whole name is kept. "MyGame.exe" gives "Mygame", and ".exe" gives an empty
  // title.
  const TextView name = executableName.substr(0, executableName.find(u'.'));
  if (name.empty()) return Text();
  // Appended, not joined with +, which gcc 12 at -O3 takes for an overlapping copy.
  Text title(name.substr(0, 1));
  title += lower(name.substr(1));
  return title;
}

Text ErrorBoxText(TextView message) {
  // "Failed" gets a ".", but "Failed!" does not, as "!" comes before ".".
  if (!message.empty() && message.back() > u'.') return Text(message) + u'.';
  return Text(message);
}

Text ApplicationErrorText(TextView kind, TextView module, const void* address, TextView message) {
  // The address in 16 upper-case hexadecimal digits.
  auto where = reinterpret_cast<std::uintptr_t>(address);
  Text digits(16, u'0');
  // Filled from the right, so 0x1A2B ends in 1A2B after twelve zeros.
  for (auto at = digits.rbegin(); at != digits.rend() && where != 0; ++at, where >>= 4)
    *at = u"0123456789ABCDEF"[where & 0xF];
  const bool needsEnd = !message.empty() && message.back() != u'.';
  Text text = u"Exception ";
  text.append(kind).append(u" in module ").append(module).append(u" at ").append(digits).append(u".\r\n");
  text.append(message).append(needsEnd ? u"." : u"").append(u"\r\n");
  return text;
}

}  // namespace vipsor
