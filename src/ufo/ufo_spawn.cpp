#include "ufo/ufo_spawn.hpp"

#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/ufo_hunt.hpp"
#include "ship/player.hpp"
#include "ufo/ufo.hpp"

namespace sc {

void ufo_spawn_check(player& ship) {
  world& w = ship.world();
  if (!ufos_enabled(state(w)) || w.count<ufo>() > 0) return;
  // Created at the origin; each moves itself to its random place.
  for (int i = 0; i < k_ufo_start_count; ++i) w.create<ufo>(0, 0);
}

}  // namespace sc
