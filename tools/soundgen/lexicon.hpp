// The pronunciation lexicon: how the voice is to say the words it would say wrong, read from
// content/text/lexicon_<language>.txt and applied to each text before it is recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sc::soundgen {

struct lexicon_entry {
  std::string written, spoken, phonemes;
};

struct lexicon {
  std::vector<lexicon_entry> entries;
};

// Reads "written | spoken | phonemes" lines ('#' comments, blank lines skipped). False, with
// the line and why in `error`, when a line is not of that form or the file cannot be read.
bool load_lexicon(const std::string& path, lexicon& out, std::string& error);

// The text as the voice gets it: capitals said as words, every entry's written form replaced
// by its spoken one (whole words only), years said as years.
std::string apply_lexicon(const lexicon& lex, std::string_view text);
// Another language's: capitals said as words and the entries' words replaced; its voice says
// its own years.
std::string apply_words(const lexicon& lex, std::string_view text);

}  // namespace sc::soundgen
