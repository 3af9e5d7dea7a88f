// Text walked one code point at a time, by every part that reads UTF-8 for drawing: the layout,
// the shaper and the grapheme clusters. Inline, so that every library that walks text has it
// without linking the shaper (the teacher's page links the catalogue alone).
#pragma once

#include <cstddef>
#include <string_view>

namespace sc {

// The codepoint at byte i, advancing i past it; malformed bytes read as U+FFFD, one byte each.
inline char32_t next_codepoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) > s.size()) return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra);
  return cp;
}

}  // namespace sc
