#include "text/string_helpers.hpp"

#include <cctype>

namespace sc {

namespace {

bool starts_char(std::string_view s, std::size_t i) {
  return i == 0 || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

// Byte index just past the character that begins at i.
std::size_t char_end(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  while (j < s.size() && !starts_char(s, j)) ++j;
  return j;
}

// Byte offset just past the first k characters (all of s when it has fewer).
std::size_t offset_of(std::string_view s, std::size_t k) {
  std::size_t i = 0;
  for (; k > 0 && i < s.size(); --k) i = char_end(s, i);
  return i;
}

bool is_one_char(std::string_view c) {
  return !c.empty() && char_end(c, 0) == c.size();
}

}  // namespace

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) n += starts_char(s, i) ? 1 : 0;
  return n;
}

std::string_view string_left_view(std::string_view s, long n) {
  if (n >= 0) return s.substr(0, offset_of(s, static_cast<std::size_t>(n)));
  // Written so that the most negative long does not overflow on negation.
  const std::size_t drop = static_cast<std::size_t>(-(n + 1)) + 1;
  const std::size_t len = utf8_length(s);
  if (drop >= len) return {};
  return s.substr(0, offset_of(s, len - drop));
}

std::string string_left(std::string_view s, long n) {
  return std::string(string_left_view(s, n));
}

long find_char(std::string_view s, long n, std::string_view c) {
  if (n < 1 || !is_one_char(c)) return -1;
  long pos = 0, seen = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t j = char_end(s, i);
    ++pos;
    if (s.substr(i, j - i) == c && ++seen == n) return pos;
    i = j;
  }
  return -1;
}

std::string_view string_get_part_view(std::string_view s, long section,
                                      std::string_view separator) {
  if (!is_one_char(separator)) return {};
  if (section < 1) section = 1;
  long field = 1;
  std::size_t field_start = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t j = char_end(s, i);
    if (s.substr(i, j - i) == separator) {
      if (field == section) return s.substr(field_start, i - field_start);
      ++field;
      field_start = j;
    }
    i = j;
  }
  return field == section ? s.substr(field_start) : std::string_view{};
}

std::string string_get_part(std::string_view s, long section, std::string_view separator) {
  return std::string(string_get_part_view(s, section, separator));
}

std::string string_wordwrap(std::string_view s, long width, std::string_view brk, bool cut) {
  // A width of 0 with cut set would never consume a word, and an empty brk would be found
  // forever at position 1; both would hang the caller.
  const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
  std::string out;
  out.reserve(s.size() + s.size() / w * brk.size() + brk.size());
  while (!s.empty()) {
    while (!brk.empty()) {
      const std::size_t at = s.find(brk);
      if (at == std::string_view::npos || utf8_length(s.substr(0, at)) > w) break;
      out.append(s.substr(0, at + brk.size()));
      s.remove_prefix(at + brk.size());
    }

    std::string_view take = s;
    std::size_t consume = s.size();
    if (utf8_length(s) > w) {
      const std::size_t space = s.substr(0, offset_of(s, w + 1)).rfind(' ');
      if (space != std::string_view::npos) {
        take = s.substr(0, space);
        consume = space + 1;
      } else if (cut) {
        take = s.substr(0, offset_of(s, w));
        consume = take.size();
      } else if (const std::size_t first = s.find(' '); first != std::string_view::npos) {
        take = s.substr(0, first);
        consume = first + 1;
      }
    }
    out.append(take);
    out.append(brk);
    s.remove_prefix(consume);
  }
  if (out.size() >= brk.size()) out.resize(out.size() - brk.size());
  return out;
}

}  // namespace sc
