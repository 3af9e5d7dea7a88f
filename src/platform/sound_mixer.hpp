// Mixes the game's sound into the output buffer: effects over a looping score, one reading at a
// time, speech first (the score and the effects ducked while words play), and a limiter on the
// sum so that nothing clips at any volume. Runs in the audio callback, so it allocates nothing
// and never waits; the caller serialises the control calls with the callback.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound_levels.hpp"

namespace sc {

// Mono 16-bit samples at the mixer's rate.
struct pcm {
  std::vector<std::int16_t> samples;
};

class sound_mixer {
 public:
  static constexpr int k_rate = 22050;
  static constexpr std::size_t k_effect_voices = 8;
  // While reading, the score falls to this gain, over about a fifth of a second.
  static constexpr float k_duck_gain = 0.3f;
  // ...and the effects to this one (-12 dB): a chime still says "a fact", the words stay clear.
  static constexpr float k_effect_duck_gain = 0.25f;
  // The same effect asked for again within one frame of the game (1/30 s) is one sound, not a
  // doubled, louder one: two buttons or shots in one frame share their click.
  static constexpr std::size_t k_same_effect = k_rate / 30;
  // At most this many copies of one effect sound at once; one started within k_quick_repeat
  // of the one before plays at k_repeat_gain (-6 dB).
  static constexpr std::size_t k_same_effects = 2;
  static constexpr std::size_t k_quick_repeat = k_rate * 3 / 10;
  static constexpr float k_repeat_gain = 0.5f;
  // The limiter's ceiling (about -1 dBFS): below it every sample passes exactly as summed.
  static constexpr float k_ceiling = 29000.0f;
  // A new score fades in over this many samples while the one before fades out: a cut from
  // one loop to another (or from silence) would click.
  static constexpr int k_score_fade = k_rate / 2;
  // A reading cut off (a new fact, the panel gone) fades out over this many samples.
  static constexpr int k_reading_fade = k_rate / 50;

  // The sound data must outlive its playing: a replaced reading still fades out from its
  // data for k_reading_fade samples, so the caller keeps the one before too.
  void play_effect(const pcm& s);
  void play_score(const pcm* s);
  // A reading may wait `delay` samples before its words start; one asked for while another
  // still waits takes its place, so the waiting one is never heard at all.
  void play_reading(const pcm* s, std::size_t delay = 0);
  // A reading still waiting for its words to start is dropped, unheard; one under way goes on.
  void drop_waiting_reading();
  bool reading() const { return reading_.data != nullptr; }
  // Words sounding now: a reading past its wait, with read-aloud on.
  bool words() const { return levels_.reading && reading_.data != nullptr && reading_delay_ == 0; }
  void set_levels(const sound_levels& l) { levels_ = l; }
  const sound_levels& levels() const { return levels_; }
  // Drops every sound at once (going to the background).
  void silence();

  void mix(std::int16_t* out, std::size_t frames);
  // The loudest sample mixed since the last call (0 when nothing sounded): lets a test or a
  // page's check hear whether anything came out without tapping the device.
  int take_peak() {
    const int p = peak_;
    peak_ = 0;
    return p;
  }

 private:
  struct voice {
    const std::int16_t* data = nullptr;
    std::size_t size = 0, pos = 0;
    float gain = 1;
  };
  static voice start(const pcm* s);
  // The master bus's limiter: one sample in, at most k_ceiling out.
  float limit(float v);

  std::array<voice, k_effect_voices> effects_{};
  std::size_t next_voice_ = 0;
  voice score_, old_score_, reading_, old_reading_;
  float score_gain_ = 0, old_score_gain_ = 0, old_reading_gain_ = 0;
  sound_levels levels_;
  std::size_t reading_delay_ = 0;
  float duck_ = 1, effect_duck_ = 1;
  float limiter_env_ = 0;
  int peak_ = 0;
};

}  // namespace sc
