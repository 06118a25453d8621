/*
 * Finds data embedded in a module by turning the scene's name into a resource name and viewing the
 * locked bytes in place.
 */
#include "built_in.h"

namespace vipsor {

std::string ResourceNameOf(std::string_view name) {
  std::string resource;
  resource.reserve(name.size());
  for (const char c : name) {
    // Both characters become the same one, so "a/b" and "a.b" name one resource, A_B.
    if (c == '/' || c == '.') {
      resource += '_';
    } else if (c >= 'a' && c <= 'z') {
      resource += static_cast<char>(c - 'a' + 'A');
    } else {
      resource += c;
    }
  }
  return resource;
}

std::optional<HeldData> ResourceData(HMODULE module, std::string_view name) {
  const std::string resource = ResourceNameOf(name);
  const HRSRC found = FindResourceA(module, resource.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (found == nullptr) return std::nullopt;
  const HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return std::nullopt;
  // No owner is needed: the bytes stay mapped as long as the module is loaded.
  return HeldData{{static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)}, nullptr};
}

}  // namespace vipsor
