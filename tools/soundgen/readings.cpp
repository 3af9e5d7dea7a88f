// The list of texts the ship's computer reads: each fact and story as it will be spoken, with
// the file its recording goes to. encode.sh speaks and packs the ones not yet recorded.
#include <cctype>
#include <cstdio>
#include <set>

#include "platform/reading_name.hpp"
#include "sound_set.hpp"

namespace sc::soundgen {

namespace {

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

// The lexicon's words first (its units must win over the plain " km" below), then the symbols
// the voice would spell out or skip, in words a child hears in class. encode.sh records again
// every text whose spoken form changed.
std::string spoken(const lexicon& lex, std::string_view text) {
  std::string s = apply_lexicon(lex, reading_text(text));
  replace_all(s,
              "\xC2\xB0"
              "C",
              " degrees Celsius");
  replace_all(s, "\xC2\xB0", " degrees");
  replace_all(s, "\xC3\x97", " times ");
  replace_all(s, "\xE2\x80\x99", "'");
  replace_all(s, " km", " kilometres");
  replace_all(s, "\t", " ");
  return s;
}

std::string spoken_in_language(const lexicon& lex, std::string_view text) {
  // The spaces first, so a unit after a no-break space is a word of its own for the lexicon.
  std::string s = reading_text(text);
  constexpr std::string_view k_nbsp = "\xC2\xA0";
  for (std::size_t at = s.find(k_nbsp); at != std::string::npos; at = s.find(k_nbsp, at)) {
    const bool in_figure = at > 0 && at + 2 < s.size() &&
                           std::isdigit(static_cast<unsigned char>(s[at - 1])) != 0 &&
                           std::isdigit(static_cast<unsigned char>(s[at + 2])) != 0;
    s.replace(at, k_nbsp.size(), in_figure ? "" : " ");
  }
  s = apply_words(lex, s);
  replace_all(s, "\xE2\x80\x99", "'");
  replace_all(s, "\t", " ");
  return s;
}

bool write_reading_list(const std::vector<std::string>& texts, const lexicon& lex,
                        const std::string& path, std::string_view language,
                        std::string_view voice) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool english = language.empty();
  std::set<std::string> done;
  bool ok = true;
  for (const std::string& t : texts) {
    const std::string file = reading_file(t, language, voice);
    if (!done.insert(file).second) continue;
    const std::string line =
        file + "\t" + (english ? spoken(lex, t) : spoken_in_language(lex, t)) + "\n";
    ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace sc::soundgen
