// Makes the game's sounds: every effect as WAV, the two score loops and one recording per fact
// and story text as Ogg Vorbis.
// Usage: sc_soundgen --out CONTENT_DIR --facts FACTS_FILE [--jobs N]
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
  std::string out, facts_file;
  int jobs = 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--out")
      out = value;
    else if (key == "--facts")
      facts_file = value;
    else if (key == "--jobs")
      jobs = std::max(1, std::atoi(value.c_str()));
  }
  if (out.empty() || facts_file.empty()) {
    std::fprintf(stderr, "usage: sc_soundgen --out CONTENT_DIR --facts FACTS_FILE [--jobs N]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  namespace fs = std::filesystem;
  const fs::path sounds = fs::path(out) / "sounds";
  fs::create_directories(sounds);
  for (std::string_view name : sounds::effects) {
    const std::string path = (sounds / (std::string(name) + ".wav")).string();
    if (!write_wav(path, make_effect(name))) {
      std::fprintf(stderr, "sc_soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  for (std::string_view name : sounds::scores) {
    const std::string base = (sounds / std::string(name)).string();
    if (!write_wav(base + ".wav", make_score(name)) ||
        !encode_ogg(base + ".wav", base + ".ogg", 1)) {
      std::fprintf(stderr, "sc_soundgen: cannot make %s.ogg (is oggenc installed?)\n",
                   base.c_str());
      return 1;
    }
    fs::remove(base + ".wav");
  }
  fun_fact_catalogue facts;
  std::string error;
  if (!facts.load(facts_file, error)) {
    std::fprintf(stderr, "sc_soundgen: %s: %s\n", facts_file.c_str(), error.c_str());
    return 1;
  }
  if (!make_readings(every_text(facts), out, jobs, error)) {
    std::fprintf(stderr, "sc_soundgen: %s (is espeak-ng installed?)\n", error.c_str());
    return 1;
  }
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sc_soundgen: sounds made in %.1f s\n", secs);
  return 0;
}
