// Renders scripted play through the game's own mixer and built sounds, frame by frame as the
// game asks for them, and measures what a child would hear: clipped samples, the loudest
// moment against one fact read alone, and how long each burst lasts. Usage: sound_bench
// [CONTENT_DIR]. A measurement, not a test: docs/sound.md keeps its figures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/sounds.hpp"
#include "platform/file_io.hpp"
#include "platform/sound_decode.hpp"
#include "platform/sound_mixer.hpp"

namespace {

using namespace sc;

constexpr std::size_t k_frame = sound_mixer::k_rate / 30;
constexpr std::size_t k_wait = sound_mixer::k_rate * 4 / 10;  // a reading's 0.4 s wait

struct library {
  std::string dir;
  std::map<std::string, pcm, std::less<>> sounds;
  std::vector<pcm> readings;

  const pcm& effect(std::string_view name) {
    auto it = sounds.find(name);
    if (it == sounds.end())
      it = sounds.emplace(std::string(name), load("sounds/" + std::string(name) + ".ogg")).first;
    return it->second;
  }
  pcm load(const std::string& file) {
    std::string bytes, why;
    if (!read_regular_file(dir + file, 64u << 20, bytes, why)) {
      std::fprintf(stderr, "sound_bench: %s%s: %s\n", dir.c_str(), file.c_str(), why.c_str());
      std::exit(1);
    }
    std::optional<pcm> p = decode_ogg(bytes, why);
    if (!p) {
      std::fprintf(stderr, "sound_bench: %s: %s\n", file.c_str(), why.c_str());
      std::exit(1);
    }
    return std::move(*p);
  }
};

struct measure {
  long clipped = 0;
  int peak = 0;
  double loudest_db = -200;  // over 400 ms windows
};

// Runs `frames` frames; `each(frame)` asks for the frame's sounds before it is mixed.
template <class F>
measure run(sound_mixer& m, int frames, F&& each) {
  std::vector<std::int16_t> out;
  out.reserve(std::size_t(frames) * k_frame);
  std::vector<std::int16_t> block(k_frame);
  for (int f = 0; f < frames; ++f) {
    each(f);
    m.mix(block.data(), block.size());
    out.insert(out.end(), block.begin(), block.end());
  }
  measure r;
  for (std::int16_t v : out) {
    r.peak = std::max(r.peak, std::abs(int(v)));
    if (v >= 32767 || v <= -32767) ++r.clipped;
  }
  const std::size_t w = sound_mixer::k_rate * 4 / 10;
  for (std::size_t i = 0; i + w <= out.size(); i += w / 4) {
    double e = 0;
    for (std::size_t j = i; j < i + w; ++j) e += double(out[j]) * out[j];
    r.loudest_db = std::max(r.loudest_db, 10 * std::log10(std::max(e / double(w), 1e-9)));
  }
  return r;
}

sound_mixer fresh(library& lib, double master) {
  sound_mixer m;
  sound_levels l;
  l.master = master;
  m.set_levels(l);
  m.play_score(&lib.effect(sounds::score_solar_system));
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  library lib;
  lib.dir = (argc > 1 ? std::string(argv[1]) : std::string(SC_CONTENT_DIR)) + "/";
  for (const auto& e : std::filesystem::directory_iterator(lib.dir + "readings")) {
    lib.readings.push_back(lib.load("readings/" + e.path().filename().string()));
    if (lib.readings.size() == 20) break;
  }
  const auto fact = [&](sound_mixer& m, std::size_t n) {
    m.play_effect(lib.effect(sounds::hit_info));
    m.play_effect(lib.effect(sounds::fact_panel));
    m.play_reading(&lib.readings[n % lib.readings.size()], k_wait);
  };
  std::printf("%-44s %8s %8s %10s\n", "scripted play (master volume)", "clipped", "peak",
              "loudest");
  double alone = 0;
  for (const double master : {0.8, 1.0}) {
    {
      sound_mixer m = fresh(lib, master);
      const measure r = run(m, 300, [&](int f) {
        if (f == 30) fact(m, 0);
      });
      if (master == 0.8) alone = r.loudest_db;
      std::printf("%-44s %8ld %8d %+9.1f dB\n",
                  ("one fact read alone (" + std::to_string(master).substr(0, 3) + ")").c_str(),
                  r.clipped, r.peak, r.loudest_db - alone);
    }
    {
      // Fifteen taps a second on "i" for six seconds, each a hit on a body with a new fact.
      sound_mixer m = fresh(lib, master);
      std::size_t n = 0;
      const measure r = run(m, 300, [&](int f) {
        if (f >= 30 && f < 210 && f % 2 == 0) fact(m, ++n);
      });
      std::printf("%-44s %8ld %8d %+9.1f dB\n", "15 taps a second on i", r.clipped, r.peak,
                  r.loudest_db - alone);
    }
    {
      // Five fingers on five buttons and every shot in one frame, then the hits, over a fact.
      sound_mixer m = fresh(lib, master);
      const measure r = run(m, 120, [&](int f) {
        if (f == 10) fact(m, 1);
        if (f == 30) {
          for (int i = 0; i < 5; ++i) m.play_effect(lib.effect(sounds::button_press));
          for (std::string_view s : {sounds::shot_enlarge, sounds::shot_shrink, sounds::shot_info})
            m.play_effect(lib.effect(s));
        }
        if (f == 40)
          for (std::string_view s : {sounds::hit_enlarge, sounds::hit_shrink, sounds::hit_info})
            m.play_effect(lib.effect(s));
      });
      std::printf("%-44s %8ld %8d %+9.1f dB\n", "five fingers, all shots in one frame", r.clipped,
                  r.peak, r.loudest_db - alone);
    }
    {
      // Every effect at once, twice, over the score: the worst the game can ask for.
      sound_mixer m = fresh(lib, master);
      const measure r = run(m, 90, [&](int f) {
        if (f == 10 || f == 11)
          for (std::string_view s : sounds::effects) m.play_effect(lib.effect(s));
      });
      std::printf("%-44s %8ld %8d %+9.1f dB\n", "every effect at once, two frames running",
                  r.clipped, r.peak, r.loudest_db - alone);
    }
  }
  return 0;
}
