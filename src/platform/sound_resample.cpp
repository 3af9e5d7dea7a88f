#include "platform/sound_resample.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/sound_mixer.hpp"

namespace sc {

namespace {

// 48000 / 22050 = 320 / 147: each output sample sits at one of 147 fractions of an input step.
constexpr int k_up = 147, k_down = 320;
static_assert(48000 * k_up == sound_mixer::k_rate * k_down);
constexpr int k_half = 24;  // taps each side of the output's position
constexpr int k_taps = 2 * k_half;
// The pass band ends a little under the output's half rate (11025 Hz, 0.2297 of the input's
// rate), so the transition band is past it.
constexpr double k_cutoff = 0.21;
constexpr double k_kaiser_beta = 7.0;

double bessel_i0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 30; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

using filter_table = std::array<std::array<float, k_taps>, k_up>;

// Tap i of phase p weighs input sample (base - k_half + 1 + i) for an output at base + p / 147.
filter_table make_table() {
  filter_table t{};
  const double pi = std::numbers::pi;
  for (int p = 0; p < k_up; ++p) {
    const double frac = double(p) / k_up;
    double sum = 0;
    for (int i = 0; i < k_taps; ++i) {
      const double x = frac + (k_half - 1 - i);  // distance from the tap to the position
      const double arg = 2 * pi * k_cutoff * x;
      const double sinc = x == 0 ? 1.0 : std::sin(arg) / arg;
      const double r = x / (k_half + 1);
      const double w = r * r < 1 ? bessel_i0(k_kaiser_beta * std::sqrt(1 - r * r)) : 0.0;
      t[std::size_t(p)][std::size_t(i)] = float(sinc * w);
      sum += sinc * w;
    }
    // Each phase passes a steady level unchanged.
    for (float& v : t[std::size_t(p)]) v = float(v / sum);
  }
  return t;
}

}  // namespace

void resample_48k_to_mixer(std::span<const float> in, std::vector<std::int16_t>& out) {
  static const filter_table table = make_table();
  const std::size_t n_in = in.size();
  const std::size_t n_out = n_in * k_up / k_down;
  out.resize(n_out);
  for (std::size_t n = 0; n < n_out; ++n) {
    const std::size_t pos = n * k_down;
    const std::ptrdiff_t base = std::ptrdiff_t(pos / k_up);
    const auto& taps = table[pos % k_up];
    double acc = 0;
    for (int i = 0; i < k_taps; ++i) {
      const std::ptrdiff_t j = base - k_half + 1 + i;
      if (j >= 0 && j < std::ptrdiff_t(n_in))
        acc += double(taps[std::size_t(i)]) * in[std::size_t(j)];
    }
    const double s = std::round(acc * 32767.0);
    out[n] = std::int16_t(s > 32767 ? 32767 : s < -32768 ? -32768 : s);
  }
}

}  // namespace sc
