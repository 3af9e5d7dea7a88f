// Whether a mission's conditions hold in the game as it is this frame.
#pragma once

#include "missions/mission_book.hpp"
#include "missions/mission_desk.hpp"

namespace sc {

class world;

bool condition_holds(world& w, const condition& c, const mission_progress& p);

// One frame of a mission: counts the days run and moves past the condition waited for when it
// holds (at most one a frame, so "then" means a later frame). True once every step is met.
bool advance_mission(world& w, const mission& m, mission_progress& p);

}  // namespace sc
