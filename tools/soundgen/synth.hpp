// Building blocks of the generated sounds: oscillators, envelopes and the finishing pass that
// fades the ends and levels each sound to its target loudness.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sc::soundgen {

inline constexpr int k_rate = 22050;
inline constexpr double k_pi = 3.14159265358979323846;

using samples = std::vector<float>;

// Deterministic noise: the same sounds on every build and system.
class noise {
 public:
  explicit noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
  }
  double uniform(double lo, double hi) { return lo + (hi - lo) * (next() + 1.0) / 2.0; }

 private:
  std::uint32_t state_;
};

samples silence(double seconds);
// Adds a tone whose frequency (Hz) and amplitude follow functions of time in seconds; `bright`
// mixes in odd harmonics (0: pure sine, 1: a soft square).
void add_tone(samples& out, double start, double seconds, const std::function<double(double)>& freq,
              const std::function<double(double)>& amp, double bright = 0);
// A bell: a few inharmonic partials that die away, the higher ones faster.
void add_bell(samples& out, double start, double seconds, double freq, double amp);
void add_noise(samples& out, double start, double seconds, const std::function<double(double)>& amp,
               std::uint32_t seed, double smoothing = 0);

// Attack-decay envelope: rises over `attack` seconds, then falls exponentially at `decay`/s.
double hit_envelope(double t, double attack, double decay);
// 0 -> 1 -> 0 over `length` with raised-cosine edges of `edge` seconds.
double window(double t, double length, double edge);

// Fades the first 4 ms and last 12 ms to exact silence and levels the sound to `target_db`
// of gated loudness, keeping the peak below -1 dBFS with a soft knee.
void finish(samples& s, double target_db);

bool write_wav(const std::string& path, const samples& s);

}  // namespace sc::soundgen
