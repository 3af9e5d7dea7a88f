// One frame as a JSON object: the screen, every shared-state field and every entity with its
// kind's named fields. Used for replays, regression tests and bug reports.
#pragma once

#include <string>

namespace sc {

class world;
struct game_state;

// One frame as a JSON line (without the line end).
std::string trace_line(const world& w, const game_state& gs, long frame);

}  // namespace sc
