/*
 * Builds the quoted text in one pass over whole UTF-8 characters, so the cut never splits one; the
 * closing quote follows the dots too.
 */
#include "missions/console_quote.hpp"

#include <cstdio>

namespace sc {

std::string console_quote(std::string_view text) {
  std::string out = "\"";
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (chars == k_quote_chars) {
      out += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length, which is why the text must be valid: 0xE2 means 3
    // bytes, copied together below.
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + len > text.size()) len = text.size() - i;
    // U+0080..U+009F are C1 controls: 0xC2 followed by 0x80..0x9F.
    const bool c1 = c == 0xC2 && len == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    char esc[8];
    if (c < 0x20 || c == 0x7F) {
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      out += esc;
    } else if (c1) {
      std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
      out += esc;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
    // An escape counts as one character, though ESC adds four to the output (\x1b).
    ++chars;
  }
  return out + "\"";
}

}  // namespace sc
