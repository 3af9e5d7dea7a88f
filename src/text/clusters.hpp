// Text cut and cased the way a reader sees letters: by grapheme cluster (a Devanagari
// conjunct with its vowel signs, an Arabic letter with its marks), and upper-cased code point
// by code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sc {

// The first n clusters of s (all of it when it has fewer; nothing for n <= 0).
std::string_view clusters_left(std::string_view s, long n);
// How many clusters s has.
std::size_t cluster_count(std::string_view s);

// s upper-cased by code point into out (its capacity reused): ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic; `turkish` maps i to İ. Scripts without case stay as they are.
void upper_case(std::string_view s, std::string& out, bool turkish);

}  // namespace sc
