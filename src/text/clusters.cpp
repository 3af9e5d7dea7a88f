#include "text/clusters.hpp"

#include "render/shaping/utf8.hpp"

namespace sc {

namespace {

void encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Marks that never start a cluster: combining diacritics, Arabic harakat, the Indic scripts'
// vowel signs, nasal signs and virama, joiners and variation selectors.
bool extends(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
         (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F && c != 0x093D) ||
         (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || c == 0x200C ||
         c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x3099 && c <= 0x309A);
}

bool devanagari_consonant(char32_t c) {
  return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F) || c == 0x0978 ||
         (c >= 0x0979 && c <= 0x097F);
}

// Byte offset of the end of the cluster that starts at i.
std::size_t cluster_end(std::string_view s, std::size_t i) {
  char32_t prev = next_codepoint(s, i);
  while (i < s.size()) {
    std::size_t j = i;
    const char32_t c = next_codepoint(s, j);
    // A virama joins the next consonant into a conjunct: क्ष is one letter to a reader.
    const bool joins =
        extends(c) || (prev == 0x094D && devanagari_consonant(c)) || (prev == U'\r' && c == U'\n');
    if (!joins) break;
    prev = c;
    i = j;
  }
  return i;
}

char32_t upper(char32_t c, bool turkish) {
  if (c >= 'a' && c <= 'z') return turkish && c == 'i' ? 0x130 : c - 32;
  if (c == 0xB5) return 0x39C;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  if (c >= 0x100 && c <= 0x17E && c != 0x138 && c != 0x149) {
    // Pairs run upper, lower; from 0x139 to 0x148 and 0x179 to 0x17E they start on odd points.
    const bool lower_even = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (lower_even ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c == 0x3C2) return 0x3A3;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (c >= 0x3CD && c <= 0x3CE) return c - 63;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c >= 0x460 && c <= 0x4FF && c % 2 == 1) return c - 1;
  return c;
}

}  // namespace

std::string_view clusters_left(std::string_view s, long n) {
  std::size_t i = 0;
  for (long k = 0; k < n && i < s.size(); ++k) i = cluster_end(s, i);
  return s.substr(0, i);
}

std::size_t cluster_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) i = cluster_end(s, i);
  return n;
}

void upper_case(std::string_view s, std::string& out, bool turkish) {
  out.clear();
  for (std::size_t i = 0; i < s.size();) encode(upper(next_codepoint(s, i), turkish), out);
}

}  // namespace sc
