#include "engine/value_merge.hpp"

#include <cstdint>
#include <cstring>

namespace sc {

namespace {

// Bit for bit, so that a NaN that was loaded and kept is not mistaken for a new choice.
bool same_bits(double a, double b) {
  std::uint64_t x = 0, y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

}  // namespace

double merged_choice(double ours, double settled, std::optional<double> on_disk) {
  if (!same_bits(ours, settled) || !on_disk) return ours;
  return *on_disk;
}

double merged_earning(double ours, std::optional<double> on_disk) {
  // Written so that a NaN on either side leaves this copy's value.
  return on_disk && *on_disk > ours ? *on_disk : ours;
}

}  // namespace sc
