// A small analyser for the generated sounds: peak, gated loudness and the level at the ends.
// The generator levels the set with it and the tests measure the built files with it, so both
// speak of the same loudness.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace sc::soundgen {

inline double to_db(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

inline double peak(const std::vector<float>& s) {
  double p = 0;
  for (float v : s) p = std::max(p, double(std::fabs(v)));
  return p;
}

// RMS over 10 ms blocks, counting only blocks within 20 dB of the loudest block: silence in a
// sound's tail does not make it "quieter", so short clicks and long chimes compare fairly.
inline double gated_rms(const std::vector<float>& s, int rate) {
  const std::size_t block = std::size_t(rate / 100);
  std::vector<double> energies;
  for (std::size_t i = 0; i + block <= s.size(); i += block) {
    double e = 0;
    for (std::size_t j = i; j < i + block; ++j) e += double(s[j]) * s[j];
    energies.push_back(e / double(block));
  }
  if (energies.empty()) return 0;
  const double loudest = *std::max_element(energies.begin(), energies.end());
  double sum = 0;
  std::size_t n = 0;
  for (double e : energies)
    if (e >= loudest * 0.01) sum += e, ++n;
  return std::sqrt(sum / double(n));
}

// The largest magnitude among the first or last `count` samples.
inline double edge_level(const std::vector<float>& s, std::size_t count, bool at_end) {
  double m = 0;
  const std::size_t n = std::min(count, s.size());
  for (std::size_t i = 0; i < n; ++i)
    m = std::max(m, double(std::fabs(s[at_end ? s.size() - 1 - i : i])));
  return m;
}

}  // namespace sc::soundgen
