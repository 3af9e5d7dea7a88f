// Where the recording of a text read aloud lives: named by a hash of the text itself, so a
// changed fact gets a new recording and the game and the generator agree without a table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

// Changing the voice or its settings changes every name, so no old recording is kept by mistake.
// Every language's voice speaks with the same settings, after its own espeak-ng voice name.
inline constexpr std::string_view k_reading_settings = "+robosoft s150 p35 v1";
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

// "readings/<16 hex digits>.ogg" under the content folder (FNV-1a 64 of voice and text) for
// English; "readings/<language>/<16 hex digits>.ogg" in another language, with its own voice, so
// each language's readings are a folder of their own that the browser fetches from only when
// that language is chosen. `language` is a BCP 47 code ("fr", "pt-BR"); empty or English's
// ("en", "en-GB") is English.
inline std::string reading_file(std::string_view text, std::string_view language = {},
                                std::string_view voice = {}) {
  const bool english = language.empty() || language == "en" || language.starts_with("en-");
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  if (english) {
    mix(k_reading_voice);
  } else {
    mix(voice);
    mix(k_reading_settings);
  }
  mix("\n");
  mix(reading_text(text));
  static constexpr char k_hex[] = "0123456789abcdef";
  std::string name = "readings/";
  if (!english) name.append(language).append("/");
  for (int i = 60; i >= 0; i -= 4) name += k_hex[(h >> i) & 0xF];
  return name + ".ogg";
}

}  // namespace sc
