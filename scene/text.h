#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vipsor {

// The scene's texts are UTF-16, as the window system shows them; names are
// plain ASCII.
using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 (the layout's texts) as UTF-16; a byte that starts no valid
// sequence stands for U+FFFD.
Text FromUtf8(std::string_view utf8);
// UTF-16 as UTF-8; a lone surrogate gives U+FFFD.
std::string ToUtf8(TextView text);
// An ASCII name as a text.
Text FromAscii(std::string_view ascii);

// The lines of a text split at every CR LF.
std::vector<Text> SplitLines(TextView text);

}  // namespace vipsor
