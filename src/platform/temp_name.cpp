#include "platform/temp_name.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

namespace sc {

std::string unique_temp_suffix() {
  static std::atomic<unsigned> counter{0};
  // Seeded once per process from the system's entropy, so two processes differ even when
  // their clocks and counters agree.
  static const unsigned long long seed = [] {
    std::random_device rd;
    return (static_cast<unsigned long long>(rd()) << 32) ^ rd();
  }();
  const auto now =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const unsigned long long mix = seed ^ (now * 0x9E3779B97F4A7C15ull) ^ counter.fetch_add(1);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", mix);
  return suffix;
}

}  // namespace sc
