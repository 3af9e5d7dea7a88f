// The time scale's sound: a rising tone when it enters a faster tier (either direction of
// time), and a winding-down one when it halts.
#pragma once

namespace sc {

class world;

// The tier of a time scale by its magnitude: 0 halted, then 1 (under 0.14 days per frame),
// 2 (under 1.4) and 3 (faster).
int time_tier(double time_scale);
// Asks for the sound that the change from `before` to `after` makes, if any.
void announce_time_change(world& w, double before, double after);

}  // namespace sc
