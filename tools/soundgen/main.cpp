// Makes the game's sounds: every effect and the two score loops as WAV, and the list of texts to
// read aloud; encode.sh then packs effects and scores and records the readings as Ogg Vorbis.
// The effects are written as NAME.effect.wav, so the packer knows them from other WAV files.
// Usage: sc_soundgen --out CONTENT_DIR --facts FACTS_FILE --missions MISSIONS_FILE
//                    --lexicon LEXICON --list READINGS_LIST [--po PO_DIR]
// With --po, every language of the table that has a voice and a catalogue there gets its own
// list (READINGS_LIST's name with _CODE), read with lexicon_CODE.txt beside LEXICON when there
// is one, and a line "CODE<tab>VOICE<tab>LIST" in READINGS_LIST's name with .languages, for
// speak_languages.sh.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/facts/fun_fact_catalogue.hpp"
#include "game/sounds.hpp"
#include "missions/mission_book.hpp"
#include "missions/mission_speech.hpp"
#include "missions/mission_translation.hpp"
#include "sound_set.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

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

bool read_text_file(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// Every text read aloud in one language: its facts and stories, and its missions' sentences.
std::vector<std::string> texts_of(const fun_fact_catalogue& facts, const mission_book& book) {
  std::vector<std::string> texts = every_text(facts);
  for (const mission& m : book.missions)
    for (std::string& t : spoken_texts(m)) texts.push_back(std::move(t));
  return texts;
}

// The lists of the other languages; false (the reason printed) when a catalogue or a lexicon
// that is there cannot be read, so a broken file fails the build instead of going unheard.
bool write_language_lists(const std::string& po_dir, const std::string& lexicon_file,
                          const std::string& list, const fun_fact_catalogue& facts,
                          const mission_book& book) {
  namespace fs = std::filesystem;
  const std::string stem = list.substr(0, list.rfind(".list"));
  std::string index;
  for (const language& l : languages()) {
    if (l.code == english().code || l.voice.empty()) continue;
    const std::string code(l.code);
    const fs::path po = fs::path(po_dir) / (code + ".po");
    if (!fs::exists(po)) continue;
    std::string text, error;
    catalogue c;
    if (!read_text_file(po.string(), text) || !c.load(text, error)) {
      std::fprintf(stderr, "sc_soundgen: %s: cannot read %s\n", po.string().c_str(), error.c_str());
      return false;
    }
    lexicon lex;
    const fs::path own = fs::path(lexicon_file).parent_path() / ("lexicon_" + code + ".txt");
    if (fs::exists(own) && !load_lexicon(own.string(), lex, error)) {
      std::fprintf(stderr, "sc_soundgen: %s: %s\n", own.string().c_str(), error.c_str());
      return false;
    }
    set_current_catalogue(std::move(c));
    fun_fact_catalogue translated = facts;
    translated.translate(current_catalogue());
    mission_book missions = book;
    translate_missions(missions, current_catalogue());
    const std::vector<std::string> texts = texts_of(translated, missions);
    set_current_catalogue(catalogue{});
    const std::string own_list = stem + "_" + code + ".list";
    if (!write_reading_list(texts, lex, own_list, l.code, l.voice)) {
      std::fprintf(stderr, "sc_soundgen: cannot write %s\n", own_list.c_str());
      return false;
    }
    index += code + "\t" + std::string(l.voice) + "\t" + own_list + "\n";
  }
  const std::string index_file = stem + ".languages";
  std::FILE* f = std::fopen(index_file.c_str(), "wb");
  const bool ok = f != nullptr && std::fwrite(index.data(), 1, index.size(), f) == index.size();
  if (f != nullptr && std::fclose(f) != 0) return false;
  if (!ok) std::fprintf(stderr, "sc_soundgen: cannot write %s\n", index_file.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, facts_file, missions_file, lexicon_file, list, po_dir;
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
    else if (key == "--missions")
      missions_file = value;
    else if (key == "--po")
      po_dir = value;
  }
  if (out.empty() || facts_file.empty() || missions_file.empty() || lexicon_file.empty() ||
      list.empty()) {
    std::fprintf(stderr,
                 "usage: sc_soundgen --out CONTENT_DIR --facts FACTS_FILE --missions MISSIONS_FILE "
                 "--lexicon LEXICON --list READINGS_LIST [--po PO_DIR]\n");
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
  // The game's own missions must load whole: a mission left out would go unrecorded.
  std::string mission_text;
  mission_book book;
  std::vector<std::string> problems;
  if (!read_text_file(missions_file, mission_text)) {
    std::fprintf(stderr, "sc_soundgen: cannot read %s\n", missions_file.c_str());
    return 1;
  }
  read_missions(mission_text, missions_file, book, problems);
  if (!problems.empty() || book.missions.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "sc_soundgen: %s\n", p.c_str());
    std::fprintf(stderr, "sc_soundgen: %s: no usable missions\n", missions_file.c_str());
    return 1;
  }
  if (!write_reading_list(texts_of(facts, book), lex, list)) {
    std::fprintf(stderr, "sc_soundgen: cannot write %s\n", list.c_str());
    return 1;
  }
  if (!po_dir.empty() && !write_language_lists(po_dir, lexicon_file, list, facts, book)) return 1;
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sc_soundgen: effects and scores synthesised in %.1f s\n", secs);
  return 0;
}
