// The time scale's sound: a rising tone when it enters a faster tier (either direction of
// time), and a winding-down one when it halts.
#pragma once

namespace sc {

class world;

// The tier of a time scale by its magnitude: 0 halted, 1 about the normal pace (under 0.005
// days per frame), then 2 (under 0.14), 3 (under 1.4) and 4 (faster). A hold of the time
// button leaves the normal pace within a fraction of a second, so its first tone answers the
// finger at once; the next two follow as time runs ever faster. Time started again from a halt
// sounds the first tone too.
int time_tier(double time_scale);
// Asks for the sound that the change from `before` to `after` makes, if any.
void announce_time_change(world& w, double before, double after);

}  // namespace sc
