#include "ship/time_sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"

namespace sc {

int time_tier(double time_scale) {
  const double m = std::fabs(time_scale);
  if (real_equal(m, 0)) return 0;
  if (m < 0.005) return 1;
  if (m < 0.14) return 2;
  if (m < 1.4) return 3;
  return 4;
}

void announce_time_change(world& w, double before, double after) {
  const int from = time_tier(before), to = time_tier(after);
  if (to == 0 && from != 0)
    w.os().play_sound(sounds::time_halt);
  else if (to > from)
    w.os().play_sound(sounds::time_faster[std::size_t(std::max(to - 2, 0))]);
}

}  // namespace sc
