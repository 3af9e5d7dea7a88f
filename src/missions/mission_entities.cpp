/*
 * With the guide off nothing is created; otherwise a screen gets the missions' button, and the
 * solar-system screen also the watch and captions.
 */
#include "missions/mission_entities.hpp"

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "missions/captions.hpp"
#include "missions/mission_board.hpp"
#include "missions/mission_watch.hpp"

namespace sc {

void add_mission_entities(world& w) {
  if (!state(w).guide.on) return;
  w.create<button_missions>(0, 0);
  if (w.screen().name != k_rm_solar_system) return;
  w.create<mission_watch>(0, 0);
  w.create<captions>(0, 0);
}

}  // namespace sc
