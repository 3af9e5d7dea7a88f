#include "run_digest.hpp"

#include <cstdio>

#include "engine/world.hpp"
#include "session/trace_line.hpp"

namespace sc {

void run_digest::mix(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h_ ^= p[i];
    h_ *= 1099511628211ull;
  }
}

void run_digest::add_frame(world& w, const game_state& gs, long frame) {
  const std::string line = trace_line(w, gs, frame);
  mix(line.data(), line.size());
  // Fixed byte order, so the value means the same on every machine.
  for (const std::uint64_t word : w.rng().state()) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(word >> (8 * i));
    mix(b, sizeof b);
  }
}

std::string run_digest::hex() const {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
  return buf;
}

}  // namespace sc
