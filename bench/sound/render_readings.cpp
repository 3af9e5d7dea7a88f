// Writes every built reading twice, as raw 16-bit mono at the mixer's rate, for the speech
// recogniser's check (bench/sound/recognise.py): NAME.alone.raw is the reading decoded by the
// game's own decoder, as a child hears it read alone; NAME.play.raw is the same reading as it
// comes in play, through the real mixer frame by frame: the hit and the fact panel's chime,
// the words 0.4 s later, over the solar system's score.
// Usage: render_readings OUT_DIR [CONTENT_DIR]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/sounds.hpp"
#include "platform/file_io.hpp"
#include "platform/sound_decode.hpp"
#include "platform/sound_mixer.hpp"

namespace {

using namespace sc;

constexpr std::size_t k_frame = sound_mixer::k_rate / 30;
constexpr std::size_t k_wait = sound_mixer::k_rate * 4 / 10;

pcm load(const std::string& path) {
  std::string bytes, why;
  std::optional<pcm> p;
  if (read_regular_file(path, 64u << 20, bytes, why)) p = decode_ogg(bytes, why);
  if (!p) {
    std::fprintf(stderr, "render_readings: %s: %s\n", path.c_str(), why.c_str());
    std::exit(1);
  }
  return std::move(*p);
}

void write_raw(const std::string& path, const std::vector<std::int16_t>& s) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(s.data()), std::streamsize(s.size() * 2));
  if (!f) {
    std::fprintf(stderr, "render_readings: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_readings OUT_DIR [CONTENT_DIR]\n");
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  const std::string dir = (argc > 2 ? std::string(argv[2]) : std::string(SC_CONTENT_DIR)) + "/";
  const pcm score = load(dir + "sounds/" + std::string(sounds::score_solar_system) + ".ogg");
  const pcm hit = load(dir + "sounds/" + std::string(sounds::hit_info) + ".ogg");
  const pcm chime = load(dir + "sounds/" + std::string(sounds::fact_panel) + ".ogg");
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir + "readings")) {
    const std::string name = e.path().stem().string();
    const pcm reading = load(e.path().string());
    write_raw(out + name + ".alone.raw", reading.samples);

    sound_mixer m;
    sound_levels l;
    l.master = 0.8;
    m.set_levels(l);
    m.play_score(&score);
    // The score runs for a second first, as a child flies before a hit; what is written starts
    // with the hit.
    std::vector<std::int16_t> block(k_frame), heard;
    const std::size_t frames = (reading.samples.size() + k_wait) / k_frame + 60;
    for (std::size_t f = 0; f < frames; ++f) {
      if (f == 30) {
        m.play_effect(hit);
        m.play_effect(chime);
        m.play_reading(&reading, k_wait);
      }
      m.mix(block.data(), block.size());
      if (f >= 30) heard.insert(heard.end(), block.begin(), block.end());
    }
    write_raw(out + name + ".play.raw", heard);
    ++count;
  }
  std::printf("render_readings: %d readings written to %s\n", count, out.c_str());
  return 0;
}
