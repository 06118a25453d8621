/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and cuts UTF-16 text into
 * lines. The decoding loops check their input and put U+FFFD in place of what is malformed, so the
 * two append helpers get only valid code points and check nothing themselves. No state is kept
 * between calls, and bad input is replaced, not reported.
 */
#include "text.h"

namespace vipsor {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(Text& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  // U+1F600 leaves 0xF600 here, so the pair is D83D DE00: the upper ten bits, then the lower ten.
  code -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

Text FromUtf8(std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // C0 and C1 could only begin overlong forms, and F5 and up would pass U+10FFFF, so none of
    // them counts as a lead.
    const int more = lead < 0x80    ? 0
                     : lead >= 0xF5 ? -1
                     : lead >= 0xF0 ? 3
                     : lead >= 0xE0 ? 2
                     : lead >= 0xC2 ? 1
                                    : -1;
    if (more < 0 || static_cast<std::size_t>(more) > utf8.size() - at - 1) {
      out.push_back(static_cast<char16_t>(kReplacement));
      ++at;
      continue;
    }
    char32_t code = more == 0 ? lead : lead & (0x3F >> more);
    bool valid = true;
    for (int i = 1; i <= more && valid; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code each length may carry: E0 80 80 decodes to 0, below 0x800, and is refused
    // as overlong.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (!valid || code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
      out.push_back(static_cast<char16_t>(kReplacement));
      // Only the lead is skipped, so a good character after a broken sequence survives: C3 41
      // gives U+FFFD, then A.
      ++at;
      continue;
    }
    AppendUtf16(out, code);
    at += more + 1;
  }
  return out;
}

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    char32_t code = unit;
    if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] < 0xE000) {
      code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00);
      ++at;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      code = kReplacement;
    }
    AppendUtf8(out, code);
  }
  return out;
}

Text FromAscii(std::string_view ascii) {
  return Text(ascii.begin(), ascii.end());
}

std::vector<Text> SplitLines(TextView text) {
  std::vector<Text> lines;
  for (;;) {
    const std::size_t end = text.find(u"\r\n");
    lines.emplace_back(text.substr(0, end));
    // Returns before the cut below, where npos + 2 would wrap round. Empty text gives one empty
    // line, and a final CR LF leaves an empty last line.
    if (end == TextView::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

}  // namespace vipsor
