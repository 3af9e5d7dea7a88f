// Small routines on UTF-8 text that the game's handlers call: cutting the typed-out autopilot
// caption, picking one fact out of an entry, and wrapping at a character width.
// Lengths, positions and counts are in characters (code points), positions 1-based.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sc {

// s without the white space (spaces, tabs, line ends) at either end.
std::string_view trimmed(std::string_view s);

// Number of characters: every byte that does not continue a multi-byte sequence starts one,
// so malformed text still gives a count instead of failing.
std::size_t utf8_length(std::string_view s);

// The first n characters of s; for n < 0, s without its last -n characters.
std::string string_left(std::string_view s, long n);
// The same stretch as a view into s, for callers that cut text every frame.
std::string_view string_left_view(std::string_view s, long n);

// Position of the n-th occurrence of the single character c in s, or -1 (also for n < 1 and
// for a c that is not exactly one character).
long find_char(std::string_view s, long n, std::string_view c);

// The section-th field of s split at separator, counted from 1 (below 1 counts as 1); empty
// fields count, and a missing field is empty.
std::string string_get_part(std::string_view s, long section, std::string_view separator);
std::string_view string_get_part_view(std::string_view s, long section, std::string_view separator);

// s wrapped with brk so that no line is longer than width characters; existing breaks stay,
// the space at each wrap is dropped, and a word longer than width is cut only when cut is set.
// A width below 1 wraps as 1, and an empty brk never matches, so the routine always ends.
std::string string_wordwrap(std::string_view s, long width, std::string_view brk, bool cut);

}  // namespace sc
