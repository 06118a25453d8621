// How doctest shows the scene's values and lists of them when a check fails.
#pragma once

#include <doctest/doctest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recording_canvas.h"
#include "scene/geometry.h"
#include "scene/text.h"

namespace vipsor {

// Turns values into text for failed checks. The stream operators sit in the namespace of the types
// they print, where argument-dependent lookup finds them, and the StringMaker specialisations
// cover strings and vectors.
inline std::ostream& operator<<(std::ostream& out, Point point) {
  return out << testing::Written(point);
}
inline std::ostream& operator<<(std::ostream& out, Size size) {
  return out << testing::Written(size);
}
inline std::ostream& operator<<(std::ostream& out, const Rect& box) {
  return out << testing::Written(box);
}

}  // namespace vipsor

namespace doctest {

template <>
struct StringMaker<std::u16string> {
  // The String copies the characters, so the temporary behind c_str() may go.
  static String convert(const std::u16string& text) { return ("u\"" + vipsor::ToUtf8(text) + "\"").c_str(); }
};

template <>
struct StringMaker<std::string> {
  static String convert(const std::string& text) { return ("\"" + text + "\"").c_str(); }
};

// {a, b, c}
template <class T>
struct StringMaker<std::vector<T>> {
  static String convert(const std::vector<T>& items) {
    String shown = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) shown += ", ";
      // Each item goes through doctest's own conversion, so strings come out quoted; an empty list
      // shows as {}.
      shown += toString(items[i]);
    }
    return shown + "}";
  }
};

}  // namespace doctest
