// Makes the game's sounds: every effect and the two score loops as WAV, and the list of texts to
// read aloud; encode.sh then packs effects and scores and records the readings as Ogg Vorbis.
// The effects are written as NAME.effect.wav, so the packer knows them from other WAV files.
// Usage: sc_soundgen --out CONTENT_DIR --facts FACTS_FILE --lexicon LEXICON --list READINGS_LIST
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/facts/fun_fact_catalogue.hpp"
#include "game/sounds.hpp"
#include "sound_set.hpp"

namespace {

using namespace sc;
using namespace sc::soundgen;

std::vector<std::string> every_text(const fun_fact_catalogue& facts) {
  std::vector<std::string> out;
  for (const std::string& key : facts.keys()) {
    const std::string* entry = facts.entry(key);
    long n = 0;
    for (char c : *entry) n += c == '|';
    for (long i = 0; i + 1 < n; ++i)
      if (auto f = facts.get(key, i)) out.push_back(*f);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, facts_file, lexicon_file, list;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--out")
      out = value;
    else if (key == "--facts")
      facts_file = value;
    else if (key == "--list")
      list = value;
    else if (key == "--lexicon")
      lexicon_file = value;
  }
  if (out.empty() || facts_file.empty() || lexicon_file.empty() || list.empty()) {
    std::fprintf(stderr,
                 "usage: sc_soundgen --out CONTENT_DIR --facts FACTS_FILE --lexicon LEXICON "
                 "--list READINGS_LIST\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  namespace fs = std::filesystem;
  const fs::path sounds = fs::path(out) / "sounds";
  fs::create_directories(sounds);
  for (std::string_view name : sounds::effects) {
    const std::string path = (sounds / (std::string(name) + ".effect.wav")).string();
    if (!write_wav(path, make_effect(name))) {
      std::fprintf(stderr, "sc_soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  for (std::string_view name : sounds::scores) {
    const std::string path = (sounds / (std::string(name) + ".wav")).string();
    if (!write_wav(path, make_score(name))) {
      std::fprintf(stderr, "sc_soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  fun_fact_catalogue facts;
  std::string error;
  if (!facts.load(facts_file, error)) {
    std::fprintf(stderr, "sc_soundgen: %s: %s\n", facts_file.c_str(), error.c_str());
    return 1;
  }
  lexicon lex;
  if (!load_lexicon(lexicon_file, lex, error)) {
    std::fprintf(stderr, "sc_soundgen: %s: %s\n", lexicon_file.c_str(), error.c_str());
    return 1;
  }
  if (!write_reading_list(every_text(facts), lex, list)) {
    std::fprintf(stderr, "sc_soundgen: cannot write %s\n", list.c_str());
    return 1;
  }
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sc_soundgen: effects and scores synthesised in %.1f s\n", secs);
  return 0;
}
