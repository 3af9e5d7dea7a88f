/*
 * Turns bytes of unknown encoding into UTF-8: a byte-order mark decides first, then a strict UTF-8
 * check, and Windows-1252 takes whatever is left. That order matters, because the Windows-1252
 * reading accepts every byte and so can never fail. Both converters write through append_utf8,
 * which does not check its value, so they must keep surrogates away from it.
 */
#include "missions/file_encoding.hpp"

#include <cstdint>

namespace sc {

namespace {

constexpr char32_t k_replacement = 0xFFFD;

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the well-formed sequence starting at i, or 0.
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
  } else {
    // A stray continuation byte (0x80..0xBF), 0xC0 or 0xC1, which could only start overlong forms,
    // or 0xF5 and up, past U+10FFFF.
    return 0;
  }
  // Must come before the reads below, since b does not check its index.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

std::string from_utf16(std::string_view s, bool big_endian) {
  std::string out;
  out.reserve(s.size());
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    return big_endian ? (a << 8 | b) : (b << 8 | a);
  };
  std::size_t i = 0;
  for (; i + 1 < s.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
      const char32_t v = unit(i + 2);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
        // extra step after it skips the second half.
        append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner becomes U+FFFD, and the unit after it is still read on its
    // own in the next turn.
    append_utf8(out, u >= 0xD800 && u <= 0xDFFF ? k_replacement : u);
  }
  if (i < s.size()) append_utf8(out, k_replacement);  // an odd byte at the end
  return out;
}

// Windows-1252's 0x80..0x9F; the five bytes it leaves undefined read as themselves, as
// Windows' own conversion does.
constexpr char16_t k_cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string from_cp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes outside the table equal their code points: 0xE9 becomes U+00E9, written C3 A9, while
    // 0x80 goes through the table to U+20AC, written E2 82 AC.
    append_utf8(out, c >= 0x80 && c <= 0x9F ? k_cp1252_high[c - 0x80] : c);
  }
  return out;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  // substr clamps to the text's length, so a file shorter than the mark simply does not match.
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8_sequence(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

decoded_text decode_file_text(std::string_view bytes) {
  if (starts_with(bytes, "\xEF\xBB\xBF"))
    bytes.remove_prefix(3);
  else if (starts_with(bytes, "\xFF\xFE"))
    return {from_utf16(bytes.substr(2), false), "UTF-16"};
  else if (starts_with(bytes, "\xFE\xFF"))
    return {from_utf16(bytes.substr(2), true), "UTF-16"};
  // Plain ASCII and an empty file pass here unchanged. Text that fails after a UTF-8 mark is read
  // as Windows-1252 without the mark.
  if (valid_utf8(bytes)) return {std::string(bytes), ""};
  return {from_cp1252(bytes), "Windows-1252"};
}

}  // namespace sc
