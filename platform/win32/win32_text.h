#pragma once

#include <string>

#include "scene/text.h"

namespace vipsor {

// Windows' wide characters are UTF-16, as the scene's texts are.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// The scene's text as Windows takes it, sharing its characters: not ended by
// a zero, so only for calls that take a length.
inline const wchar_t* WideView(TextView text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

// A copy ended by a zero.
inline std::wstring WideString(TextView text) {
  return std::wstring(WideView(text), text.size());
}

inline Text FromWide(const wchar_t* text, std::size_t length) {
  return Text(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace vipsor
