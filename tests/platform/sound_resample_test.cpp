// Speech decoded at 48 kHz reaches the mixer at its own rate: the words' band passes at full
// level, and what lies above the mixer's half rate is removed instead of folding back as a
// whistle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/sound_mixer.hpp"
#include "platform/sound_resample.hpp"

namespace sc {
namespace {

std::vector<float> tone_48k(double hz, double seconds, float level) {
  std::vector<float> s(std::size_t(48000 * seconds));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = level * float(std::sin(2 * std::numbers::pi * hz * double(i) / 48000.0));
  return s;
}

// Level of the output's middle (the filter's run-in at each end left out), relative to full
// scale, and the tone's frequency read from its zero crossings.
struct heard {
  double rms_db, hz;
};
heard measure(const std::vector<std::int16_t>& out) {
  const std::size_t a = out.size() / 4, b = out.size() * 3 / 4;
  double e = 0;
  int crossings = 0;
  for (std::size_t i = a; i < b; ++i) {
    e += double(out[i]) * out[i];
    if (i > a && (out[i - 1] < 0) != (out[i] < 0)) ++crossings;
  }
  const double rms = std::sqrt(e / double(b - a)) / 32767.0;
  return {20 * std::log10(std::max(rms, 1e-9)),
          crossings / 2.0 / (double(b - a) / sound_mixer::k_rate)};
}

TEST(resample_48k, passes_the_voice_band_and_removes_what_would_fold_back) {
  struct row {
    double hz, min_db, max_db;
  };
  // A sine at 0.5 of full scale has an RMS of -9.03 dBFS.
  const row rows[] = {
      {100, -9.2, -8.9},  {1000, -9.2, -8.9},
      {4000, -9.2, -8.9}, {8000, -9.3, -8.8},  // the top of the pass band
      {13000, -200, -70},                      // would fold back to 9050 Hz
      {20000, -200, -70},                      // would fold back to 2050 Hz
  };
  for (const row& r : rows) {
    std::vector<std::int16_t> out;
    resample_48k_to_mixer(tone_48k(r.hz, 1.0, 0.5f), out);
    const heard h = measure(out);
    EXPECT_GE(h.rms_db, r.min_db) << r.hz << " Hz";
    EXPECT_LE(h.rms_db, r.max_db) << r.hz << " Hz";
    if (r.min_db > -20) {
      EXPECT_NEAR(h.hz, r.hz, r.hz * 0.01) << r.hz << " Hz";
    }
  }
}

TEST(resample_48k, keeps_the_length_in_time_and_holds_overs_at_full_scale) {
  for (std::size_t n : {0u, 1u, 319u, 320u, 48000u, 48001u}) {
    std::vector<std::int16_t> out;
    resample_48k_to_mixer(std::vector<float>(n, 0.25f), out);
    EXPECT_EQ(out.size(), n * 147 / 320) << n;
  }
  // A steady level passes unchanged; one beyond full scale stops at full scale, not wrapping.
  std::vector<std::int16_t> out;
  resample_48k_to_mixer(std::vector<float>(4800, 0.25f), out);
  EXPECT_NEAR(out[out.size() / 2], 8192, 1);
  resample_48k_to_mixer(std::vector<float>(4800, 1.5f), out);
  EXPECT_EQ(out[out.size() / 2], 32767);
  resample_48k_to_mixer(std::vector<float>(4800, -1.5f), out);
  EXPECT_EQ(out[out.size() / 2], -32768);
}

}  // namespace
}  // namespace sc
