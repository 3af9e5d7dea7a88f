/*
 * Decides, frame by frame, whether the player has done what a mission asks. advance_mission notes
 * starting values on a mission's first frame, adds up the time run, and tests the one condition
 * being waited for through condition_holds. Counts such as UFOs and facts are compared with those
 * starting values, so what happened earlier does not help. The progress lives with the caller and
 * carries everything remembered between frames.
 */
#include "missions/mission_checks.hpp"

#include <algorithm>
#include <cmath>

#include "bodies/body_draw.hpp"
#include "bodies/planet_parent.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "ship/player.hpp"
#include "ui/button_parent.hpp"

namespace sc {

namespace {

// The first body of that name, or null when the world has none just now; callers have to test for
// it.
planet_parent* body(world& w, const std::string& name) {
  planet_parent* found = nullptr;
  w.each<planet_parent>([&](planet_parent& b) {
    if (found == nullptr && b.planet_name == name) found = &b;
  });
  return found;
}

bool any_of_bodies(const condition& c, const std::string& name) {
  return std::find(c.bodies.begin(), c.bodies.end(), name) != c.bodies.end();
}

bool near_one(world& w, const condition& c) {
  const player* ship = w.find<player>();
  if (ship == nullptr) return false;
  for (const std::string& name : c.bodies) {
    const planet_parent* b = body(w, name);
    // Measured from centre to centre in drawn radii: for "near Mars 3" and a drawn radius of 100,
    // a distance of 300 still counts. A body not in the world is passed over, and the others named
    // can still match.
    if (b != nullptr && std::hypot(ship->x - b->x, ship->y - b->y) <= c.number * drawn_radius(*b))
      return true;
  }
  return false;
}

bool fact_of(world& w, const condition& c, const mission_progress& p) {
  const player* ship = w.find<player>();
  // The count rises with every body's fact shown, so a fact from before the mission is no help.
  return ship != nullptr && ship->fun_facts_increment > p.fact_start && ship->body_fact_shown() &&
         any_of_bodies(c, ship->fun_facts_key);
}

bool autopilot_held(world& w, const condition& c) {
  bool held = false;
  w.each<button_parent>([&](button_parent& b) {
    // `pressed` is a number used as a yes or no, hence the 0.5.
    if (held || b.pressed < 0.5 || b.planet == nullptr) return;
    for (const std::string& name : c.bodies) {
      const planet_parent* target = body(w, name);
      // The button knows its target as a kind, not as an object, so the addresses of the kinds are
      // compared.
      if (target != nullptr && &target->kind() == b.planet) held = true;
    }
  });
  return held;
}

}  // namespace

bool condition_holds(world& w, const condition& c, const mission_progress& p) {
  const game_state& gs = state(w);
  switch (c.kind) {
    case condition_kind::near:
      return near_one(w, c);
    case condition_kind::fact_shown:
      return fact_of(w, c, p);
    case condition_kind::bigger: {
      // Indexing is sound because the reader refuses a "bigger" line without exactly two bodies.
      const planet_parent* a = body(w, c.bodies[0]);
      const planet_parent* b = body(w, c.bodies[1]);
      // What a child sees: a dwarf planet's globe is a quarter of its `size`.
      return a != nullptr && b != nullptr && drawn_radius(*a) > drawn_radius(*b);
    }
    case condition_kind::time_run:
      // `days` is a running balance: 40 forward and 15 back leave 25, which does not meet
      // "time_run 30".
      return p.days >= c.number;
    case condition_kind::time_back:
      // The balance starts near 0, so this usually needs a time_run step before it: with "time_run
      // 365" then "time_back 0", time has to go out a year and come back.
      return p.days <= c.number;
    case condition_kind::autopilot_to:
      return autopilot_held(w, c);
    case condition_kind::time_stopped:
      return std::abs(gs.time_scale) < 1e-12;
    case condition_kind::ufo_caught:
      return gs.ufo_count - p.ufo_start >= c.number;
  }
  return false;
}

bool advance_mission(world& w, const mission& m, mission_progress& p) {
  const game_state& gs = state(w);
  // begin_mission hands over a blank progress, so this runs once per start and a repeated mission
  // begins from fresh counts.
  if (!p.begun) {
    const player* ship = w.find<player>();
    p = mission_progress{};
    p.begun = true;
    p.ufo_start = gs.ufo_count;
    p.fact_start = ship != nullptr ? ship->fun_facts_increment : 0;
  }
  // Added before the test, so the current frame's time already counts. It is negative while time
  // runs backwards.
  p.days += gs.time_scale;
  // A step once met is not tested again, so the ship may leave a planet while the next step is
  // under way.
  if (p.step < m.steps.size() && condition_holds(w, m.steps[p.step], p)) ++p.step;
  return p.step >= m.steps.size();
}

}  // namespace sc
