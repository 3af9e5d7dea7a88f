// Where the recording of a text read aloud lives: named by a hash of the text itself, so a
// changed fact gets a new recording and the game and the generator agree without a table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

// Changing the voice or its settings changes every name, so no old recording is kept by mistake.
inline constexpr std::string_view k_reading_voice = "en-gb+robosoft s150 p35 v1";

// The text as spoken: line ends and runs of spaces become one space, the ends trimmed; a fact
// that differs only in its line breaks is the same recording.
inline std::string reading_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool space = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (space) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// "readings/<16 hex digits>.ogg" under the content folder (FNV-1a 64 of voice and text).
inline std::string reading_file(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  mix(k_reading_voice);
  mix("\n");
  mix(reading_text(text));
  static constexpr char k_hex[] = "0123456789abcdef";
  std::string name = "readings/";
  for (int i = 60; i >= 0; i -= 4) name += k_hex[(h >> i) & 0xF];
  return name + ".ogg";
}

}  // namespace sc
