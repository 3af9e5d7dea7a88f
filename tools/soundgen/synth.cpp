#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "loudness.hpp"

namespace sc::soundgen {

samples silence(double seconds) {
  return samples(std::size_t(std::lround(seconds * k_rate)), 0.0f);
}

void add_tone(samples& out, double start, double seconds, const std::function<double(double)>& freq,
              const std::function<double(double)>& amp, double bright) {
  const long first = std::lround(start * k_rate);
  const long n = std::lround(seconds * k_rate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const long at = first + i;
    if (at < 0 || at >= long(out.size())) continue;
    const double t = double(i) / k_rate;
    const double f = freq(t);
    phase += f / k_rate;
    phase -= std::floor(phase);
    const double x = 2 * k_pi * phase;
    // Odd harmonics kept below the Nyquist limit, so high tones stay clean.
    double v = std::sin(x);
    if (bright > 0)
      for (int h = 3; h <= 9 && h * f < k_rate / 2.2; h += 2) v += bright * std::sin(h * x) / h;
    out[std::size_t(at)] += float(v * amp(t));
  }
}

void add_bell(samples& out, double start, double seconds, double freq, double amp) {
  static constexpr double k_ratio[] = {1.0, 2.0, 2.76, 5.4};
  static constexpr double k_gain[] = {1.0, 0.45, 0.25, 0.1};
  for (int p = 0; p < 4; ++p) {
    const double decay = 3.0 + 2.5 * p;
    add_tone(
        out, start, seconds, [=](double) { return freq * k_ratio[p]; },
        [=](double t) {
          return amp * k_gain[p] * hit_envelope(t, 0.008, decay) * window(t, seconds, 0.02);
        });
  }
}

void add_noise(samples& out, double start, double seconds, const std::function<double(double)>& amp,
               std::uint32_t seed, double smoothing) {
  noise r(seed);
  const long first = std::lround(start * k_rate);
  const long n = std::lround(seconds * k_rate);
  double low = 0;
  for (long i = 0; i < n; ++i) {
    const long at = first + i;
    const double v = r.next();
    low += (1 - smoothing) * (v - low);
    if (at < 0 || at >= long(out.size())) continue;
    out[std::size_t(at)] += float(low * amp(double(i) / k_rate));
  }
}

double hit_envelope(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(k_pi * t / attack);
  return std::exp(-(t - attack) * decay);
}

double window(double t, double length, double edge) {
  if (t <= 0 || t >= length) return 0;
  const double e = std::min({t, length - t, edge});
  return e >= edge ? 1 : 0.5 - 0.5 * std::cos(k_pi * e / edge);
}

void finish(samples& s, double target_db) {
  const std::size_t in = std::size_t(k_rate * 0.004), out = std::size_t(k_rate * 0.012);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t from_end = s.size() - 1 - i;
    double g = 1;
    if (i < in) g = 0.5 - 0.5 * std::cos(k_pi * double(i) / double(in));
    if (from_end < out) g *= 0.5 - 0.5 * std::cos(k_pi * double(from_end) / double(out));
    s[i] = float(s[i] * g);
  }
  // Leveling and the soft knee pull against each other a little; three rounds settle both.
  for (int round = 0; round < 3; ++round) {
    const double gain = std::pow(10.0, target_db / 20.0) / std::max(gated_rms(s, k_rate), 1e-9);
    // Only a rare peak reaches the knee (its ceiling 0.88, about -1.1 dBFS): rounding it there
    // adds overtones that would show as a click.
    constexpr double knee = 0.7, room = 0.18;
    for (float& v : s) {
      double x = v * gain;
      const double a = std::fabs(x);
      if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
      v = float(x);
    }
  }
}

namespace {
void put(std::vector<unsigned char>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
void tag(std::vector<unsigned char>& b, const char* t) {
  b.insert(b.end(), t, t + 4);
}
}  // namespace

bool write_wav(const std::string& path, const samples& s) {
  std::vector<unsigned char> b;
  const std::uint32_t bytes = std::uint32_t(s.size() * 2);
  tag(b, "RIFF");
  put(b, 36 + bytes, 4);
  tag(b, "WAVE");
  tag(b, "fmt ");
  put(b, 16, 4);
  put(b, 1, 2);  // PCM
  put(b, 1, 2);  // mono
  put(b, k_rate, 4);
  put(b, k_rate * 2, 4);
  put(b, 2, 2);
  put(b, 16, 2);
  tag(b, "data");
  put(b, bytes, 4);
  for (float v : s) {
    const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
    put(b, std::uint32_t(std::uint16_t(std::int16_t(q))), 2);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace sc::soundgen
